/*
 * Keeps an entry's value, second text and check state in its QListWidgetItem, so they travel with
 * it when it is moved. Ctrl+Up and Ctrl+Down go through moveItem(), while dragging is left to
 * QListWidget's internal move. Changes to items arrive by itemChanged at keepOneChecked(), which
 * may tick an entry again.
 */
#include "ReorderableListWidget.h"

#include <QKeyEvent>

ReorderableListWidget::ReorderableListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, &ReorderableListWidget::keepOneChecked);
}

QListWidgetItem *ReorderableListWidget::addItem(const QString &text, const QVariant &data, bool checkable,
                                                bool checked, const QString &otherText)
{
    auto *item = new QListWidgetItem(text);
    item->setData(DataRole, data);
    item->setData(OtherTextRole, otherText);
    if (!otherText.isEmpty())
        item->setToolTip(otherText);
    // Without Qt::ItemIsDropEnabled an entry is no drop target itself, so a dragged one lands
    // between entries.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (m_checkable && checkable) {
        flags |= Qt::ItemIsUserCheckable;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    item->setFlags(flags);
    // The item joins the list only once it is filled, so setting its check state emits no
    // itemChanged and keepOneChecked() does not run for it.
    QListWidget::addItem(item);
    return item;
}

QListWidgetItem *ReorderableListWidget::addItem(const QString &text, const QVariant &data, bool checked)
{
    return addItem(text, data, true, checked, QString());
}

void ReorderableListWidget::clearItems()
{
    clear();
}

QList<ReorderableListWidget::Item> ReorderableListWidget::items() const
{
    QList<Item> result;
    result.reserve(count());
    for (int row = 0; row < count(); ++row)
        result.append({item(row)->text(), itemData(row), isItemChecked(row)});
    return result;
}

void ReorderableListWidget::keepOneChecked(QListWidgetItem *changed)
{
    if (m_allowAllUnchecked || !(changed->flags() & Qt::ItemIsUserCheckable) || changed->checkState() == Qt::Checked)
        return;
    for (int row = 0; row < count(); ++row) {
        if (isItemChecked(row))
            return;
    }
    // Ticking the entry again would emit itemChanged once more; the blocker keeps that from this
    // slot and from other listeners of the list.
    const QSignalBlocker quiet(this);
    changed->setCheckState(Qt::Checked);
}

QVariant ReorderableListWidget::itemData(int row) const
{
    // item() gives null for a row outside the list, which reads as an invalid value here.
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(DataRole) : QVariant();
}

bool ReorderableListWidget::isItemChecked(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry && (entry->flags() & Qt::ItemIsUserCheckable) && entry->checkState() == Qt::Checked;
}

QString ReorderableListWidget::itemOtherText(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(OtherTextRole).toString() : QString();
}

void ReorderableListWidget::moveItem(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // Read before takeItem(), which makes another entry current.
    const bool wasCurrent = currentRow() == from;
    QListWidgetItem *entry = takeItem(from);
    // With the entry taken out, to is already its final row: moving A in A B C from 0 to 2 leaves
    // B C, and inserting at 2 puts A last.
    insertItem(to, entry);
    if (wasCurrent)
        setCurrentRow(to);
}

void ReorderableListWidget::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    if (row >= 0 && event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // At either end the target is out of range, such as -1 from row 0, and moveItem() does
        // nothing. The key is still accepted, so it does not reach QListWidget's own navigation.
        moveItem(row, event->key() == Qt::Key_Up ? row - 1 : row + 1);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
