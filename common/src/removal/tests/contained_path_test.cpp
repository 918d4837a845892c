#include "removal/contained_path.h"

#include <gtest/gtest.h>

#include <string>

namespace darvane {
namespace {

struct contained_case {
    const char* name;
    std::string relative;
    bool contained;
};

class ContainedRelativePath : public testing::TestWithParam<contained_case> {};

TEST_P(ContainedRelativePath, StaysInsideOnlyWhenNothingCanLeadOut)
{
    EXPECT_EQ(is_contained_relative_path(GetParam().relative), GetParam().contained) << GetParam().relative;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainedRelativePath,
    testing::Values(contained_case{"plain_file", "app.exe", true},
                    contained_case{"nested_backslashes", "bin\\lib\\a.dll", true},
                    contained_case{"nested_forward_slashes", "bin/lib/a.dll", true},
                    contained_case{"current_folder_parts", ".\\bin\\.\\a.dll", true},
                    contained_case{"dots_inside_a_name", "a..b.txt", true},
                    contained_case{"device_word_inside_a_name", "console.txt", true},
                    contained_case{"empty", "", false},
                    contained_case{"only_current_folder", "./.", false},
                    contained_case{"parent", "..\\outside.txt", false},
                    contained_case{"parent_in_the_middle", "bin/../../outside.txt", false},
                    contained_case{"three_dots", "...\\x", false},
                    contained_case{"dots_and_blank", "bin\\.. \\x", false},
                    contained_case{"root", "\\Windows\\x", false},
                    contained_case{"forward_root", "/etc/x", false},
                    contained_case{"drive_absolute", "C:\\Windows\\x", false},
                    contained_case{"drive_relative", "C:x", false},
                    contained_case{"unc", "\\\\server\\share\\x", false},
                    contained_case{"device_path", "\\\\?\\C:\\x", false},
                    contained_case{"stream", "readme.txt:hidden", false},
                    contained_case{"directory_stream", "bin::$INDEX_ALLOCATION", false},
                    contained_case{"device_name", "NUL", false},
                    contained_case{"device_name_with_extension", "bin\\con.txt", false},
                    contained_case{"device_name_with_blank", "aux .log", false},
                    contained_case{"com_port", "COM1", false},
                    contained_case{"lpt_port_lower_case", "lpt9.txt", false},
                    contained_case{"console_input", "CONIN$", false},
                    contained_case{"superscript_port", "COM\xC2\xB9", false},
                    contained_case{"nul_character", std::string("a\0b", 3), false},
                    contained_case{"line_break", "a\nb", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct install_dir_case {
    const char* name;
    std::string install_dir;
    const char* refusal;  // nullptr: accepted
};

class InstallDirRefusal : public testing::TestWithParam<install_dir_case> {};

TEST_P(InstallDirRefusal, AcceptsOnlyAbsoluteFoldersWithoutNul)
{
    const std::optional<std::string_view> refusal = install_dir_refusal(GetParam().install_dir);
    if (GetParam().refusal == nullptr)
        EXPECT_FALSE(refusal) << *refusal;
    else
        EXPECT_EQ(refusal.value_or("accepted"), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallDirRefusal,
    testing::Values(install_dir_case{"drive_path", "C:\\Program Files\\App", nullptr},
                    install_dir_case{"drive_path_forward_slash", "d:/Tools", nullptr},
                    install_dir_case{"unc_path", "\\\\server\\share\\App", nullptr},
                    install_dir_case{"verbatim_path", "\\\\?\\C:\\App", nullptr},
                    install_dir_case{"empty", "", "is empty"},
                    install_dir_case{"nul_after_the_folder", std::string("C:\\App\0\\x", 9), "holds a NUL character"},
                    install_dir_case{"only_a_nul", std::string(1, '\0'), "holds a NUL character"},
                    install_dir_case{"relative", "App", "is not an absolute path"},
                    install_dir_case{"relative_with_dots", "..\\App", "is not an absolute path"},
                    install_dir_case{"drive_relative", "C:App", "is not an absolute path"},
                    install_dir_case{"bare_drive", "C:", "is not an absolute path"},
                    install_dir_case{"rooted_without_drive", "\\App", "is not an absolute path"},
                    install_dir_case{"lone_double_separator", "\\\\", "is not an absolute path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableText, ShowsEachNul)
{
    EXPECT_EQ(printable_text(std::string("a\0b\0", 4)), "a\\0b\\0");
    EXPECT_EQ(printable_text("plain"), "plain");
}

}  // namespace
}  // namespace darvane
