#pragma once

#include "ConditionsCommercialesSettings.h"
#include "IUserPlugin.h"
#include "ViewSettingsSumal.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// The report module's object attached to the user: the report views of panels (views) and of
// studies (viewsAffaire), and the default commercial conditions of new costings.
class SumalsUserPlugin : public QObject, public IUserPlugin
{
    Q_OBJECT
public:
    explicit SumalsUserPlugin(QObject *parent = nullptr);
    ~SumalsUserPlugin() override;

    QList<const ViewSettingsSumal *> views() const;
    QList<const ViewSettingsSumal *> viewsAffaire() const;
    // Adds a view, owned by the plug-in, and returns it.
    ViewSettingsSumal *addView(const ViewSettingsSumal &view);
    ViewSettingsSumal *addViewAffaire(const ViewSettingsSumal &view);

    // The user the plug-in was added to (KorvoUser::addPlugin makes it the plug-in's parent).
    KorvoUser *user() const override;
    // The default commercial conditions, owned by the plug-in; callers may change them.
    ConditionsCommercialesSettings *defaultCostingSettings() { return &m_defaultCostingSettings; }

private:
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_views;
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_viewsAffaire;
    ConditionsCommercialesSettings m_defaultCostingSettings;
};
