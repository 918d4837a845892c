#include "state/json_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace darvane {

std::string_view kind_text(const JsonValue& value)
{
    switch (value.kind) {
    case JsonValue::Kind::null: return "null";
    case JsonValue::Kind::boolean: return "a boolean";
    case JsonValue::Kind::unsigned_integer: return "an integer";
    case JsonValue::Kind::negative_integer: return "a negative integer";
    case JsonValue::Kind::floating: return "a floating point number";
    case JsonValue::Kind::string: return "a string";
    case JsonValue::Kind::array: return "a sequence";
    case JsonValue::Kind::object: return "a map";
    }
    return "a value";
}

namespace {

std::string position_text(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column = line_start == std::string_view::npos ? offset : offset - line_start - 1;
    return "line " + std::to_string(line) + " column " + std::to_string(column + 1);
}

// Builds the tree from nlohmann's SAX events. `open` holds the arrays and objects being
// filled, innermost last; only the innermost one grows, so the pointers stay valid.
class TreeBuilder {
public:
    using json = nlohmann::json;

    explicit TreeBuilder(std::string_view text) : text_(text) {}

    bool null() { return add(JsonValue{}); }
    bool boolean(bool value)
    {
        JsonValue v;
        v.kind = JsonValue::Kind::boolean;
        v.boolean = value;
        return add(std::move(v));
    }
    bool number_integer(json::number_integer_t value)
    {
        JsonValue v;
        if (value < 0) {
            v.kind = JsonValue::Kind::negative_integer;
            v.negative_integer = value;
        } else {  // "-0"
            v.kind = JsonValue::Kind::unsigned_integer;
            v.unsigned_integer = static_cast<std::uint64_t>(value);
        }
        return add(std::move(v));
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        JsonValue v;
        v.kind = JsonValue::Kind::unsigned_integer;
        v.unsigned_integer = value;
        return add(std::move(v));
    }
    bool number_float(json::number_float_t, const json::string_t&)
    {
        JsonValue v;
        v.kind = JsonValue::Kind::floating;
        return add(std::move(v));
    }
    bool string(json::string_t& value)
    {
        JsonValue v;
        v.kind = JsonValue::Kind::string;
        v.text = std::move(value);
        return add(std::move(v));
    }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open_container(JsonValue::Kind::object); }
    bool key(json::string_t& key)
    {
        open_.back()->members.push_back(JsonMember{std::move(key), JsonValue{}});
        return true;
    }
    bool end_object() { return close_container(); }
    bool start_array(std::size_t) { return open_container(JsonValue::Kind::array); }
    bool end_array() { return close_container(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        // Once the one value is complete, whatever made the parser stop comes after it.
        if (complete_)
            return fail("trailing characters");
        // The position counts the bytes read, the offending one included.
        return fail("invalid JSON at " + position_text(text_, position == 0 ? 0 : position - 1));
    }

    Result<JsonValue> result() &&
    {
        if (!error_.empty()) return Error(std::move(error_));
        if (!complete_) return Error("invalid JSON at " + position_text(text_, text_.size()));
        return std::move(root_);
    }

private:
    bool fail(std::string message)
    {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    JsonValue* slot()
    {
        if (open_.empty()) return &root_;
        JsonValue* parent = open_.back();
        if (parent->kind == JsonValue::Kind::array) {
            parent->items.emplace_back();
            return &parent->items.back();
        }
        return &parent->members.back().value;
    }

    bool add(JsonValue value)
    {
        *slot() = std::move(value);
        if (open_.empty()) complete_ = true;
        return true;
    }

    bool open_container(JsonValue::Kind kind)
    {
        if (open_.size() >= max_json_depth) return fail("recursion limit exceeded");
        JsonValue* value = slot();
        value->kind = kind;
        open_.push_back(value);
        return true;
    }

    bool close_container()
    {
        open_.pop_back();
        if (open_.empty()) complete_ = true;
        return true;
    }

    std::string_view text_;
    JsonValue root_;
    std::vector<JsonValue*> open_;
    bool complete_ = false;
    std::string error_;
};

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

}  // namespace

Result<JsonValue> parse_json(std::string_view text)
{
    // nlohmann's reader skips a leading byte-order mark without a word; JSON has none.
    if (text.substr(0, utf8_bom.size()) == utf8_bom)
        return Error("invalid JSON at line 1 column 1: byte-order mark before the value");
    TreeBuilder builder(text);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                              nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/false);
    return std::move(builder).result();
}

}  // namespace darvane
