#pragma once

#include "WordryReportBuilder.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QTextOption>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace Wordry {

class Element;

// A text report: a document filled element by element, in reading order, and printed on pages
// of the report's page size and margins (A4 portrait, 15 mm margins by default).
//
// Each element is built into the document as it is added (addElement copies nothing and keeps
// no reference), so the objects an element reads, such as an auto-table's model, need only
// live during the call.
//
//   Wordry::Report report;
//   Wordry::TextElement title(QStringLiteral("Material"));
//   report.addElement(title);
//   report.addPageBreak();
//   report.print(&pdfWriter);
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Builds the element into a new paragraph with that alignment and background colour (an
    // invalid colour: none).
    void addElement(const Element &element, Qt::Alignment alignment = Qt::AlignLeft, const QColor &background = QColor());
    void addPageBreak();
    // Empty space of that height, in millimetres.
    void addVerticalSpacing(double mm);

    QFont defaultFont() const;
    void setDefaultFont(const QFont &font);
    // Margins of the paragraphs added from now on, in millimetres.
    void setParagraphMargins(double left, double top, double right, double bottom);
    void setTabPositions(const QList<QTextOption::Tab> &tabs);
    // A right-aligned tab at the right edge of the text width (of each paragraph, inside its
    // margins).
    QTextOption::Tab rightAlignedTab() const;

    void setPageSize(const QPageSize &size);
    QPageSize pageSize() const { return m_pageSize; }
    // Page margins in millimetres.
    void setPageMargins(const QMarginsF &margins);
    QMarginsF pageMargins() const { return m_pageMargins; }
    // The width that paragraphs fill, in document pixels.
    double textWidth() const;

    // The document as built so far.
    QTextDocument &document() const;
    int pageCount() const;
    // Prints every page on device (a QPrinter or a QPdfWriter); false when it cannot paint.
    bool print(QPagedPaintDevice *device) const;

private:
    void lay_out_pages();

    std::unique_ptr<QTextDocument> m_document;
    ReportBuilder m_builder;
    QPageSize m_pageSize;
    QMarginsF m_pageMargins;
};

} // namespace Wordry
