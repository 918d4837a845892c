// Stands in for the uninstaller in the plug-in host's tests: started the way the program is
// started for a plug-in, it runs the child's side the way the program's mode dispatch does.
//   plugin_test_host.exe --run-plugin <dll> <entry> [<pages pipe> [<progress pipe>]]
#include <string>
#include <string_view>

#include "error/system_error_win32.h"
#include "plugin/plugin_host_child_win32.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4 || std::wstring_view(argv[1]) != L"--run-plugin") return 2;
    const auto argument = [&](int index) { return index < argc ? darvane::from_wide(argv[index]) : std::string(); };
    return static_cast<int>(darvane::run_plugin_host(argument(2), argument(3), argument(4), argument(5)));
}
