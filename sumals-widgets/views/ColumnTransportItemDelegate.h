#pragma once

#include "TableItemDelegate.h"

#include <QPointer>

class CostingTransport;

// The delegate of a report table's "transport" column: on each group total row it adds
// a white badge with the red transport image and the number of transports, when there
// are two or more, and widens the column to make room for it.
class SUMALSWIDGETS_EXPORT ColumnTransportItemDelegate : public TableItemDelegate
{
    Q_OBJECT

public:
    ColumnTransportItemDelegate(QTreeView *parent, CostingTransport *transport);
    ~ColumnTransportItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The count to show, or 0 when no badge is due (no transport any more, or one only).
    int badgeCount() const;

    QPointer<CostingTransport> m_transport;
};
