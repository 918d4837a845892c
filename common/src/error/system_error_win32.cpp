#include "error/system_error_win32.h"

#include <windows.h>

#include <cstdio>

#include "error/utf.h"

namespace darvane {

namespace {

// The system's message for a code, without its line break; "unknown error" when it has none.
std::string system_message(std::uint32_t code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message;
    if (length != 0 && buffer != nullptr) message.assign(buffer, length);
    if (buffer != nullptr) LocalFree(buffer);
    // The system's texts end with a line break.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' '))
        message.pop_back();
    return message.empty() ? std::string("unknown error") : from_wide(message);
}

}  // namespace

std::string system_error_text(std::uint32_t code)
{
    return system_message(code) + " (" + std::to_string(code) + ")";
}

Error hresult_error(std::int32_t result)
{
    const auto code = static_cast<std::uint32_t>(result);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    return Error(system_message(code) + " (" + hex + ")", code);
}

Error system_error(std::uint32_t code)
{
    return Error(system_error_text(code), code);
}

Error last_system_error()
{
    return system_error(GetLastError());
}

std::wstring to_wide(std::string_view text)
{
    const std::u16string wide = utf8_to_utf16(text);
    return std::wstring(wide.begin(), wide.end());
}

std::string from_wide(std::wstring_view text)
{
    return utf16_to_utf8(std::u16string(text.begin(), text.end()));
}

}  // namespace darvane
