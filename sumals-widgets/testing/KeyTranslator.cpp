#include "KeyTranslator.h"

namespace SumalsTest {

KeyTranslator::KeyTranslator(const char *context, QHash<QString, QString> texts)
    : m_context(context)
    , m_texts(std::move(texts))
{
}

bool KeyTranslator::isEmpty() const
{
    return m_texts.isEmpty();
}

QString KeyTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (m_context != context)
        return QString();
    // A null text tells Qt that there is no translation: the key itself is then shown.
    return m_texts.value(QString::fromUtf8(sourceText));
}

} // namespace SumalsTest
