#pragma once

#include "QStringWithArgsDeferedTranslation.h"

#include <QAction>

// The host's action, named by a translation key: its text is the key's translation, taken
// again by retranslate() after a language change.
class KorvoAction : public QAction
{
    Q_OBJECT

public:
    KorvoAction(const QStringWithArgsDeferedTranslation &text, QObject *parent = nullptr);

    QStringWithArgsDeferedTranslation textKey() const { return m_text; }
    void retranslate();

private:
    QStringWithArgsDeferedTranslation m_text;
};
