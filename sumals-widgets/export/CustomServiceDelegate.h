#pragma once

#include <QStyledItemDelegate>

// Editor of the KELD custom-services table: the standard editor on a filled background, its
// text centred like the cells.
class CustomServiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
