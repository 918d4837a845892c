/*
 * Carries a translation key with its arguments and builds the text anew at each conversion, so it
 * follows the translators installed at that moment. The converter registered at load lets QVariant
 * reach toString() without knowing the type.
 */
#include "QStringWithArgsDeferedTranslation.h"

#include <QCoreApplication>

namespace {
// Registered when the library loads, so that any QVariant of the type converts to text.
const bool converterRegistered = QMetaType::registerConverter<QStringWithArgsDeferedTranslation, QString>(
    &QStringWithArgsDeferedTranslation::toString);
} // namespace

QStringWithArgsDeferedTranslation::QStringWithArgsDeferedTranslation(const QString &key, const QStringList &args,
                                                                     const char *context)
    : m_context(context)
    , m_key(key)
    , m_args(args)
{
}

QString QStringWithArgsDeferedTranslation::toString() const
{
    Q_UNUSED(converterRegistered)
    QString text = QCoreApplication::translate(m_context.constData(), m_key.toUtf8().constData());
    // Each arg() call fills the lowest-numbered marker left, so order matters: "%1 of %2" with "2"
    // and "3" becomes "2 of %2", then "2 of 3".
    for (const QString &arg : m_args)
        text = text.arg(arg);
    return text;
}

QVariant QStringWithArgsDeferedTranslation::toVariant() const
{
    return QVariant::fromValue(*this);
}

bool QStringWithArgsDeferedTranslation::operator==(const QStringWithArgsDeferedTranslation &other) const
{
    return m_context == other.m_context && m_key == other.m_key && m_args == other.m_args;
}
