#include "CustomServiceDelegate.h"

#include <QLineEdit>

QWidget* CustomServiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (!editor)
        return nullptr;
    // The table itself paints no background; the editor must, to hide the cell's text.
    editor->setAutoFillBackground(true);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setAlignment(Qt::AlignCenter);
    return editor;
}
