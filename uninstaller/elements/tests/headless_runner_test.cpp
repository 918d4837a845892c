// The headless runner with a small component: its view as an outline, buttons pressed, messages
// from other threads, and the failures it can be told to make.
#include "elements/headless_runner.h"

#include <gtest/gtest.h>

#include <thread>

namespace darvane::elements {
namespace {

using namespace std::chrono_literals;

// Counts presses of "Add" and messages from a worker thread; "Quit" closes the window.
struct Counter {
    enum class Kind { add, from_thread, quit, start_thread };
    struct Msg {
        Kind kind;
        int amount = 1;
    };
    struct State {
        int count = 0;
        std::vector<int> seen;
    };

    static State mount(Context&) { return {}; }
    static void update(State& state, Msg message, Context& context)
    {
        state.seen.push_back(static_cast<int>(message.kind));
        switch (message.kind) {
        case Kind::add:
        case Kind::from_thread: state.count += message.amount; break;
        case Kind::quit: context.close_window(); break;
        case Kind::start_thread:
            std::thread([send = context.sender<Msg>()] {
                for (int i = 0; i < 3; ++i) send(Msg{Kind::from_thread, 10});
            }).detach();
            break;
        }
    }
    static Element view(const State& state)
    {
        return window("Counter", 200, 100,
                      stack_panel(Orientation::vertical, 0,
                                  {text_block("count " + std::to_string(state.count)),
                                   button("Add", Msg{Kind::add}), button("Quit", Msg{Kind::quit})}));
    }
};

TEST(HeadlessRunner, ShowsTheViewOfTheStateThatPressesChange)
{
    ComponentHost<Counter> host;
    HeadlessRunner runner(host);
    ASSERT_TRUE(runner.start().ok());
    ASSERT_TRUE(runner.press("Add"));
    ASSERT_TRUE(runner.press("Add"));
    EXPECT_FALSE(runner.press("Missing"));
    EXPECT_EQ(runner.outline(),
              "Window \"Counter\" 200x100\n"
              "  StackPanel vertical\n"
              "    TextBlock \"count 2\" size=14\n"
              "    Button \"Add\"\n"
              "    Button \"Quit\"\n");
    ASSERT_TRUE(runner.press("Quit"));
    EXPECT_TRUE(runner.closed());
    EXPECT_FALSE(runner.press("Add"));
}

TEST(HeadlessRunner, MessagesFromAnotherThreadArriveInOrderOnTheRunnersThread)
{
    ComponentHost<Counter> host;
    HeadlessRunner runner(host);
    ASSERT_TRUE(runner.start().ok());
    runner.context().sender<Counter::Msg>()(Counter::Msg{Counter::Kind::start_thread});
    EXPECT_TRUE(runner.pump_until([&] { return host.state().count == 30; }, 5s));
    EXPECT_EQ(host.state().seen, (std::vector<int>{3, 1, 1, 1}));
    EXPECT_EQ(find_all(runner.tree(), Kind::text_block).front()->text, "count 30");
}

TEST(HeadlessRunner, AStartupFailureEndsTheRunBeforeMount)
{
    ComponentHost<Counter> host;
    HeadlessRunner runner(host);
    runner.fail_at_startup("no display");
    const Result<void> result = runner.run(1s);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "no display");
    EXPECT_FALSE(host.mounted());
}

TEST(HeadlessRunner, AFailureAfterAChosenMessageComesAfterItsUpdate)
{
    ComponentHost<Counter> host;
    HeadlessRunner runner(host);
    runner.fail_after_message<Counter::Msg>([](const Counter::Msg& m) { return m.amount == 5; }, "device lost");
    ASSERT_TRUE(runner.start().ok());
    auto send = runner.context().sender<Counter::Msg>();
    send(Counter::Msg{Counter::Kind::add, 1});
    send(Counter::Msg{Counter::Kind::add, 5});
    send(Counter::Msg{Counter::Kind::add, 100});
    const Result<void> result = runner.run(5s);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "device lost");
    EXPECT_EQ(host.state().count, 6);
}

TEST(HeadlessRunner, MessagesAfterTheRunAreDropped)
{
    ComponentHost<Counter> host;
    Sender<Counter::Msg> late;
    {
        HeadlessRunner runner(host);
        ASSERT_TRUE(runner.start().ok());
        late = runner.context().sender<Counter::Msg>();
        ASSERT_TRUE(runner.press("Quit"));
        EXPECT_TRUE(runner.run(1s).ok());
    }
    EXPECT_FALSE(late(Counter::Msg{Counter::Kind::add}));
}

}  // namespace
}  // namespace darvane::elements
