#include "main/worker_event.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace darvane {
namespace {

using Progress = WorkerEvent::Progress;
using Done = WorkerEvent::Done;
using Failure = WorkerEvent::Error;

TEST(WorkerEventLine, IsCompactTaggedAndReadsBackAsItself)
{
    struct Case {
        std::string_view name;
        WorkerEvent event;
        std::string_view line;
    };
    const Case cases[] = {
        {"progress", {Progress{4, 12, "bin\\tool.dll"}},
         "{\"type\":\"progress\",\"done\":4,\"total\":12,\"name\":\"bin\\\\tool.dll\"}\n"},
        {"largest_counts", {Progress{18446744073709551615u, 18446744073709551615u, "registry"}},
         "{\"type\":\"progress\",\"done\":18446744073709551615,\"total\":18446744073709551615,\"name\":\"registry\"}\n"},
        {"name_with_quote_and_non_ascii", {Progress{1, 3, "Daten \"alt\"/Übersicht.txt"}},
         "{\"type\":\"progress\",\"done\":1,\"total\":3,\"name\":\"Daten \\\"alt\\\"/Übersicht.txt\"}\n"},
        {"done", {Done{}}, "{\"type\":\"done\"}\n"},
        // A line break inside a message stays inside its line.
        {"error_with_line_break", {Failure{"spawn finalize: Access is denied. (5)\nsecond"}},
         "{\"type\":\"error\",\"msg\":\"spawn finalize: Access is denied. (5)\\nsecond\"}\n"},
        {"error_with_control_character", {Failure{std::string("a\x01z")}}, "{\"type\":\"error\",\"msg\":\"a\\u0001z\"}\n"},
    };
    for (const Case& item : cases) {
        const Result<std::string> line = worker_event_line(item.event);
        ASSERT_TRUE(line) << item.name << ": " << line.error().text();
        EXPECT_EQ(*line, item.line) << item.name;
        const Result<WorkerEvent> read = parse_worker_event(std::string_view(*line).substr(0, line->size() - 1));
        ASSERT_TRUE(read) << item.name << ": " << read.error().text();
        EXPECT_EQ(*read, item.event) << item.name;
    }
}

TEST(WorkerEventLine, TextThatIsNotUtf8CannotBeWritten)
{
    EXPECT_FALSE(worker_event_line({Progress{1, 4, "bad\xff.dll"}}));
    EXPECT_FALSE(worker_event_line({Failure{"bad\xc3"}}));
}

TEST(ParseWorkerEvent, TakesMembersInAnyOrderAndIgnoresUnknownOnes)
{
    struct Case {
        std::string_view name;
        std::string_view line;
        WorkerEvent event;
    };
    const Case cases[] = {
        {"type_last", R"({"name":"a.txt","total":5,"done":2,"type":"progress"})", {Progress{2, 5, "a.txt"}}},
        {"extra_member", R"({"type":"progress","done":1,"total":5,"name":"a","speed":3.5})", {Progress{1, 5, "a"}}},
        {"members_of_another_variant", R"({"type":"done","msg":"ignored","done":-1})", {Done{}}},
        {"blanks_around_members", R"( { "type" : "error" , "msg" : "x" } )", {Failure{"x"}}},
        {"zero_counts", R"({"type":"progress","done":0,"total":0,"name":""})", {Progress{0, 0, ""}}},
    };
    for (const Case& item : cases) {
        const Result<WorkerEvent> read = parse_worker_event(item.line);
        ASSERT_TRUE(read) << item.name << ": " << read.error().text();
        EXPECT_EQ(*read, item.event) << item.name;
    }
}

TEST(ParseWorkerEvent, RefusesWhatIsNotAWholeEvent)
{
    struct Case {
        std::string_view name;
        std::string_view line;
    };
    const Case cases[] = {
        {"empty_line", ""},
        {"not_an_object", R"(["progress",1,2,"a"])"},
        {"no_type", R"({"done":1,"total":2,"name":"a"})"},
        {"unknown_type", R"({"type":"finished"})"},
        {"type_not_a_string", R"({"type":1})"},
        {"type_twice", R"({"type":"done","type":"error","msg":"x"})"},
        {"progress_without_name", R"({"type":"progress","done":1,"total":2})"},
        {"progress_without_total", R"({"type":"progress","done":1,"name":"a"})"},
        {"negative_done", R"({"type":"progress","done":-1,"total":2,"name":"a"})"},
        {"fractional_done", R"({"type":"progress","done":1.5,"total":2,"name":"a"})"},
        {"total_past_64_bits", R"({"type":"progress","done":1,"total":18446744073709551616,"name":"a"})"},
        {"total_as_text", R"({"type":"progress","done":1,"total":"2","name":"a"})"},
        {"name_not_text", R"({"type":"progress","done":1,"total":2,"name":null})"},
        {"error_without_msg", R"({"type":"error"})"},
        {"second_object_on_the_line", R"({"type":"done"}{"type":"done"})"},
        {"cut_off", R"({"type":"progress","done":1,)"},
    };
    for (const Case& item : cases) EXPECT_FALSE(parse_worker_event(item.line)) << item.name;
}

TEST(ParseWorkerEvent, SaysWhichMemberIsMissingOrWrong)
{
    EXPECT_EQ(parse_worker_event(R"({"type":"progress","done":1,"total":2})").error().text(), "missing field `name`");
    EXPECT_EQ(parse_worker_event(R"({"done":1})").error().text(), "missing field `type`");
    EXPECT_EQ(parse_worker_event(R"({"type":"progress","done":-1,"total":2,"name":"a"})").error().text(),
              "invalid value: a negative integer, expected u64");
}

TEST(WorkerLineBuffer, KeepsAPartialLineForTheNextBytes)
{
    worker_line_buffer lines;
    lines.append("{\"type\":\"pro");
    EXPECT_EQ(*lines.next_line(), std::nullopt);
    lines.append("gress\"}\n{\"type\"");
    EXPECT_EQ(*lines.next_line(), std::optional<std::string>("{\"type\":\"progress\"}"));
    EXPECT_EQ(*lines.next_line(), std::nullopt);
    lines.append(":\"done\"}\n\n");
    EXPECT_EQ(*lines.next_line(), std::optional<std::string>("{\"type\":\"done\"}"));
    EXPECT_EQ(*lines.next_line(), std::optional<std::string>(""));
    EXPECT_EQ(*lines.next_line(), std::nullopt);
}

TEST(WorkerLineBuffer, RefusesALineThatNeverEnds)
{
    worker_line_buffer lines;
    lines.append(std::string(worker_line_buffer::max_line_bytes, 'x'));
    EXPECT_EQ(*lines.next_line(), std::nullopt);
    lines.append("x");
    const auto line = lines.next_line();
    ASSERT_FALSE(line);
    EXPECT_EQ(line.error().text(), "line longer than 1048576 bytes");
}

// A stream that gives its bytes in the pieces it was given, then its end or an error.
struct scripted_stream {
    explicit scripted_stream(std::vector<std::string> pieces, std::optional<Error> failure = std::nullopt)
        : pieces(std::move(pieces)), failure(std::move(failure))
    {
    }

    std::vector<std::string> pieces;
    std::optional<Error> failure;
    std::size_t next = 0;
    std::size_t reads_after_end = 0;

    Result<std::size_t> operator()(std::span<char> buffer)
    {
        if (next == pieces.size()) {
            ++reads_after_end;
            if (failure) return *failure;
            return std::size_t{0};
        }
        const std::string& piece = pieces[next++];
        EXPECT_LE(piece.size(), buffer.size());
        std::copy(piece.begin(), piece.end(), buffer.begin());
        return piece.size();
    }
};

struct received_progress {
    std::vector<std::string> events;
    ProgressSink sink()
    {
        return [this](std::uint64_t done, std::uint64_t total, std::string_view name) {
            events.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + std::string(name));
        };
    }
};

Result<void> read_stream(scripted_stream& stream, received_progress& progress)
{
    return read_worker_events([&stream](std::span<char> buffer) { return stream(buffer); }, progress.sink());
}

TEST(ReadWorkerEvents, PassesProgressOnAsReceivedUntilDone)
{
    // Lines cut anywhere, several in one read.
    scripted_stream stream{{"{\"type\":\"progress\",\"done\":1,\"total\":4,\"na",
                            "me\":\"bin\\\\a.dll\"}\n{\"type\":\"progress\",\"done\":2,\"total\":4,\"name\":\"b\"}\n{",
                            "\"type\":\"progress\",\"done\":2,\"total\":4,\"name\":\"registry\"}\n",
                            "{\"type\":\"done\"}\n{\"type\":\"error\",\"msg\":\"after the end\"}\n"}};
    received_progress progress;
    const Result<void> result = read_stream(stream, progress);
    EXPECT_TRUE(result) << result.error().text();
    EXPECT_EQ(progress.events, (std::vector<std::string>{"1/4 bin\\a.dll", "2/4 b", "2/4 registry"}));
    // Nothing is read past the last event.
    EXPECT_EQ(stream.reads_after_end, 0u);
}

TEST(ReadWorkerEvents, EndsAsTheStreamSays)
{
    struct Case {
        std::string_view name;
        std::vector<std::string> pieces;
        std::optional<Error> failure;
        std::string_view text;
    };
    const std::string progress_line = "{\"type\":\"progress\",\"done\":1,\"total\":4,\"name\":\"a\"}\n";
    const Case cases[] = {
        {"error_event", {progress_line, "{\"type\":\"error\",\"msg\":\"spawn finalize: denied\"}\n"}, std::nullopt,
         "spawn finalize: denied"},
        {"end_before_the_last_event", {progress_line}, std::nullopt, "elevated worker exited unexpectedly"},
        {"nothing_at_all", {}, std::nullopt, "elevated worker exited unexpectedly"},
        {"last_event_cut_off", {progress_line, "{\"type\":\"done\"}"}, std::nullopt,
         "elevated worker exited unexpectedly"},
        {"read_error", {progress_line}, Error("The pipe has been ended. (109)", 109),
         "pipe read error: The pipe has been ended. (109)"},
        {"line_not_utf8", {"{\"type\":\"error\",\"msg\":\"\xff\"}\n"}, std::nullopt,
         "pipe read error: stream did not contain valid UTF-8"},
        {"progress_without_name", {"{\"type\":\"progress\",\"done\":1,\"total\":4}\n"}, std::nullopt,
         "pipe read error: missing field `name`"},
    };
    for (const Case& item : cases) {
        scripted_stream stream{item.pieces, item.failure};
        received_progress progress;
        const Result<void> result = read_stream(stream, progress);
        ASSERT_FALSE(result) << item.name;
        EXPECT_EQ(result.error().text(), item.text) << item.name;
    }
}

TEST(ReadWorkerEvents, AnEmptyLineIsAReadError)
{
    scripted_stream stream{{"\n{\"type\":\"done\"}\n"}};
    received_progress progress;
    const Result<void> result = read_stream(stream, progress);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().messages().front(), "pipe read error");
}

TEST(ProgressEventSink, CountsItsOwnEventsAndGoesOnWhenAWriteFails)
{
    std::vector<WorkerEvent> written;
    int calls = 0;
    const ProgressSink sink = progress_event_sink([&](const WorkerEvent& event) -> Result<void> {
        // The second write fails: the sink drops it and the next event still counts on.
        if (++calls == 2) return Error("The pipe is being closed. (232)", 232);
        written.push_back(event);
        return {};
    });
    const ProgressSink copy = sink;
    sink(7, 5, "a.txt");
    copy(7, 5, "shortcuts");
    sink(7, 5, "state");
    EXPECT_EQ(written, (std::vector<WorkerEvent>{{Progress{1, 5, "a.txt"}}, {Progress{3, 5, "state"}}}));
}

}  // namespace
}  // namespace darvane
