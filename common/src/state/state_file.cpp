#include "state/state_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace darvane {

namespace {

Error io_error(int error_number)
{
    const std::error_code code(error_number, std::generic_category());
    return Error(code.message() + " (os error " + std::to_string(error_number) + ")",
                 static_cast<std::uint32_t>(error_number));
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
