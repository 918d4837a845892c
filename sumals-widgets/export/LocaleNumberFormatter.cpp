#include "LocaleNumberFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Exporter {

namespace {

constexpr int MaxOwnDecimals = 17;
// The longest text written: a sign, at most 20 digits (below 2^64), 6 group separators and a
// decimal point, each symbol of at most MaxSymbolLength characters.
constexpr qsizetype MaxSymbolLength = 4;
constexpr qsizetype TextCapacity = 64;
constexpr int DoubleMantissaBits = 52;
constexpr int DoubleExponentBias = 1075; // 1023 + the 52 bits of the mantissa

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
    static constexpr auto powersOfTen = [] {
        std::array<std::uint64_t, MaxOwnDecimals + 1> powers{};
        std::uint64_t power = 1;
        for (auto& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    // Below 2^53 * 10^17 < 2^110.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * powersOfTen[std::size_t(decimals)];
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
    , m_decimalPoint(locale.decimalPoint())
    , m_negativeSign(locale.negativeSign())
{
    const QString group = locale.groupSeparator();
    if (!isWhiteSpace(group) && !locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        m_groupSeparator = group;
    const bool shortSymbols = m_decimalPoint.size() <= MaxSymbolLength && m_negativeSign.size() <= MaxSymbolLength
                              && m_groupSeparator.size() <= MaxSymbolLength;
    if (locale.zeroDigit() != QLatin1String("0") || !shortSymbols)
        return;

    // Use the own formatter only where it writes exactly what the locale writes.
    constexpr double samples[] = {0.0, -0.0, 1.0, -0.001, 0.125, 2.675, 0.045, 999.5, 1234.0, -12345.678,
                                  123456.0, 1234567.891, -98765432109.125, 4503599627370497.0};
    m_fast = true;
    for (double sample : samples) {
        for (int decimals : {0, 1, 2, 3, 4}) {
            QString own;
            QString reference;
            appendThroughLocale(reference, sample, decimals);
            // A value out of the own formatter's range is left to QLocale anyway.
            if (appendOwn(own, sample, decimals) && own != reference) {
                m_fast = false;
                return;
            }
        }
    }
}

void LocaleNumberFormatter::appendFixed(QString& out, double value, int decimals) const
{
    if (!m_fast || !appendOwn(out, value, decimals))
        appendThroughLocale(out, value, decimals);
}

void LocaleNumberFormatter::appendInteger(QString& out, qlonglong value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += QLatin1StringView(digits, end - digits);
}

bool LocaleNumberFormatter::appendOwn(QString& out, double value, int decimals) const
{
    if (decimals < 0 || decimals > MaxOwnDecimals)
        return false;
    std::uint64_t magnitude = 0;
    if (!scaledMagnitude(value, decimals, magnitude))
        return false;

    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    qsizetype count = end - digits;
    // At least one digit before the decimal point: 5 with 2 decimals is "0.05".
    char padded[48];
    const qsizetype zeros = std::max<qsizetype>(0, decimals + 1 - count);
    std::memset(padded, '0', size_t(zeros));
    std::memcpy(padded + zeros, digits, size_t(count));
    count += zeros;

    // Built in place and appended once. A negative value keeps its sign even when it rounds to
    // zero; negative zero has none.
    QChar text[TextCapacity];
    qsizetype length = 0;
    const auto put = [&](const QString& part) {
        std::copy(part.cbegin(), part.cend(), text + length);
        length += part.size();
    };
    if (std::signbit(value) && value != 0.0)
        put(m_negativeSign);
    const qsizetype integerDigits = count - decimals;
    for (qsizetype i = 0; i < integerDigits; ++i) {
        if (i > 0 && !m_groupSeparator.isEmpty() && (integerDigits - i) % 3 == 0)
            put(m_groupSeparator);
        text[length++] = QLatin1Char(padded[i]);
    }
    if (decimals > 0) {
        put(m_decimalPoint);
        for (qsizetype i = integerDigits; i < count; ++i)
            text[length++] = QLatin1Char(padded[i]);
    }
    out.append(text, length);
    return true;
}

void LocaleNumberFormatter::appendThroughLocale(QString& out, double value, int decimals) const
{
    QString text = m_locale.toString(value, 'f', decimals);
    removeWhiteSpace(text);
    out += text;
}

} // namespace Exporter
