// A runner without any window, for tests and for printing a component: it mounts the component,
// renders each view to an element tree laid out with plain metrics, presses its buttons as a
// user would, hands it the messages that other threads send, and can be told to fail at a
// chosen point as a window system can.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "elements/component.h"
#include "elements/layout.h"
#include "error/error.h"

namespace darvane::elements {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Host& host);

    // The run fails before the component is mounted, with this error.
    void fail_at_startup(std::string error);
    // The run fails right after the update of the first message that `matches`.
    void fail_after(std::function<bool(const std::any&)> matches, std::string error);
    template <typename Msg, typename Predicate>
    void fail_after_message(Predicate matches, std::string error)
    {
        fail_after(
            [matches](const std::any& message) {
                const Msg* typed = std::any_cast<Msg>(&message);
                return typed != nullptr && matches(*typed);
            },
            std::move(error));
    }

    // Mounts the component and renders its first view; the startup failure, if asked for.
    Result<void> start();

    // Hands the component every queued message, waiting for more, until `done` holds, the run
    // has ended or `limit` has passed; whether `done` holds.
    bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit);

    // Presses the first button labelled `label` in the current view: its message goes to
    // update on this thread, as a click does. False when there is no such button.
    bool press(std::string_view label);

    // Runs until the window has closed or the run has failed, at most `limit`; the layer's error.
    Result<void> run(std::chrono::milliseconds limit);

    const Element& tree() const { return tree_; }
    std::string outline(bool bounds = false) const;
    bool closed() const { return session_.close_requested(); }
    const std::optional<std::string>& failure() const { return session_.failure(); }
    Context& context() { return session_; }

private:
    void deliver(std::any message);
    void render();
    Result<void> result() const;

    Session session_;
    PlainMetrics metrics_;
    Element tree_;
    std::optional<std::string> startup_failure_;
    std::function<bool(const std::any&)> fail_matches_;
    std::string fail_error_;
    bool started_ = false;
};

}  // namespace darvane::elements
