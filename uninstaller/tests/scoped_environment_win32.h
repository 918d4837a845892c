// Environment variables of the test process set for a while: the programs a test starts inherit
// them, and each goes back to its earlier value (or away) when the scope ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace darvane::testing_tools {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ~ScopedEnvironment()
    {
        for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
            SetEnvironmentVariableW(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
    }

    void set(const std::wstring& name, const std::wstring& value)
    {
        earlier_.emplace_back(name, value_of(name));
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }

private:
    static std::optional<std::wstring> value_of(const std::wstring& name)
    {
        const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
        if (size == 0) return std::nullopt;
        std::wstring value(size, L'\0');
        value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
        return value;
    }

    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> earlier_;
};

}  // namespace darvane::testing_tools
