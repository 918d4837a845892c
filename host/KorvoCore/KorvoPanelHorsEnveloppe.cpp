/*
 * Builds the panel variant for devices outside enclosures; it differs from its base only in the
 * answer of isHorsEnveloppe().
 */
#include "KorvoPanelHorsEnveloppe.h"

KorvoPanelHorsEnveloppe::KorvoPanelHorsEnveloppe(QObject *parent)
    : KorvoPanel(parent)
{
}

KorvoPanelHorsEnveloppe::~KorvoPanelHorsEnveloppe() = default;
