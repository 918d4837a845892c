#pragma once

#include <QObject>

class SumalsPanelPlugin;

// What the costings of one panel share: the plug-in they belong to, a net purchase amount and
// a margin rate (percent).
class PanelCosting : public QObject
{
    Q_OBJECT
public:
    // The plug-in, when given, owns the costing.
    explicit PanelCosting(SumalsPanelPlugin *plugin);
    ~PanelCosting() override;

    SumalsPanelPlugin *plugin() const { return m_plugin; }
    double purchaseAmount() const { return m_purchaseAmount; }
    void setPurchaseAmount(double amount) { m_purchaseAmount = amount; }
    double margin() const { return m_margin; }
    void setMargin(double percent) { m_margin = percent; }

private:
    SumalsPanelPlugin *m_plugin;
    double m_purchaseAmount = 0.0;
    double m_margin = 0.0;
};
