/*
 * Builds a panel as a plug-in carrier; its starting values come from the member initialisers in
 * the class.
 */
#include "KorvoPanel.h"

KorvoPanel::KorvoPanel(QObject *parent)
    : KorvoObjectWithPlugins(parent)
{
}

KorvoPanel::~KorvoPanel() = default;
