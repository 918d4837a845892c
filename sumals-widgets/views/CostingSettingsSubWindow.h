#pragma once

#include "KorvoSubWindow.h"
#include "sumalswidgets_export.h"

class CostingLineWidget;
class QPushButton;
class SumalsUserPlugin;
class TitleWidget;

// The window in which the user edits the default commercial conditions of the user plug-in,
// in three sections side by side:
//   supply:     wire supply (%), gross margin (%)
//   work force: work-force unit, hourly rate (price-list currency)
//   transport:  lump-sum estimate (price-list currency)
// The lines start from the current defaults and are the window's working copy: Validate writes
// the five values into SumalsUserPlugin::defaultCostingSettings() and closes the window; Cancel
// and closing the window leave the defaults as they were.
class SUMALSWIDGETS_EXPORT CostingSettingsSubWindow : public KorvoSubWindow
{
    Q_OBJECT

public:
    CostingSettingsSubWindow(SumalsUserPlugin *userPlugin, QWidget *parent = nullptr);

    void retranslate();

Q_SIGNALS:
    // Declared for the host's connections; the window emits none of them.
    void wireSupplyChanged(double value);
    void marginChanged(double value);
    void umoWorkForceChanged(double value);
    void rateWorkForceChanged(double value);
    void transportChanged(double value);

private:
    QWidget *buildSupplyView();
    QWidget *buildWorkForceView();
    QWidget *buildTransportView();
    QWidget *buildView(TitleWidget *title, const QList<CostingLineWidget *> &lines);
    CostingLineWidget *buildLine(const char *captionKey, double value, const QString &unit, QPalette::ColorRole band);
    void validate();

    SumalsUserPlugin *m_userPlugin;
    QPushButton *m_validateButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    TitleWidget *m_supplyTitle = nullptr;
    TitleWidget *m_workForceTitle = nullptr;
    TitleWidget *m_transportTitle = nullptr;
    CostingLineWidget *m_wireSupplyLine = nullptr;
    CostingLineWidget *m_grossMarginLine = nullptr;
    CostingLineWidget *m_workForceUnitLine = nullptr;
    CostingLineWidget *m_workForceRateLine = nullptr;
    CostingLineWidget *m_transportLine = nullptr;
};
