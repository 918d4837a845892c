#include "removal/registry_data.h"

#include <algorithm>

#include "removal/text_util.h"
#include "error/utf.h"

namespace darvane {
namespace {

bool equals_ascii_ignoring_case(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

void append_little_endian(std::vector<std::uint8_t>& bytes, std::uint64_t number, int width)
{
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
}

// The text in UTF-16 little-endian followed by one NUL unit.
void append_registry_string(std::vector<std::uint8_t>& bytes, std::string_view text)
{
    for (const char16_t unit : utf8_to_utf16(text)) append_little_endian(bytes, unit, 2);
    append_little_endian(bytes, 0, 2);
}

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<registry_hive> parse_registry_hive(std::string_view text)
{
    if (equals_ascii_ignoring_case(text, "HKCU")) return registry_hive::current_user;
    if (equals_ascii_ignoring_case(text, "HKLM")) return registry_hive::local_machine;
    return std::nullopt;
}

Result<std::vector<std::uint8_t>> decode_hex(std::string_view text)
{
    if (text.size() % 2 != 0) return Error("odd number of hexadecimal digits");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit_value(text[i]);
        const int low = hex_digit_value(text[i + 1]);
        if (high < 0 || low < 0) {
            return Error("invalid hexadecimal digit at position " + std::to_string(high < 0 ? i : i + 1));
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::optional<registry_data> expected_registry_data(RegistryValueKind kind, const RegistryValue& value)
{
    const auto* text = std::get_if<RegistryValue::Text>(&value.data);
    const auto* number = std::get_if<RegistryValue::Number>(&value.data);
    const auto* list = std::get_if<RegistryValue::List>(&value.data);
    registry_data data;
    switch (kind) {
        case RegistryValueKind::sz:
        case RegistryValueKind::expand_sz:
            if (!text) return std::nullopt;
            data.type = kind == RegistryValueKind::sz ? reg_sz : reg_expand_sz;
            append_registry_string(data.bytes, *text);
            return data;
        case RegistryValueKind::dword:
            if (!number) return std::nullopt;
            data.type = reg_dword;
            append_little_endian(data.bytes, *number & 0xffff'ffffu, 4);
            return data;
        case RegistryValueKind::qword:
            if (!number) return std::nullopt;
            data.type = reg_qword;
            append_little_endian(data.bytes, *number, 8);
            return data;
        case RegistryValueKind::multi_sz:
            if (!list) return std::nullopt;
            data.type = reg_multi_sz;
            for (const std::string& item : *list) append_registry_string(data.bytes, item);
            append_little_endian(data.bytes, 0, 2);
            if (list->empty()) append_little_endian(data.bytes, 0, 2);
            return data;
        case RegistryValueKind::binary: {
            if (!text) return std::nullopt;
            auto decoded = decode_hex(trim_white_space(*text));
            if (!decoded) return std::nullopt;
            data.type = reg_binary;
            data.bytes = std::move(*decoded);
            return data;
        }
    }
    return std::nullopt;
}

std::string registry_string_text(std::span<const std::uint8_t> bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (unit == 0) break;
        units.push_back(unit);
    }
    return utf16_to_utf8(units);
}

}  // namespace darvane
