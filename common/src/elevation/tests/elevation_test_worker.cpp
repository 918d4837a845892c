// A stand-in for the elevated copy in the tests of the worker pipe:
//   --elevated-worker <pipe> --lang <lang>   opens the client end as the copy does, writes
//                                            "connected <lang>" and a line feed, and ends
//   --exit <code>                            ends at once with <code>, connecting to nothing
//   --wait                                   ends when its standard input is closed
#include <windows.h>

#include <cstdio>
#include <string>

#include "elevation/elevation_win32.h"
#include "error/system_error_win32.h"

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"--exit" && argc == 3) return std::stoi(argv[2]);
    if (mode == L"--wait") {
        char byte = 0;
        DWORD read = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
        }
        return 0;
    }
    if (mode == L"--elevated-worker" && argc == 5 && std::wstring(argv[3]) == L"--lang") {
        darvane::Result<darvane::unique_file_handle> pipe = darvane::connect_worker_pipe(darvane::from_wide(argv[2]));
        if (!pipe) {
            std::fprintf(stderr, "elevated-worker error: %s\n", pipe.error().text().c_str());
            return 1;
        }
        const std::string line = "connected " + darvane::from_wide(argv[4]) + "\n";
        DWORD written = 0;
        if (!WriteFile(pipe->get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) return 2;
        return 0;
    }
    return 100;
}
