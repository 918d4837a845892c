#include <gtest/gtest.h>
#include <windows.h>

#include "i18n/ui_language.h"
#include "i18n/ui_language_win32.h"

namespace darvane {
namespace {

// A process whose first language reads right to left lays its windows out so; a later call
// with another language changes neither the language nor the layout.
TEST(ApplyRtlLayout, ArabicSwitchesTheProcessToRightToLeft) {
    DWORD layout = 0xFFFF;
    ASSERT_TRUE(GetProcessDefaultLayout(&layout));
    ASSERT_EQ(layout, 0u);

    apply_rtl_layout("ar");
    ASSERT_TRUE(GetProcessDefaultLayout(&layout));
    EXPECT_EQ(layout, static_cast<DWORD>(LAYOUT_RTL));
    EXPECT_EQ(ui_language(), "ar");

    apply_rtl_layout("en");
    ASSERT_TRUE(GetProcessDefaultLayout(&layout));
    EXPECT_EQ(layout, static_cast<DWORD>(LAYOUT_RTL));
    EXPECT_EQ(ui_language(), "ar");
}

}  // namespace
}  // namespace darvane
