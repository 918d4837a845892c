// Reading a state file whole, as UTF-8 text, with the contexts every loader gives its errors:
// "read <full path>" when the file cannot be read, "parse <file name>" when its text is wrong.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "error/error.h"
#include "error/utf.h"

namespace darvane {

// The whole file; invalid UTF-8 is a read failure.
Result<std::string> read_text_file(const std::filesystem::path& path);

template <typename Record>
Result<Record> read_state_file(const std::filesystem::path& dir, std::string_view file_name,
                               Result<Record> (*parse)(std::string_view))
{
    const std::filesystem::path path = dir / utf8_to_path(file_name);
    Result<std::string> text = read_text_file(path);
    if (!text) return std::move(text).error().context("read " + path_to_utf8(path));
    return parse(*text).context("parse " + std::string(file_name));
}

}  // namespace darvane
