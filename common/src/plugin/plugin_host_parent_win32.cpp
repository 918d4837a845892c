#include "plugin/plugin_host_parent_win32.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "error/system_error_win32.h"
#include "error/unique_handle_win32.h"
#include "error/utf.h"
#include "log/logger.h"
#include "plugin/plugin_context_json.h"
#include "process/child_process_win32.h"
#include "removal/path_util.h"
#include "removal/resolved_folder_win32.h"

namespace darvane {
namespace {

constexpr DWORD progress_pipe_in_buffer = 256;
// While the reader thread has not ended, the parent cancels its pending call again this often.
constexpr std::chrono::milliseconds reader_cancel_interval{10};

std::atomic<std::uint32_t> pipe_counter{0};

// The DLL, open for reading and shared for reading only: nobody can write, replace, rename or
// delete it while the handle lives.
struct checked_dll {
    unique_file_handle file;
    std::filesystem::path load_path;  // the file's own path, with every link resolved
};

Result<std::string> read_whole_file(HANDLE file)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return last_system_error();
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr)) return last_system_error();
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

// The path that the open handle stands for, links resolved, without the "\\?\" prefix where
// a plain path says the same. The child loads this path: no link on the way can be pointed
// elsewhere, and no folder on it can be renamed while the DLL is open.
Result<std::filesystem::path> final_path(HANDLE file)
{
    Result<std::filesystem::path> resolved = final_path_of(file);
    if (!resolved) return resolved;
    return plain_form(*resolved);
}

Result<checked_dll> open_dll(const std::filesystem::path& dll_path, std::string& bytes)
{
    unique_file_handle file(CreateFileW(dll_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return last_system_error();
    Result<std::string> read = read_whole_file(file.get());
    if (!read) return std::move(read).error();
    bytes = std::move(read).value();
    Result<std::filesystem::path> path = final_path(file.get());
    if (!path) return std::move(path).error();
    return checked_dll{std::move(file), std::move(path).value()};
}

// The parent's end of the progress pipe: waits for the child, then passes on every complete
// 4-byte value; ends at the first failed or short read (child gone, or cancelled).
void read_progress_pipe(HANDLE pipe, const plugin_progress_callback& callback)
{
    ConnectNamedPipe(pipe, nullptr);
    for (;;) {
        std::uint8_t bytes[4];
        DWORD read = 0;
        if (!ReadFile(pipe, bytes, sizeof bytes, &read, nullptr) || read < sizeof bytes) return;
        callback(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                 static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    }
}

// The progress pipe and its reader thread, from creation to the join.
class progress_reader {
public:
    static Result<std::unique_ptr<progress_reader>> create()
    {
        auto reader = std::unique_ptr<progress_reader>(new progress_reader);
        reader->name_ = plugin_pipe_name("progress", GetCurrentProcessId(), pipe_counter.fetch_add(1));
        // The first instance, so that no other process can have made this pipe before us.
        reader->pipe_.reset(
            CreateNamedPipeW(to_wide(reader->name_).c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                             PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                             progress_pipe_in_buffer, 0, nullptr));
        if (!reader->pipe_) return last_system_error().context("create progress pipe failed");
        return reader;
    }

    const std::string& name() const { return name_; }

    void start(const plugin_progress_callback& callback)
    {
        try {
            thread_ = std::thread([this, callback] {
                read_progress_pipe(pipe_.get(), callback);
                finished_.store(true);
            });
        } catch (const std::system_error& error) {
            // Without a reader the child could fill the pipe and block: it gets no pipe at all.
            log_warn(std::string("plugin host: progress reader not started: ") + error.what());
            pipe_.reset();
        }
    }

    // Cancels the reader's pending connect or read and joins it. The cancel is repeated until
    // the thread has ended, because the thread may not have reached its call yet; a connection
    // of our own ends a connect that is still waiting for a child that is gone.
    void stop()
    {
        if (!thread_.joinable()) return;
        bool connected_once = false;
        while (!finished_.load()) {
            CancelIoEx(pipe_.get(), nullptr);
            std::this_thread::sleep_for(reader_cancel_interval);
            if (!finished_.load() && !connected_once) {
                unique_file_handle self(
                    CreateFileW(to_wide(name_).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                connected_once = self.valid();
            }
        }
        thread_.join();
    }

    ~progress_reader() { stop(); }

private:
    progress_reader() = default;

    std::string name_;
    unique_file_handle pipe_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
};

std::uint32_t whole_seconds(std::chrono::milliseconds limit)
{
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
}

}  // namespace

Result<void> run_plugins(const std::filesystem::path& host_exe, const PluginContext& context,
                         const std::vector<PluginRun>& runs, std::string_view entry, bool fail_on_required,
                         std::chrono::milliseconds time_limit)
{
    for (const PluginRun& run : runs) {
        PluginContext own = context;
        own.inputs_json = run.inputs_json;
        Result<std::string> json = plugin_context_to_json(own);
        if (!json) return std::move(json).error();
        Result<void> result = run_plugin_in_host(host_exe, run, *json, entry, fail_on_required, {}, time_limit);
        if (!result) return result;
    }
    return {};
}

Result<void> run_plugin_in_host(const std::filesystem::path& host_exe, const PluginRun& run,
                                std::string_view context_json, std::string_view entry, bool fail_on_required,
                                const plugin_progress_callback& progress, std::chrono::milliseconds time_limit)
{
    const std::string dll_text = path_to_utf8(run.dll_path);
    std::string bytes;
    Result<checked_dll> dll = open_dll(run.dll_path, bytes);
    if (!dll) return std::move(dll).error().context("read plugin dll " + dll_text);
    const bool digest_matches = blake3_hex(bytes) == run.entry.blake3;
    bytes = std::string();
    if (!digest_matches)
        return fail_or_continue(fail_on_required, run,
                                "plugin '" + run.entry.name + "' hash mismatch - refusing to load");

    log_info("plugin '" + run.entry.name + "': " + std::string(entry));

    std::unique_ptr<progress_reader> reader;
    if (progress) {
        Result<std::unique_ptr<progress_reader>> created = progress_reader::create();
        if (!created) return std::move(created).error();
        reader = std::move(created).value();
    }

    std::vector<std::string> arguments{"--run-plugin", path_to_utf8(dll->load_path), std::string(entry)};
    if (reader) {
        arguments.emplace_back();  // no pages pipe
        arguments.push_back(reader->name());
    }
    Result<child_process> child = child_process::start(host_exe, arguments, context_json.size());
    if (!child) return std::move(child).error().context("spawn plugin host for " + dll_text);

    if (Result<void> written = child->write_input_and_close(context_json); !written)
        log_warn("plugin host: stdin write failed: " + written.error().text());

    if (reader) reader->start(progress);

    const auto started = std::chrono::steady_clock::now();
    bool timed_out = false;
    std::optional<Error> query_error;
    std::uint32_t exit_code = 0;
    for (;;) {
        Result<std::optional<std::uint32_t>> status = child->exit_code();
        if (!status) {
            query_error = std::move(status).error();
            break;
        }
        if (status->has_value()) {
            exit_code = **status;
            break;
        }
        if (std::chrono::steady_clock::now() - started > time_limit) {
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(plugin_poll_interval);
    }

    // A child that is not known to have ended is stopped: nothing would wait for it any more,
    // and the DLL is released below only once it has gone.
    if (timed_out || query_error) child->terminate_and_wait();
    if (reader) reader->stop();
    reader.reset();
    dll->file.reset();

    if (query_error) return std::move(*query_error);
    if (timed_out) return Error("plugin timed out after " + std::to_string(whole_seconds(time_limit)) + "s");
    if (exit_code == 0) return {};
    return fail_or_continue(fail_on_required, run,
                            "plugin '" + run.entry.name + "' " + std::string(entry) + " returned failure");
}

}  // namespace darvane
