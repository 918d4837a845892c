#pragma once

#include "sumalswidgets_export.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QTreeView;

// Draws the cells of a report table: a background inset by one pixel from the row's
// edges, from the palette role in Qt::BackgroundRole (an int) or else alternating
// Base/AlternateBase by row; the text pen from the palette role in Qt::ForegroundRole;
// roomier margins for cells with a decoration. Spacer rows may set their height in
// Qt::SizeHintRole. Edits go through a line edit that accepts numbers from 0 to the
// column's header SumalsRoles::HeaderEditorMaximumRole; the edited cell shows only its
// background behind the editor.
class SUMALSWIDGETS_EXPORT TableItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TableItemDelegate(QTreeView *parent);
    ~TableItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    // The cell whose editor is open; persistent, so that it follows the row through a sort.
    mutable QPersistentModelIndex m_editedIndex;
    mutable bool m_editing = false;
};
