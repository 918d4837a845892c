#include "removal/associations_win32.h"

#include <gtest/gtest.h>

#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using namespace testing_support;
using lines = std::vector<std::string>;

constexpr const char* identifier = "Acme Tool";

FileAssoc association(std::string ext)
{
    FileAssoc entry;
    entry.ext = std::move(ext);
    entry.description = "Acme document";
    return entry;
}

// An extension of the test's own (".darvanetest-<pid>-<n>"), its key and the product's ProgID key.
class AssociationTest : public testing::Test {
protected:
    void SetUp() override { captured_log::instance().take(); }

    const std::string ext_ = "." + unique_name("darvanetest");
    const std::string prog_id_ = "AcmeTool" + ext_;
    const test_registry_key extension_key_{"Software\\Classes\\" + ext_};
    const test_registry_key prog_id_key_{"Software\\Classes\\" + prog_id_};
};

struct AssocCase {
    const char* name;
    const char* extension_default;  // nullptr: no extension key; "ours": the product's ProgID
    bool extension_key_stays;
};

class RemoveAssociation : public AssociationTest, public testing::WithParamInterface<AssocCase> {};

TEST_P(RemoveAssociation, DeletesTheExtensionKeyOnlyWhileItNamesOurProgId)
{
    const AssocCase& c = GetParam();
    if (c.extension_default) {
        write_string_value(extension_key_.path(), "", c.extension_default == std::string("ours") ? prog_id_ : c.extension_default);
        create_key(extension_key_.path() + "\\ShellNew");
    }
    write_string_value(prog_id_key_.path() + "\\shell\\open\\command", "", "acme.exe %1");

    // Written as the installer may have recorded it: upper case, blank and point in front.
    std::string recorded = ext_.substr(1);
    for (char& ch : recorded) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    remove_file_associations(identifier, {association(" ." + recorded)}, false);

    EXPECT_EQ(key_exists(extension_key_.path()), c.extension_key_stays);
    EXPECT_FALSE(key_exists(prog_id_key_.path()));
    EXPECT_EQ(captured_log::instance().take(), lines{"INFO  removed association " + ext_ + " (" + prog_id_ + ")"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveAssociation,
                         testing::Values(AssocCase{"StillOurs", "ours", false},
                                         AssocCase{"TakenOverByAnotherProgram", "OtherApp.document", true},
                                         AssocCase{"ProgIdComparedWithCase", "acmetool.x", true},
                                         AssocCase{"NoExtensionKey", nullptr, false},
                                         AssocCase{"ExtensionKeyWithoutDefault", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssociationTest, EntriesAreTakenInOrder)
{
    const test_registry_key second_extension("Software\\Classes\\" + ext_ + "b");
    remove_file_associations(identifier, {association(ext_), association(ext_ + "b")}, false);
    EXPECT_EQ(captured_log::instance().take(),
              (lines{"INFO  removed association " + ext_ + " (" + prog_id_ + ")",
                     "INFO  removed association " + ext_ + "b (" + prog_id_ + "b)"}));
}

TEST_F(AssociationTest, PerMachineInstallationUsesTheMachineHive)
{
    const test_registry_key machine_extension("Software\\Classes\\" + ext_, HKEY_LOCAL_MACHINE);
    write_string_value(machine_extension.path(), "", prog_id_, HKEY_LOCAL_MACHINE);
    write_string_value(extension_key_.path(), "", prog_id_);

    remove_file_associations(identifier, {association(ext_)}, true);

    EXPECT_FALSE(key_exists(machine_extension.path(), HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(key_exists(extension_key_.path()));
}

// With nothing left of the identifier the ProgID would be the extension key itself, and its
// deletion would take another program's association with it.
TEST_F(AssociationTest, IdentifierWithoutProgIdCharactersRemovesNothing)
{
    write_string_value(extension_key_.path(), "", "OtherApp.document");
    remove_file_associations("Ü ö", {association(ext_)}, false);
    EXPECT_TRUE(key_exists(extension_key_.path()));
    EXPECT_EQ(captured_log::instance().take(),
              lines{"WARN  association " + ext_ + " skipped: the identifier 'Ü ö' keeps no character for a ProgID"});
}

// A backslash would make the extension a path below another key: here the "shell" subkey of
// the extension, whose default value names the ProgID that this entry would produce.
TEST_F(AssociationTest, ExtensionWithABackslashIsRefused)
{
    write_string_value(extension_key_.path() + "\\shell", "", prog_id_ + "\\shell");
    write_string_value(prog_id_key_.path() + "\\shell", "", "x");
    remove_file_associations(identifier, {association(ext_ + "\\shell")}, false);
    EXPECT_TRUE(key_exists(extension_key_.path() + "\\shell"));
    EXPECT_TRUE(key_exists(prog_id_key_.path() + "\\shell"));
    EXPECT_EQ(captured_log::instance().take(),
              lines{"WARN  association " + ext_ + "\\shell skipped: the extension holds a backslash or a NUL"});
}

TEST_F(AssociationTest, EmptyExtensionIsRefused)
{
    const test_registry_key bare_prog_id("Software\\Classes\\AcmeTool.");
    create_key(bare_prog_id.path());
    remove_file_associations(identifier, {association(" . ")}, false);
    EXPECT_TRUE(key_exists(bare_prog_id.path()));
    EXPECT_EQ(captured_log::instance().take(), lines{"WARN  association skipped: the extension is empty"});
}

TEST_F(AssociationTest, EmptyListDoesNothing)
{
    write_string_value(prog_id_key_.path(), "", "x");
    remove_file_associations(identifier, {}, false);
    EXPECT_TRUE(key_exists(prog_id_key_.path()));
    EXPECT_EQ(captured_log::instance().take(), lines{});
}

}  // namespace
}  // namespace darvane
