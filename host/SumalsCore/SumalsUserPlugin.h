#pragma once

#include "ConditionsCommercialesSettings.h"
#include "DiscountSettings.h"
#include "IUserPlugin.h"
#include "ViewSettingsSumal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class SumalsStudyPlugin;

// The report module's object attached to the user: the report views of panels (views) and of
// studies (viewsAffaire), the default commercial conditions of new costings and the purchase
// discounts.
class SumalsUserPlugin : public QObject, public IUserPlugin
{
    Q_OBJECT
public:
    explicit SumalsUserPlugin(QObject *parent = nullptr);
    ~SumalsUserPlugin() override;

    QList<ViewSettingsSumal *> views() const;
    QList<ViewSettingsSumal *> viewsAffaire() const;
    // Adds a view, owned by the plug-in, and returns it.
    ViewSettingsSumal *addView(const ViewSettingsSumal &view);
    ViewSettingsSumal *addViewAffaire(const ViewSettingsSumal &view);

    // The user the plug-in was added to (KorvoUser::addPlugin makes it the plug-in's parent).
    KorvoUser *user() const override;
    // The default commercial conditions, owned by the plug-in; callers may change them.
    ConditionsCommercialesSettings *defaultCostingSettings() { return &m_defaultCostingSettings; }
    // The custom services a KELD export may carry per panel: service name to its default value.
    QMap<QString, int> keldCustomServiceMap() const { return m_keldCustomServices; }
    void setKeldCustomServiceMap(const QMap<QString, int> &services) { m_keldCustomServices = services; }

    // Purchase discounts: the brands that have discounts, in the order they are shown; the
    // brand of each manufacturer; the user's default discount settings. applyDefaultDiscount
    // makes a copy of the given settings the new defaults and emits defaultDiscountApplied.
    QStringList familyDiscount() const { return m_discountBrands; }
    void setFamilyDiscount(const QStringList &brands) { m_discountBrands = brands; }
    QHash<QString, QString> familyDiscountMap() const { return m_manufacturerBrands; }
    void setFamilyDiscountMap(const QHash<QString, QString> &manufacturerBrands) { m_manufacturerBrands = manufacturerBrands; }
    const DiscountSettings &defaultDiscountSettings() const { return m_defaultDiscountSettings; }
    void applyDefaultDiscount(const DiscountSettings &settings);
    // The module's plug-in of the user's current study, or null.
    SumalsStudyPlugin *sumalsStudyPlugin() const;

signals:
    void defaultDiscountApplied();

private:
    QStringList m_discountBrands;
    QHash<QString, QString> m_manufacturerBrands;
    DiscountSettings m_defaultDiscountSettings;
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_views;
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_viewsAffaire;
    ConditionsCommercialesSettings m_defaultCostingSettings;
    QMap<QString, int> m_keldCustomServices;
};
