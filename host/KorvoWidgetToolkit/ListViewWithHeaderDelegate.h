#pragma once

#include <QStyledItemDelegate>

// Draws the items of the host's choice lists: each on a row of the host's list height, and
// the items marked as headers (HeaderRole true) in bold, as titles of the items below them.
class ListViewWithHeaderDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Item role: the item is a header.
    static constexpr int HeaderRole = Qt::UserRole + 100;
    static constexpr int RowHeight = 28;

    explicit ListViewWithHeaderDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
