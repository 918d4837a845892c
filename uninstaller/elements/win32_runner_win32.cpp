#include "elements/win32_runner_win32.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <utility>

#include "elements/layout.h"
#include "error/system_error_win32.h"
#include "window/launch_monitor.h"
#include "window/window_win32.h"

namespace darvane::elements {
namespace {

constexpr DWORD window_style = WS_CAPTION | WS_SYSMENU;
// Posted to the window's own thread after every message that another thread sends.
constexpr UINT wake_message = WM_APP + 0x31;
constexpr int first_automatic_id = 100;
constexpr int wheel_step = 48;

// A light window with a white card, dark text and a blue accent.
constexpr COLORREF window_colour = RGB(243, 243, 243);
constexpr COLORREF card_colour = RGB(255, 255, 255);
constexpr COLORREF card_border_colour = RGB(224, 224, 224);
constexpr COLORREF text_colour = RGB(27, 27, 27);
constexpr COLORREF accent_colour = RGB(0, 95, 184);
constexpr COLORREF accent_pressed_colour = RGB(0, 78, 152);
constexpr COLORREF accent_text_colour = RGB(255, 255, 255);
constexpr COLORREF button_colour = RGB(251, 251, 251);
constexpr COLORREF button_pressed_colour = RGB(237, 237, 237);
constexpr COLORREF button_border_colour = RGB(208, 208, 208);
constexpr COLORREF track_colour = RGB(220, 220, 220);
constexpr const char* font_face = "Segoe UI";

// A text for GDI and the controls; malformed UTF-8 shows as replacement characters.
std::wstring wide_text(std::string_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// Fonts by pixel height and weight, made on first use and deleted with the cache.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() { clear(); }

    HFONT get(double size, int weight, std::uint32_t dpi)
    {
        const int height = static_cast<int>(size * static_cast<int>(dpi) / USER_DEFAULT_SCREEN_DPI);
        auto [at, added] = fonts_.try_emplace({height, weight}, nullptr);
        if (added) at->second = create_font(font_face, -height, weight);
        return at->second;
    }
    void clear()
    {
        for (auto& entry : fonts_)
            if (entry.second != nullptr) DeleteObject(entry.second);
        fonts_.clear();
    }

private:
    std::map<std::pair<int, int>, HFONT> fonts_;
};

// Text measured with the window's own fonts at 96 dpi, so that the layout is in
// device-independent pixels. The system draws the title bar in the window's frame.
class GdiMetrics : public Metrics {
public:
    GdiMetrics() : dc_(CreateCompatibleDC(nullptr)) {}
    ~GdiMetrics() override
    {
        if (dc_ != nullptr) DeleteDC(dc_);
    }

    Size measure_text(std::string_view text, const TextStyle& style, std::optional<int> wrap_width) const override
    {
        if (dc_ == nullptr) return PlainMetrics().measure_text(text, style, wrap_width);
        HGDIOBJ old = SelectObject(dc_, fonts_.get(style.font_size, style.font_weight, USER_DEFAULT_SCREEN_DPI));
        const std::wstring wide = wide_text(text.empty() ? std::string_view(" ") : text);
        RECT rect{0, 0, wrap_width.value_or(100000), 0};
        UINT format = DT_CALCRECT | DT_NOPREFIX | (wrap_width ? DT_WORDBREAK : DT_SINGLELINE);
        DrawTextW(dc_, wide.c_str(), -1, &rect, format);
        SelectObject(dc_, old);
        return {text.empty() ? 0 : static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
    }
    int title_bar_height() const override { return 0; }

private:
    HDC dc_;
    mutable FontCache fonts_;
};

struct ShownButton {
    HWND control = nullptr;
    const Element* element = nullptr;
};

struct Win32Run {
    Session& session;
    HWND window = nullptr;
    std::uint32_t dpi = USER_DEFAULT_SCREEN_DPI;
    GdiMetrics metrics;
    FontCache fonts;
    HBRUSH window_brush = CreateSolidBrush(window_colour);
    Element tree;
    std::map<int, ShownButton> buttons;
    int scroll_offset = 0;

    explicit Win32Run(Session& s) : session(s) {}
    ~Win32Run()
    {
        if (window_brush != nullptr) DeleteObject(window_brush);
    }
    int px(int dip) const { return scale_for_dpi(dip, dpi); }
    RECT to_pixels(const Rect& r) const
    {
        return {px(r.x), px(r.y), px(r.x + r.width), px(r.y + r.height)};
    }
};

thread_local Win32Run* current_run = nullptr;


// The window's buttons follow the view: a button is kept while its id stays, so focus and a
// press in progress survive a new view; the others come and go.
void sync_buttons(Win32Run& run)
{
    std::map<int, const Element*> wanted;
    int next_id = first_automatic_id;
    for (const Element* button : find_all(run.tree, Kind::button))
        wanted[button->control_id != 0 ? button->control_id : next_id++] = button;
    for (auto at = run.buttons.begin(); at != run.buttons.end();) {
        if (wanted.count(at->first) == 0) {
            DestroyWindow(at->second.control);
            at = run.buttons.erase(at);
        } else {
            ++at;
        }
    }
    HFONT font = run.fonts.get(14, FW_NORMAL, run.dpi);
    for (const auto& [id, element] : wanted) {
        ShownButton& shown = run.buttons[id];
        if (shown.control == nullptr) {
            shown.control = create_child_control(run.window, "BUTTON", element->text,
                                                 WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, static_cast<std::uint32_t>(id));
        } else {
            SetWindowTextW(shown.control, wide_text(element->text).c_str());
        }
        shown.element = element;
        SendMessageW(shown.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const RECT place = run.to_pixels(element->bounds);
        MoveWindow(shown.control, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
        InvalidateRect(shown.control, nullptr, FALSE);
    }
}

void render(Win32Run& run)
{
    // The buttons point into the tree that is replaced here; until they point into the new one
    // they draw nothing (destroying a focused button redraws the others at once).
    for (auto& entry : run.buttons) entry.second.element = nullptr;
    run.tree = run.session.view();
    layout(run.tree, run.metrics);
    if (run.tree.kind == Kind::window) SetWindowTextW(run.window, wide_text(run.tree.text).c_str());
    sync_buttons(run);
    InvalidateRect(run.window, nullptr, FALSE);
}

// After an update: a close or a failure ends the window, anything else shows the new view.
void after_update(Win32Run& run)
{
    if (run.session.ended()) {
        DestroyWindow(run.window);
        return;
    }
    render(run);
}

void deliver_queued(Win32Run& run)
{
    const std::shared_ptr<Dispatcher> queue = run.session.dispatcher();
    while (!run.session.ended()) {
        std::optional<std::any> message = queue->take();
        if (!message) break;
        run.session.deliver(std::move(*message));
    }
    after_update(run);
}

void fill_round(HDC dc, const RECT& rect, int radius, COLORREF fill, std::optional<COLORREF> edge)
{
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge.value_or(fill));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 2 * radius, 2 * radius);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void paint_element(Win32Run& run, HDC dc, const Element& element, int shift_y)
{
    Rect place = element.bounds;
    place.y += shift_y;
    const RECT rect = run.to_pixels(place);
    switch (element.kind) {
    case Kind::border:
        if (element.corner_radius > 0 || element.border_thickness > 0)
            fill_round(dc, rect, run.px(element.corner_radius), card_colour,
                       element.border_thickness > 0 ? std::optional<COLORREF>(card_border_colour) : std::nullopt);
        break;
    case Kind::text_block: {
        HGDIOBJ old = SelectObject(dc, run.fonts.get(element.font_size, element.font_weight, run.dpi));
        SetTextColor(dc, text_colour);
        SetBkMode(dc, TRANSPARENT);
        RECT box = rect;
        const std::wstring text = wide_text(element.text);
        DrawTextW(dc, text.c_str(), -1, &box,
                  DT_NOPREFIX | (element.wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS));
        SelectObject(dc, old);
        break;
    }
    case Kind::progress_bar: {
        const int radius = std::max(1, static_cast<int>(rect.bottom - rect.top) / 2);
        fill_round(dc, rect, radius, track_colour, std::nullopt);
        const double span = element.maximum - element.minimum;
        const double fraction = span > 0 ? std::clamp((element.value - element.minimum) / span, 0.0, 1.0) : 0.0;
        RECT done = rect;
        done.right = rect.left + static_cast<LONG>((rect.right - rect.left) * fraction);
        if (done.right > done.left) fill_round(dc, done, radius, accent_colour, std::nullopt);
        break;
    }
    case Kind::scroll_viewer: {
        // The content scrolls under the viewer's rectangle and is clipped to it.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        for (const Element& child : element.children) paint_element(run, dc, child, shift_y - run.scroll_offset);
        RestoreDC(dc, saved);
        return;
    }
    default:
        break;
    }
    for (const Element& child : element.children) paint_element(run, dc, child, shift_y);
}

void paint(Win32Run& run)
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(run.window, &ps);
    RECT client;
    GetClientRect(run.window, &client);
    // Drawn off screen first, so that a new view every 50 ms does not flicker.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    FillRect(dc, &client, run.window_brush);
    paint_element(run, dc, run.tree, 0);
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EndPaint(run.window, &ps);
}

void draw_button(Win32Run& run, const DRAWITEMSTRUCT& item)
{
    auto shown = run.buttons.find(static_cast<int>(item.CtlID));
    if (shown == run.buttons.end() || shown->second.element == nullptr) return;
    const Element& element = *shown->second.element;
    const bool accent = element.style == ButtonStyle::accent;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, run.window_brush);
    const COLORREF fill = accent ? (pressed ? accent_pressed_colour : accent_colour)
                                 : (pressed ? button_pressed_colour : button_colour);
    fill_round(dc, item.rcItem, run.px(4), fill, accent ? std::nullopt : std::optional<COLORREF>(button_border_colour));
    HGDIOBJ old = SelectObject(dc, run.fonts.get(14, accent ? FW_SEMIBOLD : FW_NORMAL, run.dpi));
    SetTextColor(dc, accent ? accent_text_colour : text_colour);
    SetBkMode(dc, TRANSPARENT);
    RECT box = item.rcItem;
    const std::wstring text = wide_text(element.text);
    DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -run.px(3), -run.px(3));
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, old);
}

void scroll(Win32Run& run, int wheel_delta)
{
    const std::vector<const Element*> viewers = find_all(run.tree, Kind::scroll_viewer);
    if (viewers.empty() || viewers.front()->children.empty()) return;
    const int overflow = viewers.front()->children.front().bounds.height - viewers.front()->bounds.height;
    run.scroll_offset = std::clamp(run.scroll_offset - wheel_delta * wheel_step / WHEEL_DELTA, 0, std::max(0, overflow));
    InvalidateRect(run.window, nullptr, FALSE);
}

LRESULT handle_message(Win32Run* run, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case wake_message:
        deliver_queued(*run);
        return 0;
    case WM_COMMAND: {
        auto pressed = run->buttons.find(LOWORD(wparam));
        if (pressed != run->buttons.end() && pressed->second.element != nullptr && !run->session.ended()) {
            run->session.deliver(pressed->second.element->message);
            after_update(*run);
        }
        return 0;
    }
    case WM_PAINT:
        paint(*run);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_DRAWITEM:
        draw_button(*run, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_MOUSEWHEEL:
        scroll(*run, GET_WHEEL_DELTA_WPARAM(wparam));
        return 0;
    case WM_DPICHANGED:
        run->dpi = apply_dpi_change(window, wparam, *reinterpret_cast<const RECT*>(lparam));
        run->fonts.clear();
        render(*run);
        return 0;
    case WM_DESTROY:
        run->session.dispatcher()->set_wake(nullptr);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK element_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Win32Run* run = current_run;
    if (run == nullptr || run->window != window) return DefWindowProcW(window, message, wparam, lparam);
    // An exception must not unwind through the system's frames: it ends the run as a failure.
    try {
        return handle_message(run, window, message, wparam, lparam);
    } catch (const std::exception& error) {
        run->session.fail(std::string("the window failed: ") + error.what());
    } catch (...) {
        run->session.fail("the window failed");
    }
    DestroyWindow(window);
    return 0;
}

}  // namespace

Result<void> run_win32(Host& host, MainWindowMaker make_window)
{
    Session session(host);
    Win32Run run(session);
    session.mount();
    if (session.failure()) return Error(*session.failure());
    run.tree = session.view();
    const int width = run.tree.width.value_or(600);
    const int height = run.tree.height.value_or(400);

    Win32Run* const outer = current_run;
    current_run = &run;
    struct Restore {
        Win32Run* outer;
        ~Restore() { current_run = outer; }
    } restore{outer};

    Result<HWND> created = make_window(element_window_class, element_window_proc, run.tree.text, window_style, width,
                                       height, load_exe_icon());
    if (!created) return Error(created.error().text()).context("create the window");
    run.window = *created;
    session.set_native_window(run.window);
    run.dpi = size_window_for_dpi(run.window, width, height, window_style);
    HWND window = run.window;
    session.dispatcher()->set_wake([window] { PostMessageW(window, wake_message, 0, 0); });
    render(run);
    ShowWindow(run.window, SW_SHOW);
    // Messages sent while the window was being made.
    PostMessageW(run.window, wake_message, 0, 0);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(run.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    session.dispatcher()->close();
    if (session.failure()) return Error(*session.failure());
    return {};
}

}  // namespace darvane::elements
