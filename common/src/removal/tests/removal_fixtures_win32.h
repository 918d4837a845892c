#pragma once
// Fixtures of the removal tests under Wine: a scratch folder in the temporary folder, a registry
// key of the test's own under HKCU\Software, and the lines the code under test logged.

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "log/logger.h"

namespace darvane::testing_support {

// A name no other test program running at the same time uses.
inline std::string unique_name(std::string_view stem)
{
    static std::atomic<int> counter{0};
    return std::string(stem) + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

// A fresh folder in the temporary folder, removed with everything in it at the end.
class scratch_folder {
public:
    scratch_folder()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::filesystem::path(temp) / to_wide(unique_name("darvane-removal"));
        std::filesystem::create_directories(path_);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder()
    {
        std::error_code ignored;
        for (std::filesystem::recursive_directory_iterator entry(path_, ignored), end; !ignored && entry != end;
             entry.increment(ignored)) {
            SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

    // Creates the folder `relative` with its parents; returns its path.
    std::filesystem::path folder(const std::filesystem::path& relative) const
    {
        std::filesystem::create_directories(path_ / relative);
        return path_ / relative;
    }

    // Creates the file `relative` (and its folder) holding `content`; returns its path.
    std::filesystem::path file(const std::filesystem::path& relative, std::string_view content = "x") const
    {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << content;
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

// A key of the test's own, HKCU\Software\<unique name> unless named, deleted with all below it
// at the end.
class test_registry_key {
public:
    test_registry_key() : path_("Software\\" + unique_name("DarvaneRemovalTest")) {}
    explicit test_registry_key(std::string path, HKEY root = HKEY_CURRENT_USER) : path_(std::move(path)), root_(root) {}
    test_registry_key(const test_registry_key&) = delete;
    test_registry_key& operator=(const test_registry_key&) = delete;
    ~test_registry_key() { RegDeleteTreeW(root_, to_wide(path_).c_str()); }

    const std::string& path() const { return path_; }

private:
    std::string path_;
    HKEY root_ = HKEY_CURRENT_USER;
};

// Writes value `name` of `key` (creating the key) with exactly `bytes`.
inline void write_value(const std::string& key, const std::string& name, DWORD type,
                        const std::vector<std::uint8_t>& bytes, HKEY root = HKEY_CURRENT_USER)
{
    HKEY handle = nullptr;
    RegCreateKeyExW(root, to_wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    RegSetValueExW(handle, to_wide(name).c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(handle);
}

inline void write_string_value(const std::string& key, const std::string& name, const std::string& text,
                               HKEY root = HKEY_CURRENT_USER)
{
    const std::wstring wide = to_wide(text);
    const auto* data = reinterpret_cast<const std::uint8_t*>(wide.c_str());
    write_value(key, name, REG_SZ, std::vector<std::uint8_t>(data, data + (wide.size() + 1) * sizeof(wchar_t)), root);
}

inline void create_key(const std::string& key, HKEY root = HKEY_CURRENT_USER)
{
    HKEY handle = nullptr;
    RegCreateKeyExW(root, to_wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    RegCloseKey(handle);
}

inline bool key_exists(const std::string& key, HKEY root = HKEY_CURRENT_USER)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, to_wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

inline bool value_exists(const std::string& key, const std::string& name)
{
    return RegGetValueW(HKEY_CURRENT_USER, to_wide(key).c_str(), to_wide(name).c_str(), RRF_RT_ANY, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

// The lines this test program logged, without their time stamps ("INFO  message").
class captured_log {
public:
    // Installs the capture as the process's log; call before anything logs.
    static captured_log& instance()
    {
        static captured_log log;
        return log;
    }

    std::vector<std::string> take()
    {
        std::lock_guard guard(shared_->lock);
        return std::exchange(shared_->lines, {});
    }

private:
    struct shared_lines {
        std::mutex lock;
        std::vector<std::string> lines;
    };

    class sink : public log_sink {
    public:
        explicit sink(std::shared_ptr<shared_lines> shared) : shared_(std::move(shared)) {}
        void append(std::string_view line) override
        {
            // "2026-01-31T23:59:58.007Z " is 25 characters; the line feed goes too.
            std::string text(line.substr(25));
            if (!text.empty() && text.back() == '\n') text.pop_back();
            std::lock_guard guard(shared_->lock);
            shared_->lines.push_back(std::move(text));
        }

    private:
        std::shared_ptr<shared_lines> shared_;
    };

    captured_log() : shared_(std::make_shared<shared_lines>())
    {
        install_logger("captured.log", std::make_unique<sink>(shared_));
    }

    std::shared_ptr<shared_lines> shared_;
};

}  // namespace darvane::testing_support
