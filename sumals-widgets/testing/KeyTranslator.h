#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace SumalsTest {

// A translator from a plain table of translation keys to texts, for one context ("QObject" for
// the exporters): what the host's translation files would give, without building them.
//
//   SumalsTest::KeyTranslator texts("QObject", {{"IDS_MARQUE", "Brand"}});
//   QCoreApplication::installTranslator(&texts);
class KeyTranslator : public QTranslator
{
public:
    KeyTranslator(const char *context, QHash<QString, QString> texts);

    bool isEmpty() const override;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;

private:
    QByteArray m_context;
    QHash<QString, QString> m_texts;
};

} // namespace SumalsTest
