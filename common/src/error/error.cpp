#include "error/error.h"

namespace darvane {

Error::Error(std::string cause, std::optional<std::uint32_t> system_code)
    : chain_{std::move(cause)}, system_code_(system_code)
{
}

Error::Error(const ErrorKind& kind, std::string cause) : chain_{std::move(cause)}, kind_(&kind) {}

Error& Error::context(std::string message) &
{
    chain_.push_back(std::move(message));
    return *this;
}

Error&& Error::context(std::string message) &&
{
    chain_.push_back(std::move(message));
    return std::move(*this);
}

std::string Error::text() const
{
    std::string out;
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        if (it != chain_.rbegin()) out += ": ";
        out += *it;
    }
    return out;
}

std::vector<std::string> Error::messages() const
{
    return {chain_.rbegin(), chain_.rend()};
}

}  // namespace darvane
