#pragma once

#include <QXlsx/qxlsx_export.h>

#include <QHashFunctions>
#include <QString>

namespace QXlsx {

// The look of a cell: its number-format code and its horizontal alignment. A default Format
// is Excel's "General" number format with the alignment that follows the value's type.
class QXLSX_EXPORT Format
{
public:
    enum HorizontalAlignment { AlignGeneral, AlignLeft, AlignHCenter, AlignRight };

    Format() = default;

    // Number-format code such as "0.00" or "#0.000"; empty means General.
    QString numberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString &code);

    HorizontalAlignment horizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(HorizontalAlignment alignment) { m_horizontalAlignment = alignment; }

    bool isDefault() const { return m_numberFormat.isEmpty() && m_horizontalAlignment == AlignGeneral; }

    friend bool operator==(const Format &a, const Format &b)
    {
        return a.m_numberFormat == b.m_numberFormat && a.m_horizontalAlignment == b.m_horizontalAlignment;
    }
    friend bool operator!=(const Format &a, const Format &b) { return !(a == b); }
    friend size_t qHash(const Format &format, size_t seed = 0)
    {
        return qHashMulti(seed, format.m_numberFormat, int(format.m_horizontalAlignment));
    }

private:
    QString m_numberFormat;
    HorizontalAlignment m_horizontalAlignment = AlignGeneral;
};

} // namespace QXlsx
