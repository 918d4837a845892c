#include "elements/outline.h"

#include <cstdio>

namespace darvane::elements {
namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

std::string thickness(const Thickness& t)
{
    if (t.left == t.top && t.top == t.right && t.right == t.bottom) return std::to_string(t.left);
    return std::to_string(t.left) + "," + std::to_string(t.top) + "," + std::to_string(t.right) + "," +
           std::to_string(t.bottom);
}

const char* alignment_name(Alignment alignment, bool across)
{
    switch (alignment) {
    case Alignment::start: return across ? "left" : "top";
    case Alignment::center: return "center";
    case Alignment::end: return across ? "right" : "bottom";
    case Alignment::stretch: break;
    }
    return "stretch";
}

std::string row_heights(const std::vector<RowHeight>& rows)
{
    std::string out;
    for (const RowHeight& row : rows) {
        if (!out.empty()) out += ",";
        switch (row.unit) {
        case RowHeight::Unit::automatic: out += "Auto"; break;
        case RowHeight::Unit::star: out += (row.value == 1 ? "" : number(row.value)) + "*"; break;
        case RowHeight::Unit::pixels: out += number(row.value); break;
        }
    }
    return out;
}

std::string line_of(const Element& e)
{
    std::string line = kind_name(e.kind);
    auto add = [&line](const std::string& part) { line += " " + part; };
    switch (e.kind) {
    case Kind::window:
        add(quoted(e.text));
        add(std::to_string(e.width.value_or(0)) + "x" + std::to_string(e.height.value_or(0)));
        break;
    case Kind::title_bar:
        add(quoted(e.text));
        break;
    case Kind::grid:
        add("rows=" + row_heights(e.rows));
        break;
    case Kind::border:
        if (e.padding != Thickness{}) add("padding=" + thickness(e.padding));
        if (e.corner_radius != 0) add("radius=" + std::to_string(e.corner_radius));
        if (e.border_thickness != 0) add("border=" + std::to_string(e.border_thickness));
        break;
    case Kind::stack_panel:
        add(e.orientation == Orientation::vertical ? "vertical" : "horizontal");
        if (e.spacing != 0) add("spacing=" + std::to_string(e.spacing));
        break;
    case Kind::text_block:
        add(quoted(e.text));
        add("size=" + number(e.font_size));
        if (e.font_weight != 400) add("weight=" + std::to_string(e.font_weight));
        if (e.wrap) add("wrap");
        break;
    case Kind::scroll_viewer:
        break;
    case Kind::progress_bar:
        add(number(e.minimum) + ".." + number(e.maximum));
        add("value=" + number(e.value));
        break;
    case Kind::button:
        add(quoted(e.text));
        if (e.style == ButtonStyle::accent) add("accent");
        break;
    }
    if (e.kind != Kind::window) {
        if (e.width) add("width=" + std::to_string(*e.width));
        if (e.height) add("height=" + std::to_string(*e.height));
    }
    if (e.margin != Thickness{}) add("margin=" + thickness(e.margin));
    if (e.horizontal != Alignment::stretch) add("align=" + std::string(alignment_name(e.horizontal, true)));
    if (e.vertical != Alignment::stretch) add("valign=" + std::string(alignment_name(e.vertical, false)));
    return line;
}

void write(const Element& element, int depth, const OutlineOptions& options, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += line_of(element);
    if (options.bounds) {
        const Rect& b = element.bounds;
        out += " @" + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" +
               std::to_string(b.height);
    }
    out += "\n";
    for (const Element& child : element.children) write(child, depth + 1, options, out);
}

}  // namespace

std::string outline(const Element& root, OutlineOptions options)
{
    std::string out;
    write(root, 0, options, out);
    return out;
}

}  // namespace darvane::elements
