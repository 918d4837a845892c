/*
 * Runs the plug-ins' "down" entries in real child processes and compares the log, line by line,
 * with what should have happened. The fixture supplies a log that parent and children share, a
 * data directory for the plug-in files and the installation's record; a test fills in the plug-in
 * list and calls run(). The order of the lines is the evidence for the order of the runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "error/utf.h"
#include "main/removal_sequence_win32.h"
#include "plugin/tests/plugin_host_fixture_win32.h"

namespace darvane {
namespace {

using testing::ElementsAre;
using namespace testing_support;

// A plug-in of the installation's data directory. The uninstaller hands plug-ins no inputs, so
// its entry only logs "entry down".
PluginEntry install_plugin(const scratch_folder& data, const std::string& name)
{
    return make_plugin(data, name, "").entry;
}

class PluginsDown : public testing::Test {
protected:
    PluginsDown()
    {
        info.product = "Plugins Down Test";
        info.version = "1.0";
        info.install_dir = path_to_utf8(data.path() / "app");
    }

    // The lines of the parent and of the children, in order.
    std::vector<std::string> run()
    {
        // The host is named explicitly: with an empty path, run_plugins_down would start the
        // running program itself, here the test binary, as the plug-in host.
        run_plugins_down(info, data.path(), plugin_test_double(L"plugin_test_host.exe"));
        return log.lines();
    }

    plugin_log_file log;
    scratch_folder data;
    InstallInfo info;
};

TEST_F(PluginsDown, RunsTheLastInstalledPluginFirst)
{
    // The list is in installation order, A then B, so B has to come down first.
    info.plugins = {install_plugin(data, "A"), install_plugin(data, "B")};
    EXPECT_THAT(run(), ElementsAre("INFO  plugin 'B': down", "INFO  [plugin] entry down", "INFO  plugin 'A': down",
                                   "INFO  [plugin] entry down"));
}

TEST_F(PluginsDown, AFailingRequiredPluginDoesNotStopTheOthers)
{
    PluginEntry broken = install_plugin(data, "Broken");
    // As long as a real BLAKE3 hash in hexadecimal (64 digits) but not this file's, so the
    // comparison fails and not the format. Broken is listed last and therefore tried first; that A
    // still runs shows that the sequence went on.
    broken.blake3 = std::string(64, 'a');
    info.plugins = {install_plugin(data, "A"), broken};
    EXPECT_THAT(run(), ElementsAre("WARN  plugin 'Broken' hash mismatch - refusing to load (continuing)",
                                   "INFO  plugin 'A': down", "INFO  [plugin] entry down"));
}

TEST_F(PluginsDown, APluginFileOutsideTheDataDirectoryIsNeverLoaded)
{
    const scratch_folder elsewhere;
    PluginEntry outside = install_plugin(elsewhere, "Outside");
    const std::string absolute = path_to_utf8(elsewhere.path() / outside.file);
    outside.file = absolute;
    PluginEntry climbing = install_plugin(data, "Climbing");
    // Goes up one level and back into the data directory by name, so it ends at the plug-in's real
    // file there. It is refused all the same, because the path climbs out on its way.
    climbing.file = "..\\" + path_to_utf8(data.path().filename()) + "\\" + climbing.file;
    info.plugins = {outside, climbing};
    EXPECT_THAT(run(), ElementsAre("WARN  plugin 'Climbing' file " + climbing.file +
                                       " is not inside the data directory - refusing to load (continuing)",
                                   "WARN  plugin 'Outside' file " + absolute +
                                       " is not inside the data directory - refusing to load (continuing)"));
}

TEST_F(PluginsDown, NoPluginsStartNothing)
{
    // The host does not exist, so an attempt to start it would fail and leave a log line; the
    // empty log shows that none was made.
    run_plugins_down(info, data.path(), data.path() / "no-such-program.exe");
    EXPECT_THAT(log.lines(), ElementsAre());
}

}  // namespace
}  // namespace darvane
