/*
 * Keeps the panels through guarded pointers, so a panel deleted elsewhere leaves a null entry,
 * which panels() skips.
 */
#include "KorvoStudy.h"

#include "KorvoPanel.h"

KorvoStudy::KorvoStudy(QObject *parent)
    : KorvoObjectWithPlugins(parent)
{
}

KorvoStudy::~KorvoStudy() = default;

QList<KorvoPanel *> KorvoStudy::panels() const
{
    QList<KorvoPanel *> result;
    for (const QPointer<KorvoPanel> &p : m_panels) {
        if (p)
            result.append(p);
    }
    return result;
}

void KorvoStudy::addPanel(KorvoPanel *panel)
{
    if (!panel)
        return;
    panel->setParent(this);
    m_panels.append(panel);
    // Also true once the current panel has been deleted: the next panel added then takes its
    // place.
    if (!m_currentPanel)
        m_currentPanel = panel;
}
