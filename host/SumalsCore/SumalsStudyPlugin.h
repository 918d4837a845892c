#pragma once

#include "DiscountSettings.h"
#include "KorvoObject.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "SumalsReportModels.h"

#include <QHash>

#include <QList>
#include <QObject>
#include <QString>

class KorvoPanel;
class KorvoStudy;

// The report module's object attached to a study: its report models.
class SumalsStudyPlugin : public KorvoObject
{
    Q_OBJECT
public:
    explicit SumalsStudyPlugin(QObject *parent = nullptr);
    ~SumalsStudyPlugin() override;

    QList<DataProxyModel *> proxyModels() const { return m_models.proxyModels(); }
    SumalsReportModels &reportModels() { return m_models; }

    // The study the plug-in is attached to, or null.
    KorvoStudy *study() const;
    // The Varesk file of every panel of the study (see SumalsPanelPlugin::vareskExport).
    QString vareskExport() const;
    // The KELD file of the study: per panel a line with its name, with panelMarking its mark
    // "=A<n>", and the values of its custom services (customServices[n - 1]); then its
    // references. Empty when the study has no panel.
    QString keldExport(bool panelMarking, const QList<QList<int>> &customServices) const;
    // The panels a KELD file lists, in the order of its panel lines: every panel of the study
    // (none without a study). Row n of the custom services belongs to panel n.
    QList<KorvoPanel *> keldAvailablePanels() const;

    // The warnings of the study's report, translated when shown.
    QList<QStringWithArgsDeferedTranslation> warnings() const { return m_warnings; }
    void setWarnings(const QList<QStringWithArgsDeferedTranslation> &warnings) { m_warnings = warnings; }
    // The study's net purchase amount of one brand's material (0 for a brand it does not use)
    // and its net price, wired and mounted, without taxes.
    double netPurchaseBrand(const QString &brand) const { return m_brandAmounts.value(brand); }
    void setNetPurchaseBrand(const QString &brand, double amount) { m_brandAmounts.insert(brand, amount); }
    double totalMonteCable() const { return m_totalMonteCable; }
    void setTotalMonteCable(double amount) { m_totalMonteCable = amount; }

    // The study's purchase discounts. applyCurrentDiscountSettings makes a copy of the given
    // settings the study's and emits currentDiscountSettingsApplied.
    const DiscountSettings &currentDiscountSettings() const { return m_currentDiscountSettings; }
    void applyCurrentDiscountSettings(const DiscountSettings &settings);

signals:
    void currentDiscountSettingsApplied();

private:
    DiscountSettings m_currentDiscountSettings;
    SumalsReportModels m_models;
    QList<QStringWithArgsDeferedTranslation> m_warnings;
    QHash<QString, double> m_brandAmounts;
    double m_totalMonteCable = 0.0;
};
