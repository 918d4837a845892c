/*
 * Styles a compact number field, formats the values given to it and selects its text on focus
 * through a zero timer, which fires only after control returns to the event loop.
 */
#include "BannerLineEdit.h"

#include "SumalsModuleConstants.h"

#include <QLocale>
#include <QTimer>

namespace {
constexpr int MaximumWidth = 55;
constexpr int ValueDecimals = 2;
} // namespace

BannerLineEdit::BannerLineEdit(QWidget *parent)
    : KorvoLineEdit(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setMaximumWidth(MaximumWidth);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignRight);
}

BannerLineEdit::~BannerLineEdit() = default;

void BannerLineEdit::setValue(const QVariant &value)
{
    // A non-null value that is not numeric converts to 0 and shows as zero, not as the
    // placeholder.
    if (value.isNull())
        setText(missingValuePlaceholder);
    else
        setText(QLocale::system().toString(value.toDouble(), 'f', ValueDecimals));
}

void BannerLineEdit::focusInEvent(QFocusEvent *event)
{
    KorvoLineEdit::focusInEvent(event);
    // A mouse press that gave the focus would clear a selection made at once.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}
