#include <QXlsx/Format.h>

namespace QXlsx {

void Format::setNumberFormat(const QString &code)
{
    // "General" is what an empty code means; one spelling keeps equal formats equal.
    m_numberFormat = code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : code;
}

} // namespace QXlsx
