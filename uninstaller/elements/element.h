// The element tree of the declarative layer: what a component's view returns. An element is a
// plain value (kind, its own settings, children); the runners lay it out in device-independent
// pixels and show it, the headless one as an outline, the Win32 one as a window.
//
//   Window "Title" 600x360
//     Grid rows=Auto,Auto,1*,Auto
//       TitleBar "Title"
//       Border padding=24,12,24,4
//         StackPanel vertical spacing=4
//           TextBlock "Title" size=28 weight=600
//
// Only the settings that a kind uses are read for it; the builders below set them.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace darvane::elements {

enum class Kind { window, title_bar, grid, border, stack_panel, text_block, scroll_viewer, progress_bar, button };

struct Thickness {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Thickness&, const Thickness&) = default;
};

inline Thickness uniform(int all) { return {all, all, all, all}; }

enum class Orientation { vertical, horizontal };
// Where an element sits in the room its parent gives it, across one axis.
enum class Alignment { stretch, start, center, end };

// A grid row's height: as tall as its content (Auto), a share of what is left (star), or fixed.
struct RowHeight {
    enum class Unit { automatic, star, pixels } unit = Unit::automatic;
    double value = 1;
    static RowHeight automatic() { return {Unit::automatic, 1}; }
    static RowHeight star(double share = 1) { return {Unit::star, share}; }
    static RowHeight pixels(double height) { return {Unit::pixels, height}; }
};

enum class ButtonStyle { standard, accent };

// A rectangle in device-independent pixels (1/96 inch), filled in by the layout.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Element {
    Kind kind = Kind::border;

    // Every kind: a fixed size where set, the outer margin, and the alignment in the parent.
    std::optional<int> width;
    std::optional<int> height;
    Thickness margin;
    Alignment horizontal = Alignment::stretch;
    Alignment vertical = Alignment::stretch;

    // Window, TitleBar: the title; TextBlock: the text; Button: the label.
    std::string text;

    // Border
    Thickness padding;
    int corner_radius = 0;
    int border_thickness = 0;

    // StackPanel
    Orientation orientation = Orientation::vertical;
    int spacing = 0;

    // TextBlock
    double font_size = 14;
    int font_weight = 400;
    bool wrap = false;

    // Grid: one row per child, in order.
    std::vector<RowHeight> rows;

    // ProgressBar
    double minimum = 0;
    double maximum = 100;
    double value = 0;

    // Button: its look, the message it sends when pressed, and the control id a window gives it
    // (0: the runner picks one).
    ButtonStyle style = ButtonStyle::standard;
    std::any message;
    int control_id = 0;

    std::vector<Element> children;

    // Filled in by layout(): where the element stands, margin excluded.
    Rect bounds;
};

Element window(std::string title, int width, int height, Element content);
Element title_bar(std::string title);
Element grid(std::vector<RowHeight> rows, std::vector<Element> children);
Element border(Element child);
Element stack_panel(Orientation orientation, int spacing, std::vector<Element> children);
Element text_block(std::string text, double font_size = 14, int font_weight = 400);
Element scroll_viewer(Element content);
Element progress_bar(double minimum, double maximum, double value);

// A button that sends `message` (a value of the component's message type) when pressed.
template <typename Msg>
Element button(std::string label, Msg message)
{
    Element element;
    element.kind = Kind::button;
    element.text = std::move(label);
    element.message = std::move(message);
    return element;
}

// Settings applied to an element in place, so that a view reads as one expression:
//   with(text_block(t), [](Element& e) { e.wrap = true; })
template <typename Change>
Element with(Element element, Change change)
{
    change(element);
    return element;
}

const char* kind_name(Kind kind);

// The elements in depth-first order whose kind is `kind`.
std::vector<const Element*> find_all(const Element& root, Kind kind);

}  // namespace darvane::elements
