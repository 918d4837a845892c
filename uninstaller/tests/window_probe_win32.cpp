/*
 * Looks into other processes from outside: it polls for their windows, copies out window and child
 * texts, posts button clicks and can save the screen as a bitmap. The two waiting functions look,
 * sleep 50 ms and look again until a steady-clock deadline, so a change of the system time does
 * not disturb them. press_first_box joins the pieces for one program run, reading a box completely
 * before it posts the click that closes it. The enumeration callbacks get their state through
 * LPARAM and run before the enumerating call returns, so pointers to local variables are enough.
 */
#include "window_probe_win32.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "error/system_error_win32.h"

namespace darvane::testing_tools {
namespace {

struct Search {
    DWORD process_id;
    const wchar_t* class_name;
    HWND found = nullptr;
};

BOOL CALLBACK match_window(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // A class name longer than 63 characters is cut here and so cannot match.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // A window that exists but is not shown yet is passed over; a later round of wait_for_window
    // can pick it up.
    if (owner == search->process_id && IsWindowVisible(window) && wcscmp(name, search->class_name) == 0) {
        search->found = window;
        // FALSE ends the enumeration, so found keeps the first match.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collect_text(HWND child, LPARAM parameter)
{
    reinterpret_cast<std::vector<std::string>*>(parameter)->push_back(window_text(child));
    return TRUE;
}

}  // namespace

bool has_desktop()
{
    // STATIC is a system class and needs no registration; without WS_VISIBLE the probe does not
    // appear on the screen.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr) return false;
    DestroyWindow(probe);
    return true;
}

HWND wait_for_window(DWORD process_id, const wchar_t* class_name, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The look comes before the time check, so a limit of zero still gives one look, followed by
    // one 50 ms sleep when it finds nothing. press_first_box relies on this.
    do {
        Search search{process_id, class_name};
        EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return nullptr;
}

HWND wait_for_window_titled(const wchar_t* class_name, const std::string& title, std::chrono::milliseconds limit)
{
    const std::wstring wide_title = to_wide(title);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        HWND window = FindWindowW(class_name, wide_title.c_str());
        // A hidden match counts as not there yet, and the loop goes on.
        if (window != nullptr && IsWindowVisible(window)) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return nullptr;
}

std::string window_text(HWND window)
{
    // The reported length leaves out the terminating null, hence the extra place. The count really
    // copied then sets the final size: "OK" gives length 2, a buffer of 3 and a string of 2. A
    // failed read counts 0 and gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return from_wide(text);
}

std::string child_text(HWND window, int id)
{
    HWND child = GetDlgItem(window, id);
    // A missing child and a child without text give the same empty result.
    return child == nullptr ? std::string() : window_text(child);
}

bool child_visible(HWND window, int id)
{
    HWND child = GetDlgItem(window, id);
    // IsWindowVisible also looks at the parents, so a child of a hidden window counts as not
    // visible.
    return child != nullptr && IsWindowVisible(child);
}

std::vector<std::string> child_texts(HWND window)
{
    std::vector<std::string> texts;
    EnumChildWindows(window, collect_text, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Posting returns at once, before the other program has handled the click; a caller that needs its
// effect must wait for it.
void press_button(HWND window, int id)
{
    // The notification a click gives the button's parent.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

bool BoxTexts::holds_part(const std::string& part) const
{
    // Searches the child texts only, not the caption.
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

std::string BoxTexts::all() const
{
    std::string text = caption;
    for (const std::string& part : texts) text += " | " + part;
    return text;
}

BoxTexts press_first_box(const ProgramRun& run, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (HWND box = wait_for_window(run.process_id, L"#32770", std::chrono::milliseconds(0))) {
            // The texts must be copied before the click is posted, because the box may be gone
            // right after it.
            BoxTexts shown{window_text(box), child_texts(box)};
            press_button(box, IDOK);
            return shown;
        }
        // The wait is both the pause between looks and the check for the program's end; a result
        // other than a timeout, a failed wait included, gives up.
        if (WaitForSingleObject(run.process.get(), 100) != WAIT_TIMEOUT) return {};
        if (std::chrono::steady_clock::now() > deadline) return {};
    }
}

bool save_screen_picture(const std::filesystem::path& path)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context.
    SelectObject(memory, previous);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // bottom-up rows, as bitmap files keep them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 1366 needs 4098 bytes and takes
    // 4100.
    const DWORD row = static_cast<DWORD>((width * 3 + 3) & ~3);
    std::vector<char> pixels(static_cast<std::size_t>(row) * static_cast<std::size_t>(height));
    const bool read = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == height;
    // Released before the result is tested, so the early return leaks nothing.
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!read) return false;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // The stream keeps its failed state, so this one test covers the opening and all three writes.
    return static_cast<bool>(out);
}

}  // namespace darvane::testing_tools
