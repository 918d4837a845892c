// The one error type of the framework: an error is a value that carries a chain of messages,
// the cause first and then one context message per layer that passed it on ("read {}",
// "parse {}"). It is always written whole, outermost context first, each message followed by
// ": " and the next:  read C:\data\installer_info.json: File not found. (2)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace darvane {

// A sort of failure that a caller acts on by its sort rather than by its text. Each sort is one
// object with static storage, compared by address; its name is the error's debug form.
struct ErrorKind {
    std::string_view name;
};

class Error {
public:
    explicit Error(std::string cause, std::optional<std::uint32_t> system_code = std::nullopt);
    // An error of one sort; the sort stays with it through every context added.
    Error(const ErrorKind& kind, std::string cause);

    // Adds one outer context message.
    Error& context(std::string message) &;
    Error&& context(std::string message) &&;

    // The whole chain: outermost context first, each message followed by ": ".
    std::string text() const;
    // The messages, outermost first; the last one is the cause.
    std::vector<std::string> messages() const;
    const std::string& cause() const { return chain_.front(); }
    // The operating system's error code of the cause, when it came from a system call.
    std::optional<std::uint32_t> system_code() const { return system_code_; }
    // The sort it was made with, if any.
    const ErrorKind* kind() const { return kind_; }
    bool is(const ErrorKind& kind) const { return kind_ == &kind; }

private:
    std::vector<std::string> chain_;  // cause first, outermost context last
    std::optional<std::uint32_t> system_code_;
    const ErrorKind* kind_ = nullptr;
};

// A function's value or the error that prevented it.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    Error& error() & { return std::get<1>(state_); }
    const Error& error() const& { return std::get<1>(state_); }
    Error&& error() && { return std::get<1>(std::move(state_)); }

    // Adds a context message to the error, if there is one.
    Result&& context(std::string message) &&
    {
        if (!ok()) error().context(std::move(message));
        return std::move(*this);
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    Error& error() & { return *error_; }
    const Error& error() const& { return *error_; }
    Error&& error() && { return std::move(*error_); }

    Result&& context(std::string message) &&
    {
        if (error_) error_->context(std::move(message));
        return std::move(*this);
    }

private:
    std::optional<Error> error_;
};

}  // namespace darvane
