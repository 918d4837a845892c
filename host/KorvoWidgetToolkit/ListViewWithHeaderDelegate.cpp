/*
 * Adjusts row height and font through the delegate's style hooks and leaves the drawing to
 * QStyledItemDelegate.
 */
#include "ListViewWithHeaderDelegate.h"

ListViewWithHeaderDelegate::ListViewWithHeaderDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize ListViewWithHeaderDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // RowHeight is a minimum: a hint of 20 becomes 28, one of 40 stays 40.
    size.setHeight(qMax(size.height(), RowHeight));
    return size;
}

void ListViewWithHeaderDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Must run first: it may replace the font with the item's own, which would lose the bold.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(HeaderRole).toBool())
        option->font.setBold(true);
}
