#pragma once

#include <QList>
#include <QListWidget>
#include <QString>
#include <QVariant>

// A list whose entries the user puts in order by dragging them (or with Ctrl+Up and Ctrl+Down on
// the current entry), each entry optionally with a check box. An entry carries a text, a value
// (DataRole) and a second text (OtherTextRole, shown as its tool tip).
//
// With setAllowAllUnchecked(false) the list refuses to have no entry checked: unticking the
// last checked entry ticks it again. Entries added unchecked are taken as given.
class ReorderableListWidget : public QListWidget
{
    Q_OBJECT

public:
    enum Role : int {
        DataRole = Qt::UserRole,
        OtherTextRole = Qt::UserRole + 1,
    };

    // One entry as items() gives it.
    struct Item
    {
        QString title;
        QVariant data;
        bool checked = false;
    };

    explicit ReorderableListWidget(QWidget *parent = nullptr);

    // Whether entries added from now on may show a check box.
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    void setAllowAllUnchecked(bool allow) { m_allowAllUnchecked = allow; }
    bool allowAllUnchecked() const { return m_allowAllUnchecked; }

    using QListWidget::addItem;
    // Appends an entry; it shows a check box, in the given state, when both the list and the
    // entry are checkable.
    QListWidgetItem *addItem(const QString &text, const QVariant &data, bool checkable, bool checked,
                             const QString &otherText);
    // A checkable entry without a second text.
    QListWidgetItem *addItem(const QString &text, const QVariant &data, bool checked);
    void clearItems();
    // Every entry in its current order.
    QList<Item> items() const;

    QVariant itemData(int row) const;
    bool isItemChecked(int row) const;
    QString itemOtherText(int row) const;

    // Moves the entry at from to the place to (both rows of the list as it is now).
    void moveItem(int from, int to);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keepOneChecked(QListWidgetItem *changed);

    bool m_checkable = false;
    bool m_allowAllUnchecked = true;
};
