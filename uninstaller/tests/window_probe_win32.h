// A small tool for tests of the whole program: it finds the top-level windows and message boxes
// of another process, reads their texts and presses their buttons, as a user would.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_fixture_win32.h"

namespace darvane::testing_tools {

// This process can make windows (the tests that show one need a display).
bool has_desktop();

// The visible top-level windows of `process_id` whose class is `class_name` ("#32770" for a
// message box); the first one that appears within `limit`, else null.
HWND wait_for_window(DWORD process_id, const wchar_t* class_name, std::chrono::milliseconds limit);

// A visible top-level window of any process with this class and title, within `limit`.
HWND wait_for_window_titled(const wchar_t* class_name, const std::string& title, std::chrono::milliseconds limit);

std::string window_text(HWND window);
// The text of the child with control id `id`.
std::string child_text(HWND window, int id);
bool child_visible(HWND window, int id);
// The texts of every child (message boxes keep their message in a static control).
std::vector<std::string> child_texts(HWND window);

// Presses the button with control id `id` (a click, as the mouse gives it).
void press_button(HWND window, int id);

// The texts of a message box, read before it was pressed away; empty when none came.
struct BoxTexts {
    std::string caption;
    std::vector<std::string> texts;

    bool shown() const { return !caption.empty() || !texts.empty(); }
    bool holds_part(const std::string& part) const;
    // The caption and every text, for a failure message.
    std::string all() const;
};

// The first message box of `run` within `limit`, read and pressed (OK); empty when the program
// ends or the limit passes without one.
BoxTexts press_first_box(const ProgramRun& run, std::chrono::milliseconds limit);

// Writes what the screen shows as a 24-bit bitmap file, for a person to look at.
bool save_screen_picture(const std::filesystem::path& path);

}  // namespace darvane::testing_tools
