// A parsed JSON text that keeps what the state-file readers must see and a plain DOM hides:
// every member of an object in text order (a repeated key stays twice) and the exact kind of
// each number (non-negative integer, negative integer, floating point).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace darvane {

struct JsonMember;

struct JsonValue {
    enum class Kind { null, boolean, unsigned_integer, negative_integer, floating, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    std::uint64_t unsigned_integer = 0;  // Kind::unsigned_integer
    std::int64_t negative_integer = 0;   // Kind::negative_integer (always below 0)
    std::string text;                    // Kind::string
    std::vector<JsonValue> items;        // Kind::array
    std::vector<JsonMember> members;     // Kind::object, in text order
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// How an error names a value's kind: "a string", "a map", ... (never the value itself, which
// may be anything a user typed).
std::string_view kind_text(const JsonValue& value);

// Nesting deeper than this is refused; the readers walk the value recursively.
constexpr std::size_t max_json_depth = 128;

// Parses exactly one JSON value: white space may surround it, anything else after it is the
// error "trailing characters". A UTF-8 byte-order mark is refused like any other stray byte.
Result<JsonValue> parse_json(std::string_view text);

}  // namespace darvane
