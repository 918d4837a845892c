#pragma once

#include <QDialogButtonBox>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

// The buttons that act for a sub-window, each with its role. The box does not place them (they
// stay where their owner laid them out); the sub-window clicks the accept-role button on
// Return and the reject-role button on Escape.
class KorvoActionButtonBox : public QObject
{
    Q_OBJECT

public:
    explicit KorvoActionButtonBox(QObject *parent = nullptr);

    void addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role);
    // The buttons of a role still alive, in the order they were added.
    QList<QAbstractButton *> buttons(QDialogButtonBox::ButtonRole role) const;

private:
    struct Entry
    {
        QPointer<QAbstractButton> button;
        QDialogButtonBox::ButtonRole role;
    };
    QList<Entry> m_entries;
};
