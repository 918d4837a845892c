#include "elements/layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace darvane::elements {
namespace {

int horizontal(const Thickness& t) { return t.left + t.right; }
int vertical(const Thickness& t) { return t.top + t.bottom; }

// Code points, not bytes: a UTF-8 text's width counts its characters.
int characters(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The inner size (without margin) that the content of `element` asks for within `width`.
Size content_size(const Element& element, int width, const Metrics& metrics)
{
    switch (element.kind) {
    case Kind::window:
        return {element.width.value_or(0), element.height.value_or(0)};
    case Kind::title_bar:
        return {width, metrics.title_bar_height()};
    case Kind::text_block:
        return metrics.measure_text(element.text, {element.font_size, element.font_weight},
                                    element.wrap ? std::optional<int>(width) : std::nullopt);
    case Kind::progress_bar:
        return {width, default_progress_height};
    case Kind::button: {
        const Size label = metrics.measure_text(element.text, {14, 400}, std::nullopt);
        return {label.width + 2 * button_text_padding, default_button_height};
    }
    case Kind::border: {
        const Thickness inset{element.padding.left + element.border_thickness,
                              element.padding.top + element.border_thickness,
                              element.padding.right + element.border_thickness,
                              element.padding.bottom + element.border_thickness};
        Size inner;
        if (!element.children.empty())
            inner = measure(element.children.front(), std::max(0, width - horizontal(inset)), metrics);
        return {inner.width + horizontal(inset), inner.height + vertical(inset)};
    }
    case Kind::scroll_viewer:
        return element.children.empty() ? Size{} : measure(element.children.front(), width, metrics);
    case Kind::stack_panel: {
        Size total;
        bool first = true;
        for (const Element& child : element.children) {
            const Size size = measure(child, width, metrics);
            const int gap = first ? 0 : element.spacing;
            first = false;
            if (element.orientation == Orientation::vertical) {
                total.width = std::max(total.width, size.width);
                total.height += gap + size.height;
            } else {
                total.width += gap + size.width;
                total.height = std::max(total.height, size.height);
            }
        }
        return total;
    }
    case Kind::grid: {
        Size total;
        for (std::size_t row = 0; row < element.children.size(); ++row) {
            const Size size = measure(element.children[row], width, metrics);
            total.width = std::max(total.width, size.width);
            const RowHeight height = row < element.rows.size() ? element.rows[row] : RowHeight::automatic();
            total.height += height.unit == RowHeight::Unit::pixels ? static_cast<int>(height.value) : size.height;
        }
        return total;
    }
    }
    return {};
}

// Where one element of `size` stands inside `room` across one axis.
void align(Alignment alignment, int room_start, int room_length, int wanted, int& start, int& length)
{
    if (alignment == Alignment::stretch) {
        start = room_start;
        length = room_length;
        return;
    }
    length = std::min(wanted, room_length);
    const int free = room_length - length;
    start = room_start + (alignment == Alignment::start ? 0 : alignment == Alignment::center ? free / 2 : free);
}

void arrange_grid(Element& element, const Metrics& metrics)
{
    const Rect inner = element.bounds;
    std::vector<int> heights(element.children.size(), 0);
    int fixed = 0;
    double shares = 0;
    for (std::size_t row = 0; row < element.children.size(); ++row) {
        const RowHeight height = row < element.rows.size() ? element.rows[row] : RowHeight::automatic();
        if (height.unit == RowHeight::Unit::star) {
            shares += height.value;
            continue;
        }
        heights[row] = height.unit == RowHeight::Unit::pixels ? static_cast<int>(height.value)
                                                              : measure(element.children[row], inner.width, metrics).height;
        fixed += heights[row];
    }
    // Star rows share what the others leave, in proportion; rounding goes to the last of them.
    const int left = std::max(0, inner.height - fixed);
    int given = 0;
    std::optional<std::size_t> last_star;
    for (std::size_t row = 0; row < element.children.size(); ++row) {
        const RowHeight height = row < element.rows.size() ? element.rows[row] : RowHeight::automatic();
        if (height.unit != RowHeight::Unit::star) continue;
        heights[row] = shares > 0 ? static_cast<int>(left * height.value / shares) : 0;
        given += heights[row];
        last_star = row;
    }
    if (last_star) heights[*last_star] += left - given;
    int y = inner.y;
    for (std::size_t row = 0; row < element.children.size(); ++row) {
        arrange(element.children[row], {inner.x, y, inner.width, heights[row]}, metrics);
        y += heights[row];
    }
}

void arrange_stack(Element& element, const Metrics& metrics)
{
    const Rect inner = element.bounds;
    int offset = element.orientation == Orientation::vertical ? inner.y : inner.x;
    for (Element& child : element.children) {
        const Size size = measure(child, inner.width, metrics);
        if (element.orientation == Orientation::vertical) {
            arrange(child, {inner.x, offset, inner.width, size.height}, metrics);
            offset += size.height + element.spacing;
        } else {
            arrange(child, {offset, inner.y, size.width, inner.height}, metrics);
            offset += size.width + element.spacing;
        }
    }
}

}  // namespace

Size PlainMetrics::measure_text(std::string_view text, const TextStyle& style, std::optional<int> wrap_width) const
{
    const double char_width = style.font_size / 2;
    const int line_height = static_cast<int>(std::ceil(style.font_size * 4 / 3));
    const int per_line = wrap_width ? std::max(1, static_cast<int>(*wrap_width / char_width)) : 0;
    int lines = 0;
    int widest = 0;
    std::istringstream paragraphs{std::string(text)};
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        int count = characters(paragraph);
        if (per_line > 0) {
            // Greedy word wrap: a word that does not fit on the line starts the next one.
            std::istringstream words(paragraph);
            int used = 0;
            int paragraph_lines = 1;
            for (std::string word; words >> word;) {
                const int length = characters(word);
                if (used > 0 && used + 1 + length > per_line) {
                    ++paragraph_lines;
                    used = length;
                } else {
                    used += (used > 0 ? 1 : 0) + length;
                }
                widest = std::max(widest, std::min(used, per_line));
            }
            lines += paragraph_lines;
            count = 0;
        } else {
            lines += 1;
        }
        widest = std::max(widest, count);
    }
    return {static_cast<int>(std::ceil(widest * char_width)), std::max(lines, 1) * line_height};
}

Size measure(const Element& element, int available_width, const Metrics& metrics)
{
    const int inner_width = std::max(0, element.width.value_or(available_width - horizontal(element.margin)));
    Size size = content_size(element, inner_width, metrics);
    if (element.width) size.width = *element.width;
    if (element.height) size.height = *element.height;
    return {size.width + horizontal(element.margin), size.height + vertical(element.margin)};
}

void arrange(Element& element, Rect slot, const Metrics& metrics)
{
    const Rect room{slot.x + element.margin.left, slot.y + element.margin.top,
                    std::max(0, slot.width - horizontal(element.margin)),
                    std::max(0, slot.height - vertical(element.margin))};
    const Size wanted = measure(element, slot.width, metrics);
    const Alignment across = element.width ? (element.horizontal == Alignment::stretch ? Alignment::start
                                                                                        : element.horizontal)
                                           : element.horizontal;
    const Alignment down = element.height ? (element.vertical == Alignment::stretch ? Alignment::start : element.vertical)
                                          : element.vertical;
    align(across, room.x, room.width, wanted.width - horizontal(element.margin), element.bounds.x, element.bounds.width);
    align(down, room.y, room.height, wanted.height - vertical(element.margin), element.bounds.y, element.bounds.height);

    switch (element.kind) {
    case Kind::window:
        if (!element.children.empty()) arrange(element.children.front(), {0, 0, element.bounds.width, element.bounds.height}, metrics);
        break;
    case Kind::border:
        if (!element.children.empty()) {
            const int edge = element.border_thickness;
            const Rect& b = element.bounds;
            arrange(element.children.front(),
                    {b.x + edge + element.padding.left, b.y + edge + element.padding.top,
                     std::max(0, b.width - 2 * edge - horizontal(element.padding)),
                     std::max(0, b.height - 2 * edge - vertical(element.padding))},
                    metrics);
        }
        break;
    case Kind::scroll_viewer:
        // The content keeps the height it asks for; the viewer shows the part that fits.
        if (!element.children.empty()) {
            Element& content = element.children.front();
            const Size size = measure(content, element.bounds.width, metrics);
            arrange(content, {element.bounds.x, element.bounds.y, element.bounds.width,
                              std::max(size.height, element.bounds.height)},
                    metrics);
        }
        break;
    case Kind::stack_panel:
        arrange_stack(element, metrics);
        break;
    case Kind::grid:
        arrange_grid(element, metrics);
        break;
    default:
        break;
    }
}

void layout(Element& root, const Metrics& metrics)
{
    arrange(root, {0, 0, root.width.value_or(0), root.height.value_or(0)}, metrics);
}

}  // namespace darvane::elements
