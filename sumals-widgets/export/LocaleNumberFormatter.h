#pragma once

#include <QLocale>
#include <QString>

namespace Exporter {

// Writes the numbers of export cells: the text of QLocale::toString(value, 'f', decimals) with
// every white space removed, appended to a line without a QString per number.
//
// Common values (no more than 17 decimals, less than 2^64 units of the last decimal) of locales
// with ASCII digits and grouping by thousands are written by a formatter of its own that rounds
// the exact binary value half away from zero, as QLocale does; a locale it does not format alike
// on a set of samples (or any other value) goes through QLocale.
class LocaleNumberFormatter
{
public:
    explicit LocaleNumberFormatter(const QLocale& locale);

    void appendFixed(QString& out, double value, int decimals) const;
    // The decimal text of an integer, as QVariant::toString gives it.
    static void appendInteger(QString& out, qlonglong value);

    // Whether the locale's numbers are written without QLocale.
    bool isFast() const { return m_fast; }

private:
    bool appendOwn(QString& out, double value, int decimals) const;
    void appendThroughLocale(QString& out, double value, int decimals) const;

    QLocale m_locale;
    QString m_decimalPoint;
    QString m_negativeSign;
    QString m_groupSeparator; // empty when the locale's separator is white space
    bool m_fast = false;
};

} // namespace Exporter
