/*
 * Paints a table cell and, on total rows, lays a white badge with an image and the transport count
 * over it. Painting and size hint both ask badgeCount, which reads the transport object anew on
 * each call, so a count of 0 or 1, or a null transport, means no badge and no room for one.
 */
#include "ColumnTransportItemDelegate.h"

#include "CostingTransport.h"
#include "SumalsRoles.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QSize TransportImageSize(16, 13);
constexpr int BadgeMargin = 5;
constexpr int CountOffset = 21; // from the image's left edge to the count's text
constexpr int BadgeExtraWidth = 16 + 20;
constexpr int ColumnExtraWidth = 16 + 25;
constexpr int PlainExtraWidth = 5;

} // namespace

ColumnTransportItemDelegate::ColumnTransportItemDelegate(QTreeView *parent, CostingTransport *transport)
    : TableItemDelegate(parent)
    , m_transport(transport)
{
}

ColumnTransportItemDelegate::~ColumnTransportItemDelegate() = default;

int ColumnTransportItemDelegate::badgeCount() const
{
    const int count = m_transport ? m_transport->transportCount() : 0;
    return count > 1 ? count : 0;
}

void ColumnTransportItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    TableItemDelegate::paint(painter, option, index);

    const int count = badgeCount();
    if (count == 0 || index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Total)
        return;

    painter->save();
    const QRect &r = option.rect;
    const QString text = QString::number(count);
    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);

    // For a cell at left 100, top 50, height 30 and a text 14 wide, the badge runs from (105, 55)
    // to (150, 75). The image starts at (110, 60) and the text at x = 131, ending 5 pixels before
    // the right edge.
    const QRect badge(QPoint(r.left() + BadgeMargin, r.top() + BadgeMargin),
                      QPoint(r.left() + BadgeExtraWidth + textWidth, r.top() - BadgeMargin + r.height()));
    painter->setBrush(Qt::white);
    painter->setPen(Qt::white);
    painter->drawRoundedRect(badge, 2.0, 2.0, Qt::AbsoluteSize);

    const QRect image(badge.topLeft() + QPoint(BadgeMargin, BadgeMargin), TransportImageSize);
    painter->drawPixmap(image, QPixmap(QStringLiteral(":/redTransport")));

    painter->setPen(option.palette.color(QPalette::BrightText));
    painter->drawText(QPoint(image.left() + CountOffset, image.top() + metrics.height() - BadgeMargin), text);
    painter->restore();
}

QSize ColumnTransportItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The row type is not checked, so rows without a badge ask for the extra width too. A text 14
    // wide adds 41 + 14 = 55 pixels.
    const QSize base = TableItemDelegate::sizeHint(option, index);
    const int count = badgeCount();
    if (count == 0)
        return QSize(base.width() + PlainExtraWidth, base.height());
    const int extra = ColumnExtraWidth + option.fontMetrics.horizontalAdvance(QString::number(count));
    return QSize(base.width() + extra, base.height());
}
