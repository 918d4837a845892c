/*
 * Paints the printed look over the rearranged columns by answering one role for cells and one for
 * the horizontal header, and hands everything else to the base class.
 */
#include "SumalPrintProxy.h"

#include "SumalPrintHelper.h"

#include <QColor>

SumalPrintProxy::SumalPrintProxy()
    : SumalPrintProxy(nullptr)
{
}

SumalPrintProxy::SumalPrintProxy(QObject *parent)
    : KRearrangeColumnsProxyModel(parent)
{
}

QVariant SumalPrintProxy::data(const QModelIndex &index, int role) const
{
    // The row is the proxy's own, so the bands follow the printed order. An invalid index goes on
    // to the base class.
    if (role == Qt::BackgroundRole && index.isValid())
        return index.row() % 2 == 0 ? SumalPrintHelper::alternateRowColor() : QColor(Qt::white);
    return KRearrangeColumnsProxyModel::data(index, role);
}

QVariant SumalPrintProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ForegroundRole)
        return SumalPrintHelper::blue();
    return KRearrangeColumnsProxyModel::headerData(section, orientation, role);
}
