#include "i18n/ui_language_win32.h"

#include <windows.h>

#include <string>

#include "error/system_error_win32.h"
#include "i18n/ui_language.h"

namespace darvane {
namespace {

constexpr wchar_t language_variable[] = L"DARVANE_LANG";
constexpr DWORD reading_layout_rtl = 1;

// True when every surrogate is half of a pair.
bool is_valid_utf16(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// The variable's value when it is set and is valid UTF-16.
std::optional<std::string> read_language_variable() {
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(language_variable, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            // Unset, or set to the empty text: both let the locale decide.
            return std::nullopt;
        }
        if (length < value.size()) {
            value.resize(length);
            return is_valid_utf16(value) ? std::optional(from_wide(value)) : std::nullopt;
        }
        value.resize(length);
    }
}

std::optional<std::string> read_user_locale_name() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int count = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    if (count <= 0) {
        return std::nullopt;
    }
    return from_wide(std::wstring_view(name, static_cast<std::size_t>(count - 1)));
}

}  // namespace

std::string_view init_language(std::optional<std::string_view> lang_option) {
    if (lang_option) {
        return choose_language({.option = lang_option});
    }
    const std::optional<std::string> environment = read_language_variable();
    const std::optional<std::string> locale = read_user_locale_name();
    return choose_language({.environment = environment, .locale = locale});
}

void apply_rtl_layout(std::string_view lang) {
    if (record_ui_language(lang) && is_rtl_language(lang)) {
        // A failure leaves the layout left to right, which is still usable.
        SetProcessDefaultLayout(LAYOUT_RTL);
    }
}

bool is_rtl_language(std::string_view lang) {
    // A code with a NUL cannot reach the system whole; it is asked for as the empty locale name.
    const std::wstring name = lang.find('\0') == std::string_view::npos ? to_wide(lang) : std::wstring();
    DWORD layout = 0;
    const int written = GetLocaleInfoEx(name.c_str(), LOCALE_IREADINGLAYOUT | LOCALE_RETURN_NUMBER,
                                        reinterpret_cast<LPWSTR>(&layout), sizeof(layout) / sizeof(wchar_t));
    return written != 0 && layout == reading_layout_rtl;
}

}  // namespace darvane
