#include "state/record_reader.h"

#include <limits>

namespace darvane {

Error invalid_type(const JsonValue& found, std::string_view expected)
{
    return Error("invalid type: " + std::string(kind_text(found)) + ", expected " + std::string(expected));
}

namespace {

// `name`, the way the errors quote a field or a variant.
std::string quoted(std::string_view name)
{
    std::string text(1, '`');
    text.append(name);
    text += '`';
    return text;
}

Error invalid_value(std::string_view found, std::string_view expected)
{
    return Error("invalid value: " + std::string(found) + ", expected " + std::string(expected));
}

}  // namespace

Result<std::string> read_text(const JsonValue& value)
{
    if (value.kind != JsonValue::Kind::string) return invalid_type(value, "a string");
    return value.text;
}

Result<bool> read_bool(const JsonValue& value)
{
    if (value.kind != JsonValue::Kind::boolean) return invalid_type(value, "a boolean");
    return value.boolean;
}

Result<std::uint64_t> read_u64(const JsonValue& value)
{
    if (value.kind == JsonValue::Kind::unsigned_integer) return value.unsigned_integer;
    if (value.kind == JsonValue::Kind::negative_integer) return invalid_value("a negative integer", "u64");
    return invalid_type(value, "u64");
}

Result<std::int64_t> read_i64(const JsonValue& value)
{
    if (value.kind == JsonValue::Kind::negative_integer) return value.negative_integer;
    if (value.kind == JsonValue::Kind::unsigned_integer) {
        if (value.unsigned_integer > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return invalid_value("an integer out of range", "i64");
        return static_cast<std::int64_t>(value.unsigned_integer);
    }
    return invalid_type(value, "i64");
}

Result<std::int32_t> read_i32(const JsonValue& value)
{
    if (value.kind != JsonValue::Kind::negative_integer && value.kind != JsonValue::Kind::unsigned_integer)
        return invalid_type(value, "i32");
    const bool fits = value.kind == JsonValue::Kind::negative_integer
                          ? value.negative_integer >= std::numeric_limits<std::int32_t>::min()
                          : value.unsigned_integer <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!fits) return invalid_value("an integer out of range", "i32");
    return value.kind == JsonValue::Kind::negative_integer ? static_cast<std::int32_t>(value.negative_integer)
                                                            : static_cast<std::int32_t>(value.unsigned_integer);
}

Result<std::size_t> read_variant_index(const JsonValue& value, std::string_view enum_name,
                                       std::span<const std::string_view> names)
{
    if (value.kind != JsonValue::Kind::string) return invalid_type(value, "enum " + std::string(enum_name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == value.text) return i;
    }
    // `a` or `b`; one of `a`, `b`, `c`
    std::string expected;
    if (names.size() == 2) {
        expected = quoted(names[0]) + " or " + quoted(names[1]);
    } else {
        expected = names.size() > 2 ? "one of " : "";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) expected += ", ";
            expected += quoted(names[i]);
        }
    }
    return Error("unknown variant " + quoted(value.text) + ", expected " + expected);
}

namespace record_detail {

Error duplicate_field(std::string_view name)
{
    return Error("duplicate field " + quoted(name));
}

Error missing_field(std::string_view name)
{
    return Error("missing field " + quoted(name));
}

Error invalid_length(std::size_t length, std::string_view record_name, std::size_t field_count)
{
    return Error("invalid length " + std::to_string(length) + ", expected " + std::string(record_name) +
                 " with " + std::to_string(field_count) + " elements");
}

}  // namespace record_detail

}  // namespace darvane
