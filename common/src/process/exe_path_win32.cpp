#include "process/exe_path_win32.h"

#include <windows.h>

#include <string>

#include "error/system_error_win32.h"

namespace darvane {

Result<std::filesystem::path> current_exe_path()
{
    // Long-path aware programs may live deeper than MAX_PATH; grow until the name fits.
    constexpr std::size_t longest_path = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return last_system_error();
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path);
        }
        if (path.size() >= longest_path) return system_error(ERROR_INSUFFICIENT_BUFFER);
        path.resize(path.size() * 2);
    }
}

}  // namespace darvane
