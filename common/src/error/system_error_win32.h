// Win32's side of the error type: the system's text of an error code, and the one helper
// through which texts become UTF-16 for a Win32 call (and come back).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "error/error.h"

namespace darvane {

// The system's message for a Win32 error code followed by the code in parentheses:
// "Access is denied. (5)".
std::string system_error_text(std::uint32_t code);

// An error whose cause is the system's text of `code`.
Error system_error(std::uint32_t code);
// The same for GetLastError(), read first thing.
Error last_system_error();

// An error whose cause is the system's text of a COM or other HRESULT result, with the result
// in hexadecimal: "Unspecified error (0x80004005)".
Error hresult_error(std::int32_t result);

// UTF-8 to NUL-terminated UTF-16 for a Win32 call (malformed sequences become U+FFFD).
std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);

}  // namespace darvane
