// Owners of Win32 handles. A handle is owned the moment a call returns it, so no early
// return can leak it; closing keeps the thread's last error as it was.
#pragma once

#include <windows.h>

#include <utility>

namespace darvane {

// `Invalid` is the value the creating call returns on failure: nullptr for most objects
// (mutexes, processes, threads), INVALID_HANDLE_VALUE for files, pipes and searches. `Close` is
// the call that gives the handle back: CloseHandle for kernel objects, FindClose for searches.
template <HANDLE (*Invalid)(), void (*Close)(HANDLE)>
class basic_unique_handle {
public:
    basic_unique_handle() = default;
    explicit basic_unique_handle(HANDLE handle) : handle_(handle) {}
    basic_unique_handle(const basic_unique_handle&) = delete;
    basic_unique_handle& operator=(const basic_unique_handle&) = delete;
    basic_unique_handle(basic_unique_handle&& other) noexcept : handle_(other.release()) {}
    basic_unique_handle& operator=(basic_unique_handle&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~basic_unique_handle() { reset(); }

    // Both null and INVALID_HANDLE_VALUE count as "no handle", whatever the kind.
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, Invalid()); }
    void reset(HANDLE handle = Invalid())
    {
        if (valid()) {
            const DWORD last_error = GetLastError();
            Close(handle_);
            SetLastError(last_error);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_ = Invalid();
};

namespace handle_detail {
inline HANDLE null_handle() { return nullptr; }
inline HANDLE invalid_handle_value() { return INVALID_HANDLE_VALUE; }
inline void close_handle(HANDLE handle) { CloseHandle(handle); }
inline void find_close(HANDLE handle) { FindClose(handle); }
}  // namespace handle_detail

using unique_handle = basic_unique_handle<handle_detail::null_handle, handle_detail::close_handle>;
using unique_file_handle = basic_unique_handle<handle_detail::invalid_handle_value, handle_detail::close_handle>;
// A search of FindFirstFileExW, FindFirstFileW and the like.
using unique_find_handle = basic_unique_handle<handle_detail::invalid_handle_value, handle_detail::find_close>;

}  // namespace darvane
