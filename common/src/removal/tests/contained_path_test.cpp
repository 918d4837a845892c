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

}  // namespace
}  // namespace darvane
