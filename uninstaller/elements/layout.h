// Lays an element tree out in device-independent pixels: every element's `bounds` is filled in,
// relative to the window's client area. Text is measured by the runner's metrics, so the
// headless runner and the Win32 one use the same arithmetic with their own fonts.
#pragma once

#include <string_view>

#include "elements/element.h"

namespace darvane::elements {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct TextStyle {
    double font_size = 14;
    int font_weight = 400;
};

class Metrics {
public:
    virtual ~Metrics() = default;
    // The size of `text` in that style; with `wrap_width` set, broken into lines no wider.
    virtual Size measure_text(std::string_view text, const TextStyle& style, std::optional<int> wrap_width) const = 0;
    // The height a title bar element takes in the content (0 where the system draws it).
    virtual int title_bar_height() const = 0;
};

// Fixed-pitch metrics without any font: a character is half the font size wide, a line 4/3 of
// it high. The headless runner uses them; tests can reason about the numbers.
class PlainMetrics : public Metrics {
public:
    Size measure_text(std::string_view text, const TextStyle& style, std::optional<int> wrap_width) const override;
    int title_bar_height() const override { return 32; }
};

inline constexpr int default_button_height = 32;
inline constexpr int button_text_padding = 12;
inline constexpr int default_progress_height = 4;

// The size an element asks for within `available_width`, margin included.
Size measure(const Element& element, int available_width, const Metrics& metrics);

// Places `element` (margin included) in `slot` and its children in it.
void arrange(Element& element, Rect slot, const Metrics& metrics);

// Lays out a tree whose root is a window at the window's own size.
void layout(Element& root, const Metrics& metrics);

}  // namespace darvane::elements
