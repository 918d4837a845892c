#include "KorvoColumnsMenu.h"

#include <QMouseEvent>

KorvoColumnsMenu::KorvoColumnsMenu(QWidget *parent)
    : QMenu(parent)
{
}

void KorvoColumnsMenu::setChangedSectionsCB(ChangedSectionsCB callback)
{
    m_changed = std::move(callback);
}

QAction *KorvoColumnsMenu::addSectionSelector(int section, const QString &text, bool checked)
{
    QAction *action = addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setData(section);
    connect(action, &QAction::toggled, this, [this, section](bool visible) {
        if (m_changed)
            m_changed(section, visible);
    });
    return action;
}

void KorvoColumnsMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = actionAt(event->position().toPoint());
    if (action && action->isCheckable() && action->isEnabled()) {
        action->trigger();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
