// A stand-in for the child in the tests of the parent's side: it does what no real plug-in can
// do through the host table. Its context's inputs_json is a JSON object:
//   "arguments": a file to write the command-line arguments into, one per line
//   "progress_bytes": hexadecimal bytes written to the progress pipe as they are, in one write
#include <windows.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "error/system_error_win32.h"
#include "error/utf.h"
#include "state/plugin_context.h"

int wmain(int argc, wchar_t** argv)
{
    std::string input;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0)
        input.append(buffer, read);
    const darvane::Result<darvane::PluginContext> context = darvane::parse_plugin_context(input);
    if (!context) return 102;
    const nlohmann::json inputs = nlohmann::json::parse(context->inputs_json);

    if (inputs.contains("arguments")) {
        std::ofstream out(darvane::utf8_to_path(inputs["arguments"].get<std::string>()), std::ios::binary);
        for (int index = 1; index < argc; ++index) out << darvane::from_wide(argv[index]) << '\n';
    }
    if (inputs.contains("progress_bytes") && argc > 5) {
        const std::string hex = inputs["progress_bytes"].get<std::string>();
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        HANDLE pipe = CreateFileW(argv[5], GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD written = 0;
        WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(pipe);
    }
    return 0;
}
