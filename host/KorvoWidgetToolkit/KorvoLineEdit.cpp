#include "KorvoLineEdit.h"

#include <QTimer>

KorvoLineEdit::KorvoLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void KorvoLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A mouse press that gave the focus would clear a selection made here at once.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}
