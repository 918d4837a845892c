/*
 * Keeps a text document together with the builder that fills it, and paints the finished pages on
 * a paged device. Content calls go straight to the builder, whose cursor moves on through the
 * document, so the order of calls is the order on paper. Page size and margins are held in
 * millimetres and pushed into the document by lay_out_pages, which runs at construction and after
 * either one changes.
 */
#include "WordryReport.h"

#include "WordryElement.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace Wordry {

// The builder is made from *m_document, so m_document has to stay declared before m_builder in the
// class.
Report::Report()
    : m_document(std::make_unique<QTextDocument>())
    , m_builder(*m_document, QTextCursor(m_document.get()))
    , m_pageSize(QPageSize::A4)
    , m_pageMargins(15, 15, 15, 15)
{
    // Has to come before lay_out_pages: it writes the root frame's margins, which lay_out_pages
    // then replaces with the page margins.
    m_document->setDocumentMargin(0);
    m_builder.setDefaultFont(m_document->defaultFont());
    lay_out_pages();
}

Report::~Report() = default;

void Report::addElement(const Element &element, Qt::Alignment alignment, const QColor &background)
{
    m_builder.startParagraph(alignment, background);
    element.build(m_builder);
}

void Report::addPageBreak()
{
    m_builder.addPageBreak();
}

void Report::addVerticalSpacing(double mm)
{
    m_builder.addVerticalSpacing(mm);
}

QFont Report::defaultFont() const
{
    return m_builder.defaultFont();
}

void Report::setDefaultFont(const QFont &font)
{
    // The builder writes its font into each paragraph it starts, so paragraphs already added keep
    // the font they were built with.
    m_document->setDefaultFont(font);
    m_builder.setDefaultFont(font);
}

void Report::setParagraphMargins(double left, double top, double right, double bottom)
{
    m_builder.setParagraphMargins(left, top, right, bottom);
}

void Report::setTabPositions(const QList<QTextOption::Tab> &tabs)
{
    m_builder.setTabPositions(tabs);
}

QTextOption::Tab Report::rightAlignedTab() const
{
    // The position is fixed at the time of the call; a later change of page size or margins does
    // not recompute it.
    return QTextOption::Tab(textWidth(), QTextOption::RightTab);
}

void Report::setPageSize(const QPageSize &size)
{
    m_pageSize = size;
    lay_out_pages();
}

void Report::setPageMargins(const QMarginsF &margins)
{
    m_pageMargins = margins;
    lay_out_pages();
}

double Report::textWidth() const
{
    const QSizeF page = m_pageSize.size(QPageSize::Millimeter);
    // A4 with 15 mm margins leaves 210 - 30 = 180 mm, about 680 pixels.
    return ReportBuilder::mmToPixels(page.width() - m_pageMargins.left() - m_pageMargins.right());
}

void Report::lay_out_pages()
{
    const QSizeF page = m_pageSize.size(QPageSize::Millimeter);
    m_document->setPageSize(QSizeF(ReportBuilder::mmToPixels(page.width()), ReportBuilder::mmToPixels(page.height())));
    QTextFrameFormat root = m_document->rootFrame()->frameFormat();
    root.setLeftMargin(ReportBuilder::mmToPixels(m_pageMargins.left()));
    root.setTopMargin(ReportBuilder::mmToPixels(m_pageMargins.top()));
    root.setRightMargin(ReportBuilder::mmToPixels(m_pageMargins.right()));
    root.setBottomMargin(ReportBuilder::mmToPixels(m_pageMargins.bottom()));
    m_document->rootFrame()->setFrameFormat(root);
    // The builder limits tabs by this width, so it must follow every page change; paragraphs
    // already built keep their tabs.
    m_builder.setTextWidth(textWidth());
}

QTextDocument &Report::document() const
{
    return *m_document;
}

int Report::pageCount() const
{
    return m_document->pageCount();
}

bool Report::print(QPagedPaintDevice *device) const
{
    if (!device)
        return false;
    device->setPageSize(m_pageSize);
    // The document's pages already contain the margins, so margins on the device would add to
    // them.
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The document is laid out on pages of the report's size in 96 dpi pixels: each page is
    // scaled to the device's page and drawn through a clip of its own.
    const QSizeF page = m_document->pageSize();
    const QRectF target = device->pageLayout().fullRectPixels(device->logicalDpiX());
    // One factor serves both axes, which keeps proportions; a 1200 dpi device gives about 1200 /
    // 96 = 12.5.
    const double scale = target.width() / page.width();
    const int pages = m_document->pageCount();
    for (int i = 0; i < pages; ++i) {
        // Beginning to paint already opens the first page.
        if (i > 0)
            device->newPage();
        painter.save();
        painter.scale(scale, scale);
        // Coming after the scale, this offset is in document pixels: the third A4 page is moved up
        // by 2 * 1122.5 = 2245.
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        // Text without a colour of its own is drawn in the palette's text colour, which could be
        // light under a dark application palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return true;
}

} // namespace Wordry
