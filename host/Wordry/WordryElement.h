#pragma once

#include <QBrush>

#include <memory>

namespace Wordry {

class ReportBuilder;

// A piece of a report: a small copyable settings object that builds itself into the report's
// document through a ReportBuilder, which owns the cursor and the inherited state.
class Element
{
public:
    virtual ~Element();

    // The background of the element's text (for text elements) or of the whole element.
    void setBackground(const QBrush &brush) { m_background = brush; }
    QBrush background() const { return m_background; }

    virtual void build(ReportBuilder &builder) const = 0;
    virtual std::unique_ptr<Element> clone() const = 0;

protected:
    Element() = default;
    Element(const Element &) = default;
    Element &operator=(const Element &) = default;

private:
    QBrush m_background;
};

} // namespace Wordry
