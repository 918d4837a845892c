#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextOption>

class QImage;
class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace Wordry {

// Builds elements into a document: owns the cursor and the state that every element inherits
// (default font, paragraph margins in millimetres, tab positions), and starts each element's
// paragraph. A builder for a table cell inherits the state of the builder it is made from.
//
// The cursor stands in a "fresh" paragraph when nothing was written into it yet: the next
// element reuses it instead of leaving it empty.
class ReportBuilder
{
public:
    // Set on the frames that HLineElement draws, so that readers of a document can tell them.
    static constexpr int HorizontalLineProperty = QTextFormat::UserProperty + 1;

    ReportBuilder(QTextDocument &document, const QTextCursor &cursor);

    static double mmToPixels(double mm);

    QTextDocument &document() const { return *m_document; }
    QTextCursor &cursor() { return m_cursor; }

    QFont defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QFont &font) { m_defaultFont = font; }
    // Margins of the paragraphs started from now on, in millimetres.
    void setParagraphMargins(double left, double top, double right, double bottom);
    QMarginsF paragraphMargins() const { return m_margins; }
    void setTabPositions(const QList<QTextOption::Tab> &tabs) { m_tabs = tabs; }
    QList<QTextOption::Tab> tabPositions() const { return m_tabs; }
    // The width of the report's paragraphs before their margins, in pixels (0: not known, as
    // in table cells). A tab beyond a paragraph's width is moved to its right edge, so that the
    // text after a right-aligned tab never wraps.
    void setTextWidth(double width) { m_textWidth = width; }

    // Starts the paragraph of the next element (or reuses a fresh one).
    void startParagraph(Qt::Alignment alignment, const QColor &background = QColor());
    // The next paragraph or table starts a new page.
    void addPageBreak();
    // An empty paragraph of that height, in millimetres.
    void addVerticalSpacing(double mm);

    // Inserts a table where the paragraph was started; leaveTable moves the cursor after it.
    QTextTable *insertTable(int rows, int columns, const QTextFrameFormat &format);
    void leaveTable(QTextTable *table);
    // Inserts an empty frame (a drawn shape) and moves the cursor after it.
    void insertFrame(const QTextFrameFormat &format);
    // A builder inside a table cell, with this builder's state.
    ReportBuilder cellBuilder(const QTextTableCell &cell) const;

    // Registers an image with the document and returns its name.
    QString addImageResource(const QImage &image);

private:
    QTextBlockFormat paragraph_format(Qt::Alignment alignment, const QColor &background) const;
    void shrink_anchor_paragraph(int position);

    QTextDocument *m_document;
    QTextCursor m_cursor;
    QFont m_defaultFont;
    QMarginsF m_margins;
    QList<QTextOption::Tab> m_tabs;
    double m_textWidth = 0.0;
    bool m_fresh = true;
    bool m_pageBreakPending = false;
};

} // namespace Wordry
