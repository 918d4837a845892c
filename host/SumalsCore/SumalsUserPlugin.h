#pragma once

#include "ViewSettingsSumal.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// The report module's object attached to the user: the report views of panels (views) and of
// studies (viewsAffaire).
class SumalsUserPlugin : public QObject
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

private:
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_views;
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_viewsAffaire;
};
