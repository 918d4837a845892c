// The reading rules shared by every state-file record:
// - a record is a JSON object keyed by field name (unknown keys skipped, a known key given
//   twice is "duplicate field `x`", a missing required one "missing field `x`"), or a JSON
//   array of its fields' values in declaration order;
// - a defaulted field keeps its default when missing; an optional one is absent when missing
//   or null; null anywhere else is a type error;
// - a value of the wrong kind is "invalid type: <found>, expected <wanted>".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "error/error.h"
#include "state/json_value.h"

namespace darvane {

Error invalid_type(const JsonValue& found, std::string_view expected);

Result<std::string> read_text(const JsonValue& value);
Result<bool> read_bool(const JsonValue& value);
Result<std::uint64_t> read_u64(const JsonValue& value);
Result<std::int64_t> read_i64(const JsonValue& value);
Result<std::int32_t> read_i32(const JsonValue& value);

// A JSON string naming one of `names` exactly; gives its index.
Result<std::size_t> read_variant_index(const JsonValue& value, std::string_view enum_name,
                                       std::span<const std::string_view> names);

template <typename Enum, std::size_t N>
Result<Enum> read_enum(const JsonValue& value, std::string_view enum_name,
                       const std::array<std::string_view, N>& names)
{
    Result<std::size_t> index = read_variant_index(value, enum_name, names);
    if (!index) return std::move(index).error();
    return static_cast<Enum>(*index);
}

template <typename T, typename ReadItem>
Result<std::vector<T>> read_list(const JsonValue& value, ReadItem read_item)
{
    if (value.kind != JsonValue::Kind::array) return invalid_type(value, "a sequence");
    std::vector<T> list;
    list.reserve(value.items.size());
    for (const JsonValue& item : value.items) {
        Result<T> read = read_item(item);
        if (!read) return std::move(read).error();
        list.push_back(std::move(read).value());
    }
    return list;
}

inline Result<std::vector<std::string>> read_text_list(const JsonValue& value)
{
    return read_list<std::string>(value, read_text);
}

// A JSON object read as a map; a key given twice keeps its last value.
template <typename T, typename ReadItem>
Result<std::map<std::string, T>> read_map(const JsonValue& value, ReadItem read_item)
{
    if (value.kind != JsonValue::Kind::object) return invalid_type(value, "a map");
    std::map<std::string, T> map;
    for (const JsonMember& member : value.members) {
        Result<T> read = read_item(member.value);
        if (!read) return std::move(read).error();
        map.insert_or_assign(member.key, std::move(read).value());
    }
    return map;
}

// Wraps a value reader for an optional field; null never reaches it (read_record sees to it).
template <typename ReadValue>
auto optional_value(ReadValue read_value)
{
    return [read_value](const JsonValue& value) {
        using T = std::decay_t<decltype(read_value(value).value())>;
        auto read = read_value(value);
        if (!read) return Result<std::optional<T>>(std::move(read).error());
        return Result<std::optional<T>>(std::optional<T>(std::move(read).value()));
    };
}

enum class FieldRule { required, defaulted, optional };

template <typename Record>
struct Field {
    std::string_view name;
    FieldRule rule;
    // Reads the value into the record; not called for null on an optional field.
    std::function<Result<void>(const JsonValue&, Record&)> read;
};

// Makes a field's reader from a member pointer and a value reader.
template <typename Record, typename T, typename ReadValue>
Field<Record> field(std::string_view name, FieldRule rule, T Record::*member, ReadValue read_value)
{
    return Field<Record>{name, rule, [member, read_value](const JsonValue& value, Record& record) -> Result<void> {
        auto read = read_value(value);
        if (!read) return std::move(read).error();
        record.*member = std::move(read).value();
        return {};
    }};
}

namespace record_detail {

Error duplicate_field(std::string_view name);
Error missing_field(std::string_view name);
Error invalid_length(std::size_t length, std::string_view record_name, std::size_t field_count);

}  // namespace record_detail

// Reads a record from its object or array form. `record_name` is how errors name it
// ("struct InstallInfo"); the record starts from its defaults.
template <typename Record>
Result<Record> read_record(const JsonValue& value, std::string_view record_name,
                           std::span<const Field<Record>> fields)
{
    Record record{};
    auto read_field = [&](const Field<Record>& f, const JsonValue& v) -> Result<void> {
        if (f.rule == FieldRule::optional && v.kind == JsonValue::Kind::null) return {};
        return f.read(v, record);
    };

    if (value.kind == JsonValue::Kind::object) {
        std::vector<bool> seen(fields.size(), false);
        for (const JsonMember& member : value.members) {
            std::size_t i = 0;
            while (i < fields.size() && fields[i].name != member.key) ++i;
            if (i == fields.size()) continue;  // unknown keys are skipped, whatever they hold
            if (seen[i]) return record_detail::duplicate_field(fields[i].name);
            seen[i] = true;
            Result<void> read = read_field(fields[i], member.value);
            if (!read) return std::move(read).error();
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!seen[i] && fields[i].rule == FieldRule::required)
                return record_detail::missing_field(fields[i].name);
        }
        return record;
    }

    if (value.kind == JsonValue::Kind::array) {
        const std::size_t length = value.items.size();
        if (length > fields.size())
            return record_detail::invalid_length(length, record_name, fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i >= length) {
                if (fields[i].rule == FieldRule::defaulted) continue;
                return record_detail::invalid_length(length, record_name, fields.size());
            }
            Result<void> read = read_field(fields[i], value.items[i]);
            if (!read) return std::move(read).error();
        }
        return record;
    }

    return invalid_type(value, record_name);
}

// Parses a whole text as one record of the given shape.
template <typename Record>
Result<Record> parse_record(std::string_view text, Result<Record> (*read)(const JsonValue&))
{
    Result<JsonValue> json = parse_json(text);
    if (!json) return std::move(json).error();
    return read(*json);
}

}  // namespace darvane
