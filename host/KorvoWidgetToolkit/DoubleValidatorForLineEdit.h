#pragma once

#include <QDoubleValidator>

// Accepts numbers from bottom to top with at most the given decimals, written in
// the system locale's plain notation (no exponent), as a line edit's validator: the
// locale in which the toolkit shows numbers (LocaleDoubleProxyModel), whatever default
// locale the application set. setLocale() chooses another one.
// A number beyond a limit that no further typing can bring back (above a top of
// zero or more, below a bottom of zero or less) is refused, so it cannot be typed.
class DoubleValidatorForLineEdit : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleValidatorForLineEdit(double bottom, double top, int decimals, QObject *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;

    // The number written in text in the system locale, or defaultValue when it is none.
    static double toDouble(const QString &text, double defaultValue);
};
