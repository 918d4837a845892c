/*
 * Checks the path helpers and the BLAKE3 digest with tables of cases, each row becoming one named
 * test. Paths are written as UTF-8 and converted with utf8_to_path before the call, so non-ASCII
 * names do not depend on the system's code page. The normalization table fixes which spellings
 * give equal components, and the prefix table then shows the same rules at work when two paths are
 * compared.
 */
#include "removal/path_util.h"

#include <gtest/gtest.h>

#include "error/utf.h"
#include "state/install_info.h"

namespace darvane {
namespace {

// No separator is put in while the text is still empty, so an empty component at the front would
// not be visible in the result. "|" cannot occur in a Windows file name, which keeps the joined
// form unambiguous.
std::string joined(const std::vector<std::string>& components)
{
    std::string text;
    for (const std::string& component : components) text += (text.empty() ? "" : "|") + component;
    return text;
}

// The name becomes the suffix of the test's name, so it has to be unique within its table and use
// only letters, digits and underscores.
struct NormalizeCase {
    const char* name;
    const char* path;
    const char* components;  // joined with "|"
};

class NormalizePath : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePath, GivesLowerCasedComponents)
{
    EXPECT_EQ(joined(normalize_path(utf8_to_path(GetParam().path))), GetParam().components);
}

// Normalization works on the text alone. ".." is dropped like ".", without taking the component
// before it away: a\.\\b\..\c gives a, b, c and not a, c. A drive, a share or a verbatim prefix
// counts as one component, and the root separator after it leaves no trace, so D:file.txt gives
// the same components as D:\file.txt would. Lower-casing may lengthen a name: İ becomes i followed
// by a combining dot, the bytes CC 87.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizePath,
    testing::Values(NormalizeCase{"DriveAndNames", R"(C:\Program Files\App)", "c:|program files|app"},
                    NormalizeCase{"ForwardSlashes", "C:/Data/App/", "c:|data|app"},
                    NormalizeCase{"DriveRootIsOneComponent", R"(C:\)", "c:"},
                    NormalizeCase{"DotsAndRepeatedSeparatorsDropped", R"(C:\a\.\\b\..\c)", "c:|a|b|c"},
                    NormalizeCase{"RelativePath", R"(bin\App.exe)", "bin|app.exe"},
                    NormalizeCase{"RootWithoutDrive", R"(\Windows)", "windows"},
                    NormalizeCase{"ShareIsOnePrefix", R"(\\Server\Share\Dir)", R"(\\server\share|dir)"},
                    NormalizeCase{"VerbatimDrive", R"(\\?\C:\Dir)", R"(\\?\c:|dir)"},
                    NormalizeCase{"VerbatimShare", R"(\\?\UNC\Srv\Sh\Dir)", R"(\\?\unc\srv\sh|dir)"},
                    NormalizeCase{"Device", R"(\\.\PIPE\name)", R"(\\.\pipe|name)"},
                    NormalizeCase{"DriveRelative", "D:file.txt", "d:|file.txt"},
                    NormalizeCase{"UnicodeLowerCase", R"(C:\ÉTÉ\İ\ΣΩ)", "c:|été|i\xCC\x87|σω"},
                    NormalizeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartsWithCase {
    const char* name;
    const char* path;
    const char* prefix;
    bool expected;
};

class PathStartsWith : public testing::TestWithParam<StartsWithCase> {};

TEST_P(PathStartsWith, ComparesWholeComponents)
{
    EXPECT_EQ(path_starts_with(utf8_to_path(GetParam().path), utf8_to_path(GetParam().prefix)), GetParam().expected);
}

// Whole components are compared, so C:\App2 is not inside C:\App although its text starts that
// way. An empty prefix matches nothing; by plain list logic it would match every path.
// C:\App\..\Other normalizes to c:, app, other, and therefore is no prefix of C:\Other.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathStartsWith,
    testing::Values(StartsWithCase{"CaseIgnored", R"(C:\Program Files\App\bin)", R"(c:\program files\app)", true},
                    StartsWithCase{"ItselfCounts", R"(C:\App)", R"(C:\App\)", true},
                    StartsWithCase{"SlashDirectionIgnored", R"(C:\App\bin)", "C:/App", true},
                    StartsWithCase{"EmptyPrefixNever", R"(C:\App)", "", false},
                    StartsWithCase{"LongerNameIsNotInside", R"(C:\App2)", R"(C:\App)", false},
                    StartsWithCase{"PrefixLongerThanPath", R"(C:\App)", R"(C:\App\bin)", false},
                    StartsWithCase{"OtherDrive", R"(D:\App\bin)", R"(C:\App)", false},
                    StartsWithCase{"DriveRootContainsAll", R"(C:\App)", R"(C:\)", true},
                    StartsWithCase{"ParentComponentNotResolved", R"(C:\Other)", R"(C:\App\..\Other)", false},
                    StartsWithCase{"NonAsciiCaseIgnored", R"(C:\ÄPFEL\x)", R"(c:\äpfel)", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct JoinCase {
    const char* name;
    const char* directory;
    const char* relative;
    const char* expected;
};

class JoinedPathText : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinedPathText, JoinsTheWayWindowsDoes)
{
    EXPECT_EQ(joined_path_text(utf8_to_path(GetParam().directory), utf8_to_path(GetParam().relative)), GetParam().expected);
}

// The second path can override the first: an absolute one replaces it, and one that starts with a
// separator keeps only its drive. After a bare "C:" no separator is added, because C:x.exe is
// relative to the drive's current folder while C:\x.exe is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinedPathText,
    testing::Values(JoinCase{"RelativeWithSlashes", R"(C:\App)", "bin/app.exe", R"(C:\App\bin\app.exe)"},
                    JoinCase{"DirectoryEndsWithSeparator", R"(C:\App\)", "app.exe", R"(C:\App\app.exe)"},
                    JoinCase{"AbsoluteReplaces", R"(C:\App)", R"(D:\Other\x.exe)", R"(D:\Other\x.exe)"},
                    JoinCase{"RootedKeepsDrive", R"(C:\App)", R"(\x.exe)", R"(C:\x.exe)"},
                    JoinCase{"BareDriveTakesNoSeparator", "C:", "x.exe", "C:x.exe"},
                    JoinCase{"EmptyDirectory", "", "x.exe", "x.exe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortcutPath, IsTheFolderJoinedWithTheNameAndLnk)
{
    ShortcutEntry entry;
    entry.dir = R"(C:\Users\Me\Desktop)";
    entry.name = "Outil été 2";
    const std::filesystem::path shortcut = shortcut_path(entry);
    EXPECT_EQ(path_to_utf8(shortcut.filename()), "Outil été 2.lnk");
    EXPECT_EQ(path_to_utf8(shortcut.parent_path()), entry.dir);
}

// The input is a std::string because counting_bytes starts with a zero byte, at which a C string
// would already end.
struct DigestCase {
    const char* name;
    std::string input;
    const char* hex;
};

// The 251-byte cycle does not line up with BLAKE3's 1024-byte chunks: the second chunk starts with
// byte 1024 % 251 = 20, so swapped or repeated chunks change the digest. 3000 bytes make two full
// chunks and one of 952 bytes.
std::string counting_bytes(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class Blake3Hex : public testing::TestWithParam<DigestCase> {};

TEST_P(Blake3Hex, IsTheStandardDigestInLowercaseHex)
{
    EXPECT_EQ(blake3_hex(GetParam().input), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Blake3Hex,
    testing::Values(
        DigestCase{"empty", "", "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
        DigestCase{"abc", "abc", "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"},
        // Three chunks of the standard test input (byte i is i mod 251): the tree of chunks.
        DigestCase{"three_chunks", counting_bytes(3000),
                   "5fade288bf27444bee55ba2babb98c3c922c1e84c2e445e7d1f6da24756f5060"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
