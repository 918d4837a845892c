#include "DoubleValidatorForLineEdit.h"

DoubleValidatorForLineEdit::DoubleValidatorForLineEdit(double bottom, double top, int decimals,
                                                       QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
}
