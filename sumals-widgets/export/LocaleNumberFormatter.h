#pragma once

#include <QLocale>
#include <QString>

namespace Exporter {

// Writes the numbers of export cells: the text of QLocale::toString(value, 'f', decimals) with
// every white space removed, appended to a line without a QString per number, as UTF-16 or
// straight into a UTF-8 buffer.
//
// Common values (no more than 17 decimals, less than 2^64 units of the last decimal) of locales
// with ASCII digits and grouping by thousands are written by a formatter of its own that rounds
// the exact binary value half away from zero, as QLocale does; a locale it does not format alike
// on a set of samples (or any other value) goes through QLocale.
class LocaleNumberFormatter
{
public:
    explicit LocaleNumberFormatter(const QLocale& locale);

    // The room writeFixed() and writeInteger() need at `out`.
    static constexpr qsizetype MaxWrittenBytes = 160;

    void appendFixed(QString& out, double value, int decimals) const;
    // The same text in UTF-8 at `out`, returning its end; null, with nothing written, for a value
    // that only QLocale writes (appendFixed() then does).
    char* writeFixed(char* out, double value, int decimals) const;
    // The decimal text of an integer, as QVariant::toString gives it.
    static void appendInteger(QString& out, qlonglong value);
    static char* writeInteger(char* out, qlonglong value);

    // The bytes other than ASCII digits that writeFixed() writes: those of the locale's decimal
    // point, negative sign and group separator.
    QByteArray symbolBytes() const { return m_decimalPoint + m_negativeSign + m_groupSeparator; }

    // Whether the locale's numbers are written without QLocale.
    bool isFast() const { return m_fast; }

private:
    void appendThroughLocale(QString& out, double value, int decimals) const;
    char* writeOwn(char* out, double value, int decimals) const;

    QLocale m_locale;
    // In UTF-8.
    QByteArray m_decimalPoint;
    QByteArray m_negativeSign;
    QByteArray m_groupSeparator; // empty when the locale's separator is white space
    bool m_fast = false;
};

} // namespace Exporter
