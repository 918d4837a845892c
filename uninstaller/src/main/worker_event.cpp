#include "main/worker_event.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "error/utf.h"
#include "state/json_value.h"
#include "state/record_reader.h"

namespace darvane {
namespace {

// The main process reads the pipe this many bytes at a time.
constexpr std::size_t read_chunk_bytes = 8192;

constexpr std::array<std::string_view, 3> event_types{"progress", "done", "error"};

// A text member as JSON, key and value.
void append_member(std::string& line, std::string_view key, const nlohmann::json& value)
{
    line += ',';
    line += nlohmann::json(std::string(key)).dump();
    line += ':';
    line += value.dump();
}

Result<WorkerEvent> read_event(const JsonValue& json)
{
    if (json.kind != JsonValue::Kind::object) return invalid_type(json, "a worker event");
    // The tag first, wherever it stands; the variant's own reader ignores it.
    struct Tag {
        std::size_t type = 0;
    };
    static const std::array<Field<Tag>, 1> tag_fields{
        field("type", FieldRule::required, &Tag::type,
              [](const JsonValue& value) { return read_variant_index(value, "WorkerEvent", event_types); }),
    };
    Result<Tag> tag = read_record<Tag>(json, "struct WorkerEvent", tag_fields);
    if (!tag) return std::move(tag).error();

    switch (tag->type) {
    case 0: {
        using Progress = WorkerEvent::Progress;
        static const std::array<Field<Progress>, 3> fields{
            field("done", FieldRule::required, &Progress::done, read_u64),
            field("total", FieldRule::required, &Progress::total, read_u64),
            field("name", FieldRule::required, &Progress::name, read_text),
        };
        Result<Progress> progress = read_record<Progress>(json, "struct Progress", fields);
        if (!progress) return std::move(progress).error();
        return WorkerEvent{std::move(progress).value()};
    }
    case 1:
        return WorkerEvent{WorkerEvent::Done{}};
    default: {
        using Failure = WorkerEvent::Error;
        static const std::array<Field<Failure>, 1> fields{
            field("msg", FieldRule::required, &Failure::msg, read_text),
        };
        Result<Failure> failure = read_record<Failure>(json, "struct Error", fields);
        if (!failure) return std::move(failure).error();
        return WorkerEvent{std::move(failure).value()};
    }
    }
}

}  // namespace

Result<std::string> worker_event_line(const WorkerEvent& event)
{
    std::string line = "{\"type\":\"" + std::string(event_types[event.event.index()]) + '"';
    // Member by member, in the protocol's order, whatever the JSON library's map would do.
    try {
        if (const auto* progress = std::get_if<WorkerEvent::Progress>(&event.event)) {
            append_member(line, "done", progress->done);
            append_member(line, "total", progress->total);
            append_member(line, "name", progress->name);
        } else if (const auto* failure = std::get_if<WorkerEvent::Error>(&event.event)) {
            append_member(line, "msg", failure->msg);
        }
    } catch (const nlohmann::json::exception& error) {
        return Error(error.what()).context("write worker event");
    }
    line += "}\n";
    return line;
}

Result<WorkerEvent> parse_worker_event(std::string_view line)
{
    Result<JsonValue> json = parse_json(line);
    if (!json) return std::move(json).error();
    return read_event(*json);
}

Result<std::optional<std::string>> worker_line_buffer::next_line()
{
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) {
        if (pending_.size() > max_line_bytes)
            return Error("line longer than " + std::to_string(max_line_bytes) + " bytes");
        return std::optional<std::string>();
    }
    if (end > max_line_bytes) return Error("line longer than " + std::to_string(max_line_bytes) + " bytes");
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return std::optional<std::string>(std::move(line));
}

Result<void> read_worker_events(const worker_stream_read& read, const ProgressSink& progress)
{
    worker_line_buffer lines;
    std::vector<char> chunk(read_chunk_bytes);
    for (;;) {
        Result<std::optional<std::string>> line = lines.next_line();
        if (!line) return std::move(line).error().context("pipe read error");
        if (!*line) {
            Result<std::size_t> count = read(chunk);
            if (!count) return std::move(count).error().context("pipe read error");
            // A line cut off by the end is an event that never came whole.
            if (*count == 0) return Error("elevated worker exited unexpectedly");
            lines.append(std::string_view(chunk.data(), *count));
            continue;
        }
        if (!is_valid_utf8(**line)) return Error("stream did not contain valid UTF-8").context("pipe read error");
        Result<WorkerEvent> event = parse_worker_event(**line);
        if (!event) return std::move(event).error().context("pipe read error");
        if (const auto* step = std::get_if<WorkerEvent::Progress>(&event->event)) {
            progress(step->done, step->total, step->name);
        } else if (const auto* failure = std::get_if<WorkerEvent::Error>(&event->event)) {
            return Error(failure->msg);
        } else {
            return {};
        }
    }
}

ProgressSink progress_event_sink(std::function<Result<void>(const WorkerEvent&)> write)
{
    // Shared, so that every copy of the sink counts on from the same number.
    auto sent = std::make_shared<std::uint64_t>(0);
    return [write = std::move(write), sent](std::uint64_t, std::uint64_t total, std::string_view name) {
        ++*sent;
        (void)write(WorkerEvent{WorkerEvent::Progress{*sent, total, std::string(name)}});
    };
}

}  // namespace darvane
