#include "ReorderableListWidget.h"

#include <QKeyEvent>

ReorderableListWidget::ReorderableListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QListWidgetItem *ReorderableListWidget::addItem(const QString &text, const QVariant &data, bool checkable,
                                                bool checked, const QString &otherText)
{
    auto *item = new QListWidgetItem(text);
    item->setData(DataRole, data);
    item->setData(OtherTextRole, otherText);
    if (!otherText.isEmpty())
        item->setToolTip(otherText);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (m_checkable && checkable) {
        flags |= Qt::ItemIsUserCheckable;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    item->setFlags(flags);
    QListWidget::addItem(item);
    return item;
}

QVariant ReorderableListWidget::itemData(int row) const
{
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
    const bool wasCurrent = currentRow() == from;
    QListWidgetItem *entry = takeItem(from);
    insertItem(to, entry);
    if (wasCurrent)
        setCurrentRow(to);
}

void ReorderableListWidget::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    if (row >= 0 && event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveItem(row, event->key() == Qt::Key_Up ? row - 1 : row + 1);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
