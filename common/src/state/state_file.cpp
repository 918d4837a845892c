#include "state/state_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace darvane {

namespace {

// The C library's text of an errno value. Its number is not a Win32 error code, so it is
// neither shown nor kept as the error's system code.
Error io_error(int error_number)
{
    return Error(std::error_code(error_number, std::generic_category()).message());
}

}  // namespace

Result<std::string> read_text_file(const std::filesystem::path& path)
{
    std::error_code status_error;
    if (std::filesystem::is_directory(path, status_error)) return io_error(EISDIR);
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return io_error(errno != 0 ? errno : EIO);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return io_error(errno != 0 ? errno : EIO);
    if (!is_valid_utf8(text)) return Error("stream did not contain valid UTF-8");
    return text;
}

}  // namespace darvane
