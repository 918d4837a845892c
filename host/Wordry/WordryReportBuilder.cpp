/*
 * Writes paragraphs, tables, frames and images into a QTextDocument at one moving cursor.
 * Everything that needs a paragraph goes through startParagraph, which applies margins, tabs and a
 * pending page break, and uses m_fresh to choose between reusing the current empty paragraph and
 * inserting a new one. Tables and frames get an anchor paragraph first, which is then flattened.
 * After insertTable the cursor is inside the table, so leaveTable must be called before more
 * content is added behind it.
 */
#include "WordryReportBuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace Wordry {

namespace {

// The document's unit is the logical pixel of a 96 dpi screen.
constexpr double pixelsPerInch = 96.0;
constexpr double mmPerInch = 25.4;
// Keeps a tab a hair inside the paragraph, so that the text before it never wraps.
constexpr double tabInset = 1.0;

} // namespace

ReportBuilder::ReportBuilder(QTextDocument &document, const QTextCursor &cursor)
    : m_document(&document)
    , m_cursor(cursor)
    , m_defaultFont(document.defaultFont())
{
}

double ReportBuilder::mmToPixels(double mm)
{
    // For example, 25.4 mm gives 96 pixels and 15 mm about 56.7.
    return mm * pixelsPerInch / mmPerInch;
}

void ReportBuilder::setParagraphMargins(double left, double top, double right, double bottom)
{
    m_margins = QMarginsF(left, top, right, bottom);
}

QTextBlockFormat ReportBuilder::paragraph_format(Qt::Alignment alignment, const QColor &background) const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLeftMargin(mmToPixels(m_margins.left()));
    format.setTopMargin(mmToPixels(m_margins.top()));
    format.setRightMargin(mmToPixels(m_margins.right()));
    format.setBottomMargin(mmToPixels(m_margins.bottom()));
    QList<QTextOption::Tab> tabs = m_tabs;
    if (m_textWidth > 0.0) {
        // With a text width of 680 and no margins, a tab at 680 moves to 679 and one at 300 stays.
        // Only the copied list changes, so each paragraph limits the original positions by its own
        // margins.
        const double rightEdge = m_textWidth - format.leftMargin() - format.rightMargin() - tabInset;
        for (QTextOption::Tab &tab : tabs)
            tab.position = qMin(tab.position, rightEdge);
    }
    format.setTabPositions(tabs);
    if (background.isValid())
        format.setBackground(background);
    if (m_pageBreakPending)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

void ReportBuilder::startParagraph(Qt::Alignment alignment, const QColor &background)
{
    // Must be computed before m_pageBreakPending is cleared below, since the format is what
    // carries the break.
    const QTextBlockFormat format = paragraph_format(alignment, background);
    QTextCharFormat text;
    text.setFont(m_defaultFont);
    if (m_fresh) {
        // Merged: a table cell keeps its own format in its first paragraph's character format.
        m_cursor.setBlockFormat(format);
        m_cursor.mergeBlockCharFormat(text);
    } else {
        m_cursor.insertBlock(format, text);
    }
    m_fresh = false;
    m_pageBreakPending = false;
}

void ReportBuilder::addPageBreak()
{
    // Only a flag is set, so repeated calls give one break, and a break with nothing after it adds
    // no page.
    m_pageBreakPending = true;
}

void ReportBuilder::addVerticalSpacing(double mm)
{
    startParagraph(Qt::AlignLeft);
    // The paragraph margins just applied are removed again, so that the height is exactly the one
    // asked for. The paragraph no longer counts as fresh, so the next element cannot reuse it and
    // undo the spacing.
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLineHeight(mmToPixels(mm), QTextBlockFormat::FixedHeight);
    m_cursor.setBlockFormat(format);
}

void ReportBuilder::shrink_anchor_paragraph(int position)
{
    // A table or frame is inserted after the (empty) paragraph the cursor stood in; that
    // paragraph keeps the page break but takes no room.
    QTextCursor anchor(m_document);
    anchor.setPosition(position);
    QTextBlockFormat format = anchor.blockFormat();
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    anchor.setBlockFormat(format);
}

QTextTable *ReportBuilder::insertTable(int rows, int columns, const QTextFrameFormat &format)
{
    startParagraph(Qt::AlignLeft);
    // Saved now because inserting the table moves the cursor into its first cell, while the anchor
    // paragraph stays at this position.
    const int position = m_cursor.position();
    QTextTable *table = m_cursor.insertTable(rows, columns, format.toTableFormat());
    shrink_anchor_paragraph(position);
    return table;
}

void ReportBuilder::leaveTable(QTextTable *table)
{
    m_cursor = table->lastCursorPosition();
    // From the end of the last cell, the next block is the paragraph that follows the table. It is
    // still empty, hence fresh.
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_fresh = true;
}

void ReportBuilder::insertFrame(const QTextFrameFormat &format)
{
    startParagraph(Qt::AlignLeft);
    const int position = m_cursor.position();
    QTextFrame *frame = m_cursor.insertFrame(format);
    QTextCursor inside = frame->firstCursorPosition();
    QTextBlockFormat empty;
    // Without this, the frame's empty paragraph would take a full text line and could stretch a
    // frame only a few pixels high.
    empty.setLineHeight(0, QTextBlockFormat::FixedHeight);
    inside.setBlockFormat(empty);
    shrink_anchor_paragraph(position);
    m_cursor = frame->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_fresh = true;
}

ReportBuilder ReportBuilder::cellBuilder(const QTextTableCell &cell) const
{
    // The copy has its own cursor and flags, so writing in the cell leaves this builder where it
    // was, and a page break still pending here is not spent inside the cell.
    ReportBuilder builder(*this);
    builder.m_cursor = cell.firstCursorPosition();
    builder.m_fresh = true;
    builder.m_pageBreakPending = false;
    // Paragraph margins belong to the report's own paragraphs, not to those in cells.
    builder.m_margins = QMarginsF();
    builder.m_textWidth = 0.0;
    return builder;
}

QString ReportBuilder::addImageResource(const QImage &image)
{
    // Copies that share image data have the same cacheKey, so adding one again reuses its name
    // instead of registering a second resource.
    const QString name = QStringLiteral("wordry-image-%1").arg(image.cacheKey());
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

} // namespace Wordry
