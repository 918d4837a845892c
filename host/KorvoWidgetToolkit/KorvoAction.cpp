#include "KorvoAction.h"

KorvoAction::KorvoAction(const QStringWithArgsDeferedTranslation &text, QObject *parent)
    : QAction(text.toString(), parent)
    , m_text(text)
{
}

void KorvoAction::retranslate()
{
    setText(m_text.toString());
}
