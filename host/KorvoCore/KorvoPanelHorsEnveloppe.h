#pragma once

#include "KorvoPanel.h"

// Devices of a study that stand outside any enclosure, gathered as a panel of their own.
class KorvoPanelHorsEnveloppe : public KorvoPanel
{
    Q_OBJECT
public:
    explicit KorvoPanelHorsEnveloppe(QObject *parent = nullptr);
    ~KorvoPanelHorsEnveloppe() override;

    bool isHorsEnveloppe() const override { return true; }
};
