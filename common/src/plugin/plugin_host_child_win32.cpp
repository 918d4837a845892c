#include "plugin/plugin_host_child_win32.h"

#include <mutex>
#include <optional>
#include <string>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "error/utf.h"
#include "log/log_file_win32.h"
#include "plugin/plugin_entry.h"
#include "state/plugin_context.h"

namespace darvane {
namespace {

// The child's process-wide slots, each behind its own lock: a plug-in may call back from any of
// its threads.
struct locked_file {
    std::mutex lock;
    unique_file_handle file;
};
locked_file log_slot;
locked_file progress_slot;

struct {
    std::mutex lock;
    std::optional<std::string> descriptor;
} pages_slot;

using abi_version_function = std::uint32_t (*)();
using entry_function = std::int32_t (*)(const PluginHostTable*);

// A text from the plug-in: null is empty; up to the first NUL, unpaired surrogates replaced.
std::string from_plugin(const wchar_t* text)
{
    return text == nullptr ? std::string() : from_wide(text);
}

void plugin_log(std::string_view level, std::string_view message)
{
    const std::string line = plugin_log_line(level, message);
    std::lock_guard guard(log_slot.lock);
    if (!log_slot.file) return;
    DWORD written = 0;
    WriteFile(log_slot.file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void log_callback(const wchar_t* level, const wchar_t* message)
{
    plugin_log(from_plugin(level), from_plugin(message));
}

void emit_pages_callback(const wchar_t* descriptor)
{
    std::string text = from_plugin(descriptor);
    std::lock_guard guard(pages_slot.lock);
    if (pages_slot.descriptor) plugin_log("WARN", "emit_pages called more than once; first descriptor dropped");
    pages_slot.descriptor = std::move(text);
}

void progress_callback(std::uint32_t percent)
{
    const std::uint32_t value = std::min<std::uint32_t>(percent, 100);
    const std::uint8_t bytes[4]{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    std::lock_guard guard(progress_slot.lock);
    if (!progress_slot.file) return;
    DWORD written = 0;
    WriteFile(progress_slot.file.get(), bytes, sizeof bytes, &written, nullptr);
}

// All of standard input, or nothing when it cannot be read.
std::optional<std::string> read_standard_input()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(input, buffer, sizeof buffer, &read, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer closed its end
            return std::nullopt;
        }
        if (read == 0) break;
        text.append(buffer, read);
    }
    return text;
}

unique_file_handle open_pipe_for_writing(std::string_view name)
{
    if (name.empty()) return {};
    return unique_file_handle(
        CreateFileW(to_wide(name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The UTF-16 copies of the context that the table points into, alive until the entry returns.
struct table_texts {
    std::wstring install_dir, data_dir, product, product_id, version, exe, inputs_json, lang, features_json;

    explicit table_texts(const PluginContext& context)
        : install_dir(to_wide(context.install_dir)), data_dir(to_wide(context.data_dir)),
          product(to_wide(context.product)), product_id(to_wide(context.product_id)),
          version(to_wide(context.version)), exe(to_wide(context.exe)), inputs_json(to_wide(context.inputs_json)),
          lang(to_wide(context.lang)), features_json(to_wide(context.features_json))
    {
    }

    PluginHostTable table(bool progress_open) const
    {
        return PluginHostTable{
            plugin_host_table_version,
            install_dir.c_str(),
            data_dir.c_str(),
            product.c_str(),
            product_id.c_str(),
            version.c_str(),
            exe.c_str(),
            &log_callback,
            inputs_json.empty() ? nullptr : inputs_json.c_str(),
            &emit_pages_callback,
            progress_open ? &progress_callback : nullptr,
            lang.c_str(),
            features_json.empty() ? nullptr : features_json.c_str(),
        };
    }
};

// Loads the DLL, checks its interface version and calls the entry; the DLL is unloaded before
// this returns.
std::uint32_t call_plugin_entry(std::string_view dll_path, std::string_view entry, const PluginContext& context,
                                bool progress_open)
{
    const HMODULE module = LoadLibraryW(to_wide(dll_path).c_str());
    if (module == nullptr) {
        plugin_log("ERROR", "LoadLibrary failed");
        return plugin_exit_load_failed;
    }
    std::uint32_t code = 0;
    [&] {
        const auto abi_version = reinterpret_cast<abi_version_function>(
            reinterpret_cast<void*>(GetProcAddress(module, "darvane_abi_version")));
        if (abi_version == nullptr) {
            plugin_log("ERROR", "plugin missing darvane_abi_version");
            code = plugin_exit_no_abi_version;
            return;
        }
        if (const std::uint32_t version = abi_version(); version != plugin_abi_version) {
            plugin_log("ERROR", "ABI mismatch: plugin " + std::to_string(version) + ", host " +
                                    std::to_string(plugin_abi_version));
            code = plugin_exit_abi_mismatch;
            return;
        }
        const plugin_entry_export chosen = entry_export(entry);
        const auto function = reinterpret_cast<entry_function>(
            reinterpret_cast<void*>(GetProcAddress(module, std::string(chosen.export_name).c_str())));
        if (function == nullptr) {
            if (chosen.missing_code == 0)
                plugin_log("INFO", "plugin has no darvane_features - no feature selection");
            else
                plugin_log("ERROR", "plugin missing darvane_" + std::string(entry));
            code = chosen.missing_code;
            return;
        }
        const table_texts texts(context);
        const PluginHostTable table = texts.table(progress_open);
        code = static_cast<std::uint32_t>(function(&table));
    }();
    FreeLibrary(module);
    return code;
}

}  // namespace

std::uint32_t run_plugin_host(std::string_view dll_path, std::string_view entry, std::string_view pages_pipe,
                              std::string_view progress_pipe)
{
    const std::optional<std::string> input = read_standard_input();
    if (!input || !is_valid_utf8(*input)) return plugin_exit_unreadable_input;
    const Result<PluginContext> context = parse_plugin_context(*input);
    if (!context) return plugin_exit_invalid_context;

    {
        std::lock_guard guard(log_slot.lock);
        if (!context->log_path.empty()) log_slot.file = open_log_for_append(utf8_to_path(context->log_path));
    }
    {
        std::lock_guard guard(pages_slot.lock);
        pages_slot.descriptor.reset();
    }
    unique_file_handle pages = open_pipe_for_writing(pages_pipe);
    bool progress_open = false;
    {
        std::lock_guard guard(progress_slot.lock);
        progress_slot.file = open_pipe_for_writing(progress_pipe);
        progress_open = progress_slot.file.valid();
    }

    const std::uint32_t code = call_plugin_entry(dll_path, entry, *context, progress_open);

    if (pages) {
        std::optional<std::string> descriptor;
        {
            std::lock_guard guard(pages_slot.lock);
            descriptor = std::exchange(pages_slot.descriptor, std::nullopt);
        }
        if (descriptor && !descriptor->empty()) {
            DWORD written = 0;
            WriteFile(pages.get(), descriptor->data(), static_cast<DWORD>(descriptor->size()), &written, nullptr);
        }
        pages.reset();
    }
    {
        std::lock_guard guard(progress_slot.lock);
        progress_slot.file.reset();
    }
    {
        std::lock_guard guard(log_slot.lock);
        log_slot.file.reset();
    }
    return code;
}

}  // namespace darvane
