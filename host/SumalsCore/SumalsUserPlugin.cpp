/*
 * Holds heap copies of the report views and hands out plain pointers to them. The user is taken
 * from the QObject parent, and the study plug-in is searched through that user on each call.
 * Nothing is cached, so a change of study shows at the next call.
 */
#include "SumalsUserPlugin.h"

#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "SumalsStudyPlugin.h"

namespace {
QList<ViewSettingsSumal *> pointers(const std::vector<std::unique_ptr<ViewSettingsSumal>> &views)
{
    QList<ViewSettingsSumal *> result;
    for (const auto &v : views)
        result.append(v.get());
    return result;
}
} // namespace

SumalsUserPlugin::SumalsUserPlugin(QObject *parent)
    : QObject(parent)
{
}

SumalsUserPlugin::~SumalsUserPlugin() = default;

QList<ViewSettingsSumal *> SumalsUserPlugin::views() const
{
    return pointers(m_views);
}

QList<ViewSettingsSumal *> SumalsUserPlugin::viewsAffaire() const
{
    return pointers(m_viewsAffaire);
}

ViewSettingsSumal *SumalsUserPlugin::addView(const ViewSettingsSumal &view)
{
    // Each view has its own allocation, so pointers returned earlier stay valid when the vector
    // grows.
    m_views.push_back(std::make_unique<ViewSettingsSumal>(view));
    return m_views.back().get();
}

ViewSettingsSumal *SumalsUserPlugin::addViewAffaire(const ViewSettingsSumal &view)
{
    m_viewsAffaire.push_back(std::make_unique<ViewSettingsSumal>(view));
    return m_viewsAffaire.back().get();
}

KorvoUser *SumalsUserPlugin::user() const
{
    return qobject_cast<KorvoUser *>(parent());
}

void SumalsUserPlugin::applyDefaultDiscount(const DiscountSettings &settings)
{
    // Stored before the signal, so a directly connected slot reads the new defaults.
    m_defaultDiscountSettings = settings;
    emit defaultDiscountApplied();
}

SumalsStudyPlugin *SumalsUserPlugin::sumalsStudyPlugin() const
{
    const KorvoUser *owner = user();
    // A missing user or study gives null, just as a study without the plug-in does.
    if (!owner || !owner->study())
        return nullptr;
    for (QObject *object : owner->study()->plugins()) {
        if (auto *plugin = qobject_cast<SumalsStudyPlugin *>(object))
            return plugin;
    }
    return nullptr;
}
