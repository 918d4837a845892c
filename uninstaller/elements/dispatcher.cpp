#include "elements/dispatcher.h"

namespace darvane::elements {

bool Dispatcher::send(std::any message)
{
    std::lock_guard guard(lock_);
    if (closed_) return false;
    messages_.push_back(std::move(message));
    queued_.notify_all();
    if (wake_) wake_();
    return true;
}

std::optional<std::any> Dispatcher::take()
{
    std::lock_guard guard(lock_);
    if (messages_.empty()) return std::nullopt;
    std::any message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

bool Dispatcher::wait(std::chrono::milliseconds limit)
{
    std::unique_lock guard(lock_);
    return queued_.wait_for(guard, limit, [this] { return closed_ || !messages_.empty(); });
}

void Dispatcher::set_wake(std::function<void()> wake)
{
    std::lock_guard guard(lock_);
    wake_ = std::move(wake);
}

void Dispatcher::close()
{
    std::lock_guard guard(lock_);
    closed_ = true;
    messages_.clear();
    wake_ = nullptr;
    queued_.notify_all();
}

bool Dispatcher::closed() const
{
    std::lock_guard guard(lock_);
    return closed_;
}

}  // namespace darvane::elements
