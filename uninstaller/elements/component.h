// A component in the manner of the Elm architecture: its state is one record, its messages
// one type, `update` is the only place that changes the state and `view` a pure function of
// it. Work on other threads reaches the component only as a message through its dispatcher.
//
//   struct Counter {
//       struct State { int count = 0; };
//       enum class Msg { add };
//       static State mount(Context&);
//       static void update(State&, Msg, Context&);
//       static Element view(const State&);
//   };
#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "elements/dispatcher.h"
#include "elements/element.h"

namespace darvane::elements {

// What a component may ask of the runner that hosts it (UI thread only).
class Context {
public:
    virtual ~Context() = default;
    // Closes the window once the current update has returned.
    virtual void close_window() = 0;
    // Ends the run with a layer error once the current update has returned.
    virtual void fail(std::string error) = 0;
    virtual std::shared_ptr<Dispatcher> dispatcher() = 0;
    // The runner's own top-level window (an HWND on Windows), or null where it has none.
    virtual void* native_window() const { return nullptr; }

    template <typename Msg>
    Sender<Msg> sender()
    {
        return Sender<Msg>(dispatcher());
    }
};

template <typename C>
concept Component = requires(typename C::State& state, const typename C::State& shown, typename C::Msg message,
                             Context& context) {
    { C::mount(context) } -> std::same_as<typename C::State>;
    C::update(state, std::move(message), context);
    { C::view(shown) } -> std::same_as<Element>;
};

// A component as the runners see it: messages of any type, one state held here.
class Host {
public:
    virtual ~Host() = default;
    virtual void mount(Context& context) = 0;
    virtual void update(std::any message, Context& context) = 0;
    virtual Element view() const = 0;
};

template <Component C>
class ComponentHost final : public Host {
public:
    void mount(Context& context) override { state_.emplace(C::mount(context)); }
    void update(std::any message, Context& context) override
    {
        // A message of another type than the component's is nobody's: it is dropped.
        if (auto* typed = std::any_cast<typename C::Msg>(&message)) C::update(*state_, std::move(*typed), context);
    }
    Element view() const override { return C::view(*state_); }

    bool mounted() const { return state_.has_value(); }
    const typename C::State& state() const { return *state_; }

private:
    std::optional<typename C::State> state_;
};

// The run of one component that both runners share: mount, then one update per message, each
// followed by a new view; a close or a failure asked for during an update ends the run.
class Session : public Context {
public:
    explicit Session(Host& host) : host_(host), dispatcher_(std::make_shared<Dispatcher>()) {}
    ~Session() override { dispatcher_->close(); }

    void close_window() override { close_requested_ = true; }
    void fail(std::string error) override
    {
        if (!failure_) failure_ = std::move(error);
    }
    std::shared_ptr<Dispatcher> dispatcher() override { return dispatcher_; }
    void* native_window() const override { return native_window_; }
    void set_native_window(void* window) { native_window_ = window; }

    void mount() { host_.mount(*this); }
    void deliver(std::any message) { host_.update(std::move(message), *this); }
    Element view() const { return host_.view(); }

    bool close_requested() const { return close_requested_; }
    const std::optional<std::string>& failure() const { return failure_; }
    bool ended() const { return close_requested_ || failure_.has_value(); }

private:
    Host& host_;
    std::shared_ptr<Dispatcher> dispatcher_;
    bool close_requested_ = false;
    std::optional<std::string> failure_;
    void* native_window_ = nullptr;
};

}  // namespace darvane::elements
