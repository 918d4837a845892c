#include "elements/headless_runner.h"

#include "elements/outline.h"

namespace darvane::elements {

HeadlessRunner::HeadlessRunner(Host& host) : session_(host) {}

void HeadlessRunner::fail_at_startup(std::string error)
{
    startup_failure_ = std::move(error);
}

void HeadlessRunner::fail_after(std::function<bool(const std::any&)> matches, std::string error)
{
    fail_matches_ = std::move(matches);
    fail_error_ = std::move(error);
}

Result<void> HeadlessRunner::start()
{
    if (startup_failure_) {
        session_.fail(*startup_failure_);
        return result();
    }
    started_ = true;
    session_.mount();
    render();
    return result();
}

void HeadlessRunner::render()
{
    tree_ = session_.view();
    layout(tree_, metrics_);
}

void HeadlessRunner::deliver(std::any message)
{
    const bool fails_here = fail_matches_ && fail_matches_(message);
    session_.deliver(std::move(message));
    if (fails_here) {
        fail_matches_ = nullptr;
        session_.fail(fail_error_);
    }
    if (!session_.ended()) render();
}

bool HeadlessRunner::pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::shared_ptr<Dispatcher> queue = session_.dispatcher();
    while (!session_.ended()) {
        while (std::optional<std::any> message = queue->take()) {
            deliver(std::move(*message));
            if (session_.ended()) break;
        }
        if (done()) return true;
        if (session_.ended()) break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        queue->wait(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
    return done();
}

bool HeadlessRunner::press(std::string_view label)
{
    if (session_.ended()) return false;
    for (const Element* button : find_all(tree_, Kind::button)) {
        if (button->text != label) continue;
        deliver(button->message);
        return true;
    }
    return false;
}

Result<void> HeadlessRunner::run(std::chrono::milliseconds limit)
{
    if (!started_ && !session_.ended()) {
        Result<void> started = start();
        if (!started) return started;
    }
    if (!pump_until([] { return false; }, limit) && !session_.ended())
        return Error("headless run did not end within " + std::to_string(limit.count()) + " ms");
    return result();
}

std::string HeadlessRunner::outline(bool bounds) const
{
    return elements::outline(tree_, {.bounds = bounds});
}

Result<void> HeadlessRunner::result() const
{
    if (session_.failure()) return Error(*session_.failure());
    return {};
}

}  // namespace darvane::elements
