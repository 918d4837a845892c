// The component window for ./run demo: its three phases printed as the headless runner's
// outlines, and shown on screen for the demo script's pictures.
#pragma once

#include <filesystem>

namespace darvane::testing_tools {

// Confirmation, removal at 3 of 8 and the error, each as an indented outline on standard output.
int print_component_outlines();

// A sample installation removed through the program's component window (the confirmation, then
// the removal held on screen by a pausing plug-in), then the error phase in this process. Before
// each picture it writes "<name>.shown" into `markers` and waits for "<name>.taken".
int show_component_phases(const std::filesystem::path& markers);

}  // namespace darvane::testing_tools
