// A plug-in DLL for the plug-in host's tests, built in variants (see common/CMakeLists.txt):
// TEST_PLUGIN_ABI is the version it reports (none: no darvane_abi_version export),
// TEST_PLUGIN_UP_ONLY leaves out every entry but darvane_up, TEST_PLUGIN_NO_UP only darvane_up.
// What an entry does is read from the context's inputs_json, words separated by blanks (from the
// variable DARVANE_TEST_PLUGIN_COMMANDS when the inputs slot is null):
//   log:LEVEL:TEXT   log TEXT at LEVEL          progress:N  send N percent
//   pages:TEXT       emit a pages descriptor    table       log every slot of the host table
//   hang             never return               exit:N      return N (else 0)
//   crash            end the process with an access violation
//   threads:N        log 50 lines from each of N threads at once
//   pid              log "pid N" with the id of the process it runs in
// Every entry first logs "entry <name>", then waits DARVANE_TEST_PLUGIN_PAUSE_MS milliseconds when
// that variable is set (so that a window's progress stays on screen for a while). The table is read as plain slots, independently of the
// host's own declaration, so that a slot out of place shows.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace {

enum slot : int {
    version = 0, install_dir, data_dir, product, product_id, version_text, exe, log, inputs_json,
    emit_pages, progress, lang, features_json, slot_count
};

using log_function = void (*)(const wchar_t*, const wchar_t*);
using pages_function = void (*)(const wchar_t*);
using progress_function = void (*)(std::uint32_t);

const wchar_t* text_slot(void* const* table, slot index) { return static_cast<const wchar_t*>(table[index]); }

void write_log(void* const* table, const wchar_t* level, const std::wstring& message)
{
    reinterpret_cast<log_function>(table[log])(level, message.c_str());
}

std::wstring shown(const wchar_t* text) { return text == nullptr ? L"(null)" : L"'" + std::wstring(text) + L"'"; }

void log_table(void* const* table)
{
    static const wchar_t* const names[slot_count] = {
        L"version", L"install_dir", L"data_dir", L"product", L"product_id", L"version_text", L"exe",
        L"log", L"inputs_json", L"emit_pages", L"progress", L"lang", L"features_json"};
    for (int index = 0; index < slot_count; ++index) {
        std::wstring value;
        if (index == version)
            value = std::to_wstring(reinterpret_cast<std::uintptr_t>(table[index]));
        else if (index == log || index == emit_pages || index == progress)
            value = table[index] == nullptr ? L"(null)" : L"set";
        else
            value = shown(text_slot(table, static_cast<slot>(index)));
        write_log(table, L"INFO", std::wstring(names[index]) + L"=" + value);
    }
}

DWORD WINAPI log_lines(void* table)
{
    for (int line = 0; line < 50; ++line)
        write_log(static_cast<void* const*>(table), L"INFO", L"thread " + std::to_wstring(GetCurrentThreadId()) +
                                                                  L" line " + std::to_wstring(line));
    return 0;
}

void log_from_threads(void* const* table, unsigned long count)
{
    HANDLE threads[16];
    count = count > 16 ? 16 : count;
    for (unsigned long index = 0; index < count; ++index)
        threads[index] = CreateThread(nullptr, 0, log_lines, const_cast<void**>(table), 0, nullptr);
    WaitForMultipleObjects(count, threads, TRUE, INFINITE);
    for (unsigned long index = 0; index < count; ++index) CloseHandle(threads[index]);
}

std::int32_t run_entry(void* const* table, const wchar_t* entry)
{
    write_log(table, L"INFO", std::wstring(L"entry ") + entry);
    wchar_t pause[16] = {};
    const DWORD pause_length = GetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_PAUSE_MS", pause, 16);
    if (pause_length > 0 && pause_length < 16) Sleep(std::wcstoul(pause, nullptr, 10));
    const wchar_t* inputs = text_slot(table, inputs_json);
    std::wstring words = inputs == nullptr ? L"" : inputs;
    // A context with empty inputs reaches the plug-in as a null slot: the test then gives the
    // commands through the environment.
    if (inputs == nullptr) {
        wchar_t commands[256] = {};
        if (GetEnvironmentVariableW(L"DARVANE_TEST_PLUGIN_COMMANDS", commands, 256) < 256) words = commands;
    }
    std::int32_t result = 0;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(L' ', start);
        if (end == std::wstring::npos) end = words.size();
        const std::wstring word = words.substr(start, end - start);
        start = end + 1;
        if (word.rfind(L"log:", 0) == 0) {
            const std::size_t colon = word.find(L':', 4);
            write_log(table, word.substr(4, colon - 4).c_str(), word.substr(colon + 1));
        } else if (word.rfind(L"progress:", 0) == 0) {
            if (table[progress] != nullptr)
                reinterpret_cast<progress_function>(table[progress])(std::wcstoul(word.c_str() + 9, nullptr, 10));
        } else if (word.rfind(L"pages:", 0) == 0) {
            reinterpret_cast<pages_function>(table[emit_pages])(word.c_str() + 6);
        } else if (word == L"table") {
            log_table(table);
        } else if (word == L"crash") {
            *static_cast<volatile int*>(nullptr) = 0;
        } else if (word.rfind(L"threads:", 0) == 0) {
            log_from_threads(table, std::wcstoul(word.c_str() + 8, nullptr, 10));
        } else if (word == L"pid") {
            write_log(table, L"INFO", L"pid " + std::to_wstring(GetCurrentProcessId()));
        } else if (word == L"hang") {
            Sleep(INFINITE);
        } else if (word.rfind(L"exit:", 0) == 0) {
            result = static_cast<std::int32_t>(std::wcstol(word.c_str() + 5, nullptr, 10));
        }
    }
    return result;
}

}  // namespace

extern "C" {

#ifdef TEST_PLUGIN_ABI
__declspec(dllexport) std::uint32_t darvane_abi_version() { return TEST_PLUGIN_ABI; }
#endif

#ifndef TEST_PLUGIN_NO_UP
__declspec(dllexport) std::int32_t darvane_up(void* const* table) { return run_entry(table, L"up"); }
#endif

#ifndef TEST_PLUGIN_UP_ONLY
__declspec(dllexport) std::int32_t darvane_down(void* const* table) { return run_entry(table, L"down"); }
__declspec(dllexport) std::int32_t darvane_pages(void* const* table) { return run_entry(table, L"pages"); }
__declspec(dllexport) std::int32_t darvane_features(void* const* table) { return run_entry(table, L"features"); }
#endif

}  // extern "C"
