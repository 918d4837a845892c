#include "DoubleValidatorForLineEdit.h"

DoubleValidatorForLineEdit::DoubleValidatorForLineEdit(double bottom, double top, int decimals,
                                                       QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
    setLocale(QLocale::system());
}

QValidator::State DoubleValidatorForLineEdit::validate(QString &input, int &pos) const
{
    const QValidator::State state = QDoubleValidator::validate(input, pos);
    if (state != QValidator::Intermediate)
        return state;
    // QDoubleValidator lets "150" through as intermediate under a top of 100, as if the user
    // could still reach the range; typing more digits only moves such a number further out.
    bool ok = false;
    const double value = locale().toDouble(input, &ok);
    if (ok && ((top() >= 0.0 && value > top()) || (bottom() <= 0.0 && value < bottom())))
        return QValidator::Invalid;
    return state;
}

double DoubleValidatorForLineEdit::toDouble(const QString &text, double defaultValue)
{
    bool ok = false;
    const double value = QLocale::system().toDouble(text, &ok);
    return ok ? value : defaultValue;
}
