#pragma once

#include <QDoubleValidator>

// Accepts numbers from bottom to top with at most the given decimals, written in
// the default locale's plain notation (no exponent), as a line edit's validator.
class DoubleValidatorForLineEdit : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleValidatorForLineEdit(double bottom, double top, int decimals, QObject *parent = nullptr);
};
