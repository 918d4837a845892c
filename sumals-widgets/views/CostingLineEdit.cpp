#include "CostingLineEdit.h"

#include <QTimer>

namespace {
constexpr int Width = 55;
constexpr int Height = 25;
} // namespace

CostingLineEdit::CostingLineEdit(QWidget *parent)
    : KorvoLineEdit(parent)
{
    setFixedSize(Width, Height);
    setForegroundRole(QPalette::WindowText);
}

void CostingLineEdit::focusInEvent(QFocusEvent *event)
{
    KorvoLineEdit::focusInEvent(event);
    // A mouse press that gave the focus would clear a selection made at once.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}
