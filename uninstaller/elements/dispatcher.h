// The queue through which a component receives its messages. Any thread may send; the runner
// takes them on the UI thread, in the order sent, and hands each to the component's update.
// Once the run has ended the queue is closed and later messages are dropped, so a callback that
// outlives the window never reaches a component that is gone.
#pragma once

#include <any>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace darvane::elements {

class Dispatcher {
public:
    // Queues `message` and wakes the UI thread; false when the queue is closed.
    bool send(std::any message);

    // The oldest queued message, if any (UI thread).
    std::optional<std::any> take();

    // Waits until a message is queued or the queue is closed, at most `limit`.
    bool wait(std::chrono::milliseconds limit);

    // Called after every send, under the queue's lock: the runner posts itself a wake-up there.
    void set_wake(std::function<void()> wake);

    void close();
    bool closed() const;

private:
    mutable std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::any> messages_;
    std::function<void()> wake_;
    bool closed_ = false;
};

// A typed handle on a dispatcher, for threads that send one component's messages.
template <typename Msg>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<Dispatcher> dispatcher) : dispatcher_(std::move(dispatcher)) {}
    bool operator()(Msg message) const { return dispatcher_ && dispatcher_->send(std::move(message)); }

private:
    std::shared_ptr<Dispatcher> dispatcher_;
};

}  // namespace darvane::elements
