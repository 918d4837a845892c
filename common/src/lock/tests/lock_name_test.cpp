/*
 * Pins the exact lock names, since processes find each other only by computing the same one. The
 * table cases check the normalised text and the finished name for several spellings of a path, and
 * the other tests check the part played by namespace and scope. Any change to the normalisation,
 * hash, digest length or prefix shows up here as a changed name.
 */
#include "lock/lock_name.h"

#include <gtest/gtest.h>

#include <string>

#include "error/utf.h"

namespace darvane {
namespace {

struct NameCase {
    const char* name;
    std::string path;        // UTF-8
    std::string normalised;  // what is hashed
    std::string lock_name;   // global namespace, scope "Uninstall"
};

class LockName : public testing::TestWithParam<NameCase> {};

TEST_P(LockName, HashesTheNormalisedPath)
{
    const NameCase& c = GetParam();
    // Checked apart from the name, so that a failure tells a normalising error from a hashing one.
    EXPECT_EQ(normalize_lock_path(utf8_to_path(c.path)), c.normalised);
    EXPECT_EQ(lock_name(LockNamespace::global, "Uninstall", utf8_to_path(c.path)), c.lock_name);
}

// Digests from the BLAKE3 reference implementation.
const std::string data_app = "Global\\Darvane-Uninstall-79bfec45f781c83a438399a815c41c5b";

// The first three spellings must meet in one name. The drive root loses its only separator and is
// hashed as "c:". The non-ASCII literals are split after \x89 and \xA9 because the E or e that
// follows is a hexadecimal digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockName,
    testing::Values(
        NameCase{"backslashes", "c:\\data\\app", "c:\\data\\app", data_app},
        NameCase{"forward_slashes_and_trailing_one", "C:/Data/App/", "c:\\data\\app", data_app},
        NameCase{"upper_case_and_two_trailing", "C:\\DATA\\APP\\\\", "c:\\data\\app", data_app},
        NameCase{"drive_root", "C:\\", "c:", "Global\\Darvane-Uninstall-ab45352f828493daea0792bd57fe9741"},
        NameCase{"app", "C:\\App", "c:\\app", "Global\\Darvane-Uninstall-bdc1e4085e576fee62499490f1471ad8"},
        NameCase{"app2_differs_from_app", "C:\\App2", "c:\\app2",
                 "Global\\Darvane-Uninstall-94c029884f4ad29753676d6576418136"},
        NameCase{"non_ascii_lower_cased", "C:\\DONN\xC3\x89" "ES", "c:\\donn\xC3\xA9" "es",
                 "Global\\Darvane-Uninstall-c54f6b56aa8826af69a7bc33ff6d5e1e"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockName, LocalAndGlobalDifferOnlyInTheNamespace)
{
    const std::string global = lock_name(LockNamespace::global, "Uninstall", "C:\\App");
    const std::string local = lock_name(LockNamespace::local, "Uninstall", "C:\\App");
    // "Global\" has 7 characters and "Local\" has 6, so the substrings compared last start right
    // after the prefix.
    EXPECT_EQ(global.substr(0, 7), "Global\\");
    EXPECT_EQ(local.substr(0, 6), "Local\\");
    EXPECT_EQ(global.substr(7), local.substr(6));
}

TEST(LockName, ScopeIsPartOfTheName)
{
    // The digest equals that of the "app" case under the scope "Uninstall": the scope appears in
    // the name but is not hashed.
    EXPECT_EQ(lock_name(LockNamespace::local, "Install", "c:\\app"),
              "Local\\Darvane-Install-bdc1e4085e576fee62499490f1471ad8");
}

}  // namespace
}  // namespace darvane
