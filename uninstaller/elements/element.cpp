#include "elements/element.h"

namespace darvane::elements {

Element window(std::string title, int width, int height, Element content)
{
    Element element;
    element.kind = Kind::window;
    element.text = std::move(title);
    element.width = width;
    element.height = height;
    element.children.push_back(std::move(content));
    return element;
}

Element title_bar(std::string title)
{
    Element element;
    element.kind = Kind::title_bar;
    element.text = std::move(title);
    return element;
}

Element grid(std::vector<RowHeight> rows, std::vector<Element> children)
{
    Element element;
    element.kind = Kind::grid;
    element.rows = std::move(rows);
    element.children = std::move(children);
    return element;
}

Element border(Element child)
{
    Element element;
    element.kind = Kind::border;
    element.children.push_back(std::move(child));
    return element;
}

Element stack_panel(Orientation orientation, int spacing, std::vector<Element> children)
{
    Element element;
    element.kind = Kind::stack_panel;
    element.orientation = orientation;
    element.spacing = spacing;
    element.children = std::move(children);
    return element;
}

Element text_block(std::string text, double font_size, int font_weight)
{
    Element element;
    element.kind = Kind::text_block;
    element.text = std::move(text);
    element.font_size = font_size;
    element.font_weight = font_weight;
    return element;
}

Element scroll_viewer(Element content)
{
    Element element;
    element.kind = Kind::scroll_viewer;
    element.children.push_back(std::move(content));
    return element;
}

Element progress_bar(double minimum, double maximum, double value)
{
    Element element;
    element.kind = Kind::progress_bar;
    element.minimum = minimum;
    element.maximum = maximum;
    element.value = value;
    return element;
}

const char* kind_name(Kind kind)
{
    switch (kind) {
    case Kind::window: return "Window";
    case Kind::title_bar: return "TitleBar";
    case Kind::grid: return "Grid";
    case Kind::border: return "Border";
    case Kind::stack_panel: return "StackPanel";
    case Kind::text_block: return "TextBlock";
    case Kind::scroll_viewer: return "ScrollViewer";
    case Kind::progress_bar: return "ProgressBar";
    case Kind::button: return "Button";
    }
    return "?";
}

namespace {

void collect(const Element& element, Kind kind, std::vector<const Element*>& found)
{
    if (element.kind == kind) found.push_back(&element);
    for (const Element& child : element.children) collect(child, kind, found);
}

}  // namespace

std::vector<const Element*> find_all(const Element& root, Kind kind)
{
    std::vector<const Element*> found;
    collect(root, kind, found);
    return found;
}

}  // namespace darvane::elements
