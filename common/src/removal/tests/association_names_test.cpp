#include "removal/association_names.h"

#include <gtest/gtest.h>

namespace darvane {
namespace {

TEST(NormalizeExtension, TrimsDropsLeadingPointsAndLowers)
{
    EXPECT_EQ(normalize_extension(" .TXT"), ".txt");
    EXPECT_EQ(normalize_extension("txt"), ".txt");
    EXPECT_EQ(normalize_extension("..Tar.GZ "), ".tar.gz");
    EXPECT_EQ(normalize_extension("\xC2\xA0.Doc\xE3\x80\x80"), ".doc");  // no-break and ideographic spaces
    EXPECT_EQ(normalize_extension("ÉTÉ"), ".ÉtÉ");  // only ASCII letters are lowered
    EXPECT_EQ(normalize_extension(""), ".");
}

TEST(AssocProgId, KeepsOnlyTheAllowedCharactersOfTheIdentifier)
{
    EXPECT_EQ(assoc_prog_id("My App 2", ".txt"), "MyApp2.txt");
    EXPECT_EQ(assoc_prog_id("Acme Tool", ".txt"), "AcmeTool.txt");
    EXPECT_EQ(assoc_prog_id("a-b.c_d/é!", ".tar.gz"), "a-b.c_d.tar.gz");
    EXPECT_EQ(assoc_prog_id("", ".txt"), ".txt");
}

struct RefusalCase {
    const char* name;
    const char* identifier;
    std::string extension;
    const char* refusal;  // nullptr: the entry may be removed
};

class AssociationRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(AssociationRefusal, RefusesNamesThatReachAnotherKey)
{
    const std::optional<std::string> refusal = association_refusal(GetParam().identifier, GetParam().extension);
    if (GetParam().refusal == nullptr) {
        EXPECT_EQ(refusal, std::nullopt);
    } else {
        EXPECT_EQ(refusal, std::optional<std::string>(GetParam().refusal));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationRefusal,
    testing::Values(
        RefusalCase{"Ordinary", "Acme Tool", ".TXT", nullptr},
        RefusalCase{"IdentifierOfPointsStillNamesItsOwnKey", "...", "txt", nullptr},
        RefusalCase{"EmptyExtension", "Acme", "  ", "association skipped: the extension is empty"},
        RefusalCase{"OnlyPoints", "Acme", "..", "association skipped: the extension is empty"},
        RefusalCase{"Backslash", "Acme", R"(txt\shell)",
                     R"(association .txt\shell skipped: the extension holds a backslash or a NUL)"},
        RefusalCase{"Nul", "Acme", std::string("txt\0x", 5),
                     R"(association .txt\0x skipped: the extension holds a backslash or a NUL)"},
        RefusalCase{"IdentifierWithNothingLeft", "Ü ö é!", ".txt",
                     "association .txt skipped: the identifier 'Ü ö é!' keeps no character for a ProgID"},
        RefusalCase{"EmptyIdentifier", "", ".txt",
                     "association .txt skipped: the identifier '' keeps no character for a ProgID"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darvane
