#pragma once
// Fixture of the plug-in host's tests under Wine: a data directory with copies of the test
// plug-in DLL, the test doubles beside the test program, and the log file that parent and
// children write to.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "error/utf.h"
#include "log/log_file_win32.h"
#include "log/logger.h"
#include "plugin/plugin_run.h"
#include "removal/path_util.h"
#include "removal/tests/removal_fixtures_win32.h"

namespace darvane::testing_support {

// A file built beside the test program (the test doubles).
inline std::filesystem::path beside_test_program(const std::wstring& name)
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path() / name;
}

// A test double of the plug-in host: beside the test program, or in the framework's build
// folder for the test programs of other folders.
inline std::filesystem::path plugin_test_double(const std::wstring& name)
{
    const std::filesystem::path here = beside_test_program(name);
    return std::filesystem::exists(here) ? here : beside_test_program(L"..\\common\\" + name);
}

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process's log, a real file, so that the children can append to it: installed once, then
// read from where the current test began.
class plugin_log_file {
public:
    plugin_log_file()
    {
        if (!current_log_path()) {
            const std::filesystem::path folder = temp_folder() / "darvane-plugin-test";
            std::filesystem::create_directories(folder);
            init_log_file(folder / ("plugin-test-" + std::to_string(GetCurrentProcessId()) + ".log"));
        }
        start_ = read_file(*current_log_path()).size();
    }

    // The lines written since this test began, without the parent's time stamps.
    std::vector<std::string> lines() const
    {
        std::istringstream text(read_file(*current_log_path()).substr(start_));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            if (line.size() > 25 && line[4] == '-' && line[24] == ' ') line.erase(0, 25);
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::size_t start_ = 0;
};

// A plug-in of the data directory: a copy of one variant of the test DLL and its entry.
inline PluginRun make_plugin(const scratch_folder& data, const std::string& name, const std::string& inputs,
                             const std::wstring& variant = L"full", bool required = true)
{
    const std::string file = "plugins\\" + name + ".dll";
    std::filesystem::create_directories(data.path() / "plugins");
    std::filesystem::copy_file(plugin_test_double(L"test_plugin_" + variant + L".dll"), data.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
    PluginRun run;
    run.entry.name = name;
    run.entry.file = file;
    run.entry.blake3 = blake3_hex(read_file(data.path() / file));
    run.entry.phase = PluginPhase::post_install;
    run.entry.required = required;
    run.dll_path = data.path() / file;
    run.inputs_json = inputs;
    return run;
}

}  // namespace darvane::testing_support
