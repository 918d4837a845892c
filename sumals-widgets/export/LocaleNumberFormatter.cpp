#include "LocaleNumberFormatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Exporter {

namespace {

constexpr int MaxOwnDecimals = 17;
// The longest text written: a sign, at most 20 digits (below 2^64), 6 group separators and a
// decimal point, each symbol of at most MaxSymbolLength characters of up to 3 bytes in UTF-8.
constexpr qsizetype MaxSymbolLength = 4;
static_assert(20 + (1 + 6 + 1) * MaxSymbolLength * 3 <= LocaleNumberFormatter::MaxWrittenBytes);
constexpr int DoubleMantissaBits = 52;
// Digits of a number below 2^64.
constexpr int MaxDigits = 20;
constexpr auto PowersOfTen = [] {
    std::array<std::uint64_t, MaxDigits> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();
constexpr int DoubleExponentBias = 1075; // 1023 + the 52 bits of the mantissa
// "00", "01", ... "99".
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
}();

bool isWhiteSpace(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

void removeWhiteSpace(QString& text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
}

// |value| * 10^decimals rounded half away from zero, computed exactly on the binary value;
// false when the result would not fit in 64 bits.
bool scaledMagnitude(double value, int decimals, std::uint64_t& result)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biasedExponent = int((bits >> DoubleMantissaBits) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << DoubleMantissaBits) - 1);
    if (biasedExponent == 0x7ff)
        return false; // infinity or NaN
    int exponent = 1 - DoubleExponentBias;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t(1) << DoubleMantissaBits;
        exponent = biasedExponent - DoubleExponentBias;
    }
    // value = mantissa * 2^exponent
    // Below 2^53 * 10^17 < 2^110.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * PowersOfTen[std::size_t(decimals)];
    if (exponent >= 0) {
        if (exponent >= 64 || (scaled >> (64 - exponent)) != 0)
            return false;
        result = std::uint64_t(scaled << exponent);
        return true;
    }
    const int shift = -exponent;
    if (shift >= 127) {
        result = 0; // far below half a unit
        return true;
    }
    const unsigned __int128 one = 1;
    unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 remainder = scaled & ((one << shift) - 1);
    if (remainder >= (one << (shift - 1)))
        ++whole;
    if ((whole >> 64) != 0)
        return false;
    result = std::uint64_t(whole);
    return true;
}

} // namespace

LocaleNumberFormatter::LocaleNumberFormatter(const QLocale& locale)
    : m_locale(locale)
{
    const QString decimalPoint = locale.decimalPoint();
    const QString negativeSign = locale.negativeSign();
    QString group = locale.groupSeparator();
    if (isWhiteSpace(group) || locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        group.clear();
    m_decimalPoint = decimalPoint.toUtf8();
    m_negativeSign = negativeSign.toUtf8();
    m_groupSeparator = group.toUtf8();
    const bool shortSymbols = decimalPoint.size() <= MaxSymbolLength && negativeSign.size() <= MaxSymbolLength
                              && group.size() <= MaxSymbolLength;
    if (locale.zeroDigit() != QLatin1String("0") || !shortSymbols)
        return;

    // Use the own formatter only where it writes exactly what the locale writes.
    constexpr double samples[] = {0.0, -0.0, 1.0, -0.001, 0.125, 2.675, 0.045, 999.5, 1234.0, -12345.678,
                                  123456.0, 1234567.891, -98765432109.125, 4503599627370497.0};
    for (double sample : samples) {
        for (int decimals : {0, 1, 2, 3, 4}) {
            char own[MaxWrittenBytes];
            QString reference;
            appendThroughLocale(reference, sample, decimals);
            // A value out of the own formatter's range is left to QLocale anyway.
            const char* end = writeOwn(own, sample, decimals);
            if (end && QString::fromUtf8(own, end - own) != reference)
                return;
        }
    }
    m_fast = true;
}

void LocaleNumberFormatter::appendFixed(QString& out, double value, int decimals) const
{
    char text[MaxWrittenBytes];
    if (const char* end = writeFixed(text, value, decimals))
        out += QString::fromUtf8(text, end - text);
    else
        appendThroughLocale(out, value, decimals);
}

char* LocaleNumberFormatter::writeFixed(char* out, double value, int decimals) const
{
    return m_fast ? writeOwn(out, value, decimals) : nullptr;
}

void LocaleNumberFormatter::appendInteger(QString& out, qlonglong value)
{
    char digits[MaxWrittenBytes];
    out += QLatin1StringView(digits, writeInteger(digits, value));
}

char* LocaleNumberFormatter::writeInteger(char* out, qlonglong value)
{
    return std::to_chars(out, out + MaxWrittenBytes, value).ptr;
}

char* LocaleNumberFormatter::writeOwn(char* out, double value, int decimals) const
{
    if (decimals < 0 || decimals > MaxOwnDecimals)
        return nullptr;
    std::uint64_t magnitude = 0;
    if (!scaledMagnitude(value, decimals, magnitude))
        return nullptr;

    // The length first, then the text backwards from its end, straight at `out`. At least one
    // digit before the decimal point: 5 with 2 decimals is "0.05". A negative value keeps its
    // sign even when it rounds to zero; negative zero has none.
    // From the number of bits: 1233 / 4096 is just above log10(2).
    int digits = (std::bit_width(magnitude) * 1233) >> 12;
    digits += digits < MaxDigits && magnitude >= PowersOfTen[std::size_t(digits)];
    digits = std::max(digits, 1);
    const int integerDigits = std::max(digits - decimals, 1);
    const qsizetype groupLength = m_groupSeparator.size();
    const bool negative = std::signbit(value) && value != 0.0;
    const qsizetype length = (negative ? m_negativeSign.size() : 0) + integerDigits
                             + (integerDigits - 1) / 3 * groupLength
                             + (decimals > 0 ? m_decimalPoint.size() + decimals : 0);
    char* const end = out + length;
    char* p = end;
    const auto put = [&p](const QByteArray& symbol) {
        for (qsizetype i = symbol.size(); i-- > 0;)
            *--p = symbol.constData()[i];
    };
    // Two digits at a time where no symbol comes between them.
    const auto putDigits = [&p, &magnitude](int count) {
        for (; count >= 2; count -= 2) {
            const auto pair = std::size_t(magnitude % 100) * 2;
            magnitude /= 100;
            *--p = DigitPairs[pair + 1];
            *--p = DigitPairs[pair];
        }
        if (count == 1) {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        }
    };
    putDigits(decimals);
    if (decimals > 0)
        put(m_decimalPoint);
    if (groupLength == 0) {
        putDigits(integerDigits);
    } else {
        for (int left = integerDigits; left > 0; left -= 3) {
            if (left != integerDigits)
                put(m_groupSeparator);
            putDigits(std::min(left, 3));
        }
    }
    if (negative)
        put(m_negativeSign);
    return end;
}

void LocaleNumberFormatter::appendThroughLocale(QString& out, double value, int decimals) const
{
    QString text = m_locale.toString(value, 'f', decimals);
    removeWhiteSpace(text);
    out += text;
}

} // namespace Exporter
