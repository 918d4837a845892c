// Holds the test prefix's desktop for the whole test run: desktop_keeper.exe READY_FILE
//
// Wine closes the desktop, and its Explorer with it, one second after the last program that uses
// it has ended; the next program that makes a window then starts a new Explorer, which takes that
// program's environment and standard error. A test's settings would so reach every program that
// Explorer starts later, and ctest would wait for that test's output until Explorer ends. This
// program, started by the prefix's set-up with a plain environment and its output going nowhere,
// uses the desktop until the prefix's server is stopped. It writes READY_FILE once it has the
// desktop; a second keeper of the same prefix only writes the file and ends.
#include <windows.h>

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr || count != 2) return 2;

    // Open for the life of the process: a second keeper finds the name taken.
    HANDLE single = CreateMutexW(nullptr, FALSE, L"Global\\darvane-test-desktop-keeper");
    const bool first = single != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
    // Starts the desktop and its Explorer when they are not running.
    GetDesktopWindow();
    HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LocalFree(argv);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    if (first) Sleep(INFINITE);
    return 0;
}
