#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// A text translated only when it is shown: a translation key and the arguments that fill
// %1, %2, ... of the translated text, looked up in a translation context ("QObject" unless the
// maker names another). Travels in QVariant (item data, signals); a
// converter to QString is registered, so QVariant::toString() gives the translated text.
class QStringWithArgsDeferedTranslation
{
public:
    QStringWithArgsDeferedTranslation() = default;
    QStringWithArgsDeferedTranslation(const QString &key, const QStringList &args = {}, const char *context = "QObject");

    QString key() const { return m_key; }
    QStringList args() const { return m_args; }

    // The translation of the key in its context, with the arguments filled in.
    QString toString() const;
    operator QString() const { return toString(); }
    QVariant toVariant() const;

    bool operator==(const QStringWithArgsDeferedTranslation &other) const;

private:
    QByteArray m_context;
    QString m_key;
    QStringList m_args;
};

Q_DECLARE_METATYPE(QStringWithArgsDeferedTranslation)
