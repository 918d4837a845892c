#include "KorvoActionButtonBox.h"

#include <QAbstractButton>

KorvoActionButtonBox::KorvoActionButtonBox(QObject *parent)
    : QObject(parent)
{
}

void KorvoActionButtonBox::addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role)
{
    if (button)
        m_entries.append({button, role});
}

QList<QAbstractButton *> KorvoActionButtonBox::buttons(QDialogButtonBox::ButtonRole role) const
{
    QList<QAbstractButton *> result;
    for (const Entry &entry : m_entries) {
        if (entry.button && entry.role == role)
            result.append(entry.button);
    }
    return result;
}
