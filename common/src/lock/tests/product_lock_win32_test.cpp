/*
 * Exercises the lock with real mutexes, within one process and across two. The tests rely on
 * handle lifetime: a lock lasts as long as some handle to its mutex is open, so scopes and
 * temporaries decide when it is free again. For the cross-process case the program starts itself
 * with a filter that runs only the holder test, passes the path in an environment variable, and
 * uses two named events to learn when the lock is held and to have it released.
 */
#include "lock/product_lock_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "error/system_error_win32.h"
#include "log/logger.h"

namespace darvane {
namespace {

// Every test locks a path of its own: all Wine tests share one wineserver, so mutex names
// are seen across the test programs that run at the same time.
std::filesystem::path unique_path(const std::string& what)
{
    // The process id keeps two runs of this program apart; the word given by the test keeps its
    // paths apart within one run.
    return "C:\\Lock Test\\" + what + "-" + std::to_string(GetCurrentProcessId());
}

// The log lines this program writes, for the warning of a failed creation.
class captured_lines : public log_sink {
public:
    void append(std::string_view line) override { lines->emplace_back(line); }
    // Shared, because the sink itself is handed over to the logger and the test still needs to
    // read the lines afterwards.
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

std::shared_ptr<std::vector<std::string>> capture_log()
{
    // The static initialiser installs the logger on the first call only; later calls return the
    // same vector.
    static const std::shared_ptr<std::vector<std::string>> lines = [] {
        auto sink = std::make_unique<captured_lines>();
        auto captured = sink->lines;
        install_logger("C:\\lock-test.log", std::move(sink));
        return captured;
    }();
    return lines;
}

TEST(AcquireProductLock, SecondCallIsRefusedUntilTheFirstEnds)
{
    const auto path = unique_path("twice");
    {
        // Lives until the end of this inner block, which is what frees the lock for the last
        // check.
        std::optional<ProductLock> first = acquire_product_lock(LockNamespace::global, "Uninstall", path);
        ASSERT_TRUE(first.has_value());
        EXPECT_NE(first->handle(), nullptr);
        // The refused call must also close the handle it got, or the final acquire after the block
        // would find the mutex still there.
        EXPECT_FALSE(acquire_product_lock(LockNamespace::global, "Uninstall", path).has_value());
        // The same installation spelled otherwise is the same lock.
        const std::string other_spelling = path.string() + "\\";
        EXPECT_FALSE(acquire_product_lock(LockNamespace::global, "Uninstall", other_spelling).has_value());
    }
    // The last handle closed, the mutex is gone.
    EXPECT_TRUE(acquire_product_lock(LockNamespace::global, "Uninstall", path).has_value());
}

TEST(AcquireProductLock, OtherPathsScopesAndNamespacesAreOtherLocks)
{
    const auto path = unique_path("apart");
    const std::optional<ProductLock> held = acquire_product_lock(LockNamespace::global, "Uninstall", path);
    ASSERT_TRUE(held.has_value());
    // Each lock made in these checks is a temporary and is released at the end of its statement;
    // only held stays.
    EXPECT_TRUE(acquire_product_lock(LockNamespace::global, "Uninstall", path.string() + "2").has_value());
    EXPECT_TRUE(acquire_product_lock(LockNamespace::global, "Install", path).has_value());
    EXPECT_TRUE(acquire_product_lock(LockNamespace::local, "Uninstall", path).has_value());
}

TEST(TryProductLock, KeepsAHandleEitherWayAndStillBlocksAcquire)
{
    const auto path = unique_path("try");
    const std::optional<ProductLock> first = try_product_lock(LockNamespace::global, "Uninstall", path);
    // The mutex exists by now, and a second handle to it is still returned.
    const std::optional<ProductLock> second = try_product_lock(LockNamespace::global, "Uninstall", path);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(first->handle(), second->handle());
    EXPECT_FALSE(acquire_product_lock(LockNamespace::global, "Uninstall", path).has_value());
}

TEST(AcquireProductLock, CreationFailureIsNotAcquiredAndLogsTheScope)
{
    const auto lines = capture_log();
    const auto path = unique_path("taken-by-an-event");
    // An object of another type under the lock's name: CreateMutexW fails.
    const std::wstring name = to_wide(lock_name(LockNamespace::local, "Uninstall", path));
    // Events and mutexes share one set of names, so this event occupies the name and no mutex can
    // be created under it.
    const unique_handle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    ASSERT_TRUE(event.valid());

    // Drops what was logged earlier, so that the count below covers this one call.
    lines->clear();
    EXPECT_FALSE(acquire_product_lock(LockNamespace::local, "Uninstall", path).has_value());
    ASSERT_EQ(lines->size(), 1u);
    // CreateMutexW reports ERROR_INVALID_HANDLE when the name belongs to an object of another
    // type.
    const std::string expected = "WARN  lock Uninstall unavailable: " + system_error_text(ERROR_INVALID_HANDLE) + "\n";
    // Compares only the end of the line, whatever stands before the level. The min keeps the start
    // position from wrapping below zero when the line is shorter than the expected text.
    EXPECT_EQ(lines->front().substr(lines->front().size() - std::min(lines->front().size(), expected.size())), expected)
        << lines->front();

    lines->clear();
    EXPECT_FALSE(try_product_lock(LockNamespace::local, "Uninstall", path).has_value());
    // Unlike acquire_product_lock, the try variant fails without a warning.
    EXPECT_TRUE(lines->empty());
}

// ---- another process holding the lock ----

constexpr wchar_t holder_path_variable[] = L"DARVANE_TEST_LOCK_HOLDER_PATH";
constexpr DWORD holder_start_timeout_ms = 30'000;
// Bounds two waits: the child's for the release event and the parent's for the child to exit.
constexpr DWORD holder_release_timeout_ms = 30'000;

// Derives the event names from the path, so the child can compute them from the one variable it is
// given. The "test-" scope keeps them apart from the names of the locks under test.
std::wstring event_name(const std::wstring& path, const wchar_t* what)
{
    return to_wide(lock_name(LockNamespace::local, "test-" + from_wide(what), from_wide(path)));
}

// Runs only in the child started by the test below: holds the lock until told to let go.
TEST(ProductLockHolder, HoldsTheLockUntilReleased)
{
    wchar_t path[MAX_PATH] = {};
    // In an ordinary run the variable is unset, the call returns 0 and the test is skipped.
    if (GetEnvironmentVariableW(holder_path_variable, path, MAX_PATH) == 0) GTEST_SKIP() << "not the holder";
    const std::optional<ProductLock> held = try_product_lock(LockNamespace::global, "Uninstall", from_wide(path));
    ASSERT_TRUE(held.has_value());
    // Only opens the events, which the parent created beforehand. Each handle asks for just the
    // right it needs: setting for ready, waiting for release.
    const unique_handle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name(path, L"ready").c_str()));
    const unique_handle release(OpenEventW(SYNCHRONIZE, FALSE, event_name(path, L"release").c_str()));
    ASSERT_TRUE(ready.valid() && release.valid());
    // Signalled only once the lock is held, because the parent tests for refusal as soon as it
    // sees this.
    SetEvent(ready.get());
    EXPECT_EQ(WaitForSingleObject(release.get(), holder_release_timeout_ms), WAIT_OBJECT_0);
}

TEST(AcquireProductLock, RefusedWhileAnotherProcessHoldsTryLock)
{
    const std::wstring path = to_wide(unique_path("other-process").string());
    // Manual-reset and initially unset, so a signal sent before the other side starts to wait is
    // not lost. Both must exist before the child starts, as it does not create them.
    const unique_handle ready(CreateEventW(nullptr, TRUE, FALSE, event_name(path, L"ready").c_str()));
    const unique_handle release(CreateEventW(nullptr, TRUE, FALSE, event_name(path, L"release").c_str()));
    ASSERT_TRUE(ready.valid() && release.valid());

    wchar_t exe[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
    // Held in a string of its own because CreateProcessW may write to the command line buffer. The
    // quotes keep a program path with spaces in one piece.
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=ProductLockHolder.*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The child inherits this process's environment, so the variable is set just for the start and
    // cleared straight after; otherwise the holder test could also run in this process.
    SetEnvironmentVariableW(holder_path_variable, path.c_str());
    const BOOL started = CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
    SetEnvironmentVariableW(holder_path_variable, nullptr);
    ASSERT_TRUE(started) << from_wide(exe) << ": " << system_error_text(GetLastError());
    // Kept to wait for the child and read its exit code; the thread handle is not needed and is
    // closed at once.
    const unique_handle child(process.hProcess);
    CloseHandle(process.hThread);

    ASSERT_EQ(WaitForSingleObject(ready.get(), holder_start_timeout_ms), WAIT_OBJECT_0);
    EXPECT_FALSE(acquire_product_lock(LockNamespace::global, "Uninstall", from_wide(path)).has_value());
    SetEvent(release.get());
    // Waits for the process to end and not merely for the signal: its handle to the mutex is
    // certain to be closed only then, and the last acquire depends on that.
    ASSERT_EQ(WaitForSingleObject(child.get(), holder_release_timeout_ms), WAIT_OBJECT_0);
    DWORD exit_code = 1;
    GetExitCodeProcess(child.get(), &exit_code);
    // The child is a test program too, so 0 means that its own checks passed.
    EXPECT_EQ(exit_code, 0u);
    EXPECT_TRUE(acquire_product_lock(LockNamespace::global, "Uninstall", from_wide(path)).has_value());
}

}  // namespace
}  // namespace darvane
