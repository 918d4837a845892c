#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Draws and edits the cells of the discount tables. Every editable (percent) cell shows its
// value in a rounded box as wide as " 100.00 ", followed by "%"; the edited cell shows a filled
// box under its editor, and the edited row and the row under the mouse get the window colour.
// Column 0 is bold. The editor takes numbers from 0 to 100 with 2 decimals; Tab and Backtab move
// it down and up the same column and never out of the table. Reads the text alignment role.
class DiscountTableItemDelegate : public QStyledItemDelegate
{
public:
    // The parent is the table view that uses the delegate.
    explicit DiscountTableItemDelegate(QObject *parent);
    ~DiscountTableItemDelegate() override;

    bool eventFilter(QObject *object, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The width of the percent box and of the editor in these font metrics.
    static int percentBoxWidth(const QFontMetrics &metrics);

private:
    // Persistent, so that it still names the edited cell's row after the model changes.
    mutable QPersistentModelIndex m_editedIndex;
    mutable bool m_editing = false;
};
