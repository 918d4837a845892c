/*
 * Finds the study through the QObject parent and builds the text exports afresh from its panels on
 * each call. Without a study both exports are empty strings. Discount settings are held as a copy
 * of their own, and a signal tells listeners when they have been replaced.
 */
#include "SumalsStudyPlugin.h"

#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "ReferenceRow.h"
#include "SumalsPanelPlugin.h"

namespace {

// The first plug-in of the matching type wins; null when the panel has none.
SumalsPanelPlugin *panelPlugin(const KorvoPanel *panel)
{
    for (QObject *object : panel->plugins()) {
        if (auto *plugin = qobject_cast<SumalsPanelPlugin *>(object))
            return plugin;
    }
    return nullptr;
}

} // namespace

SumalsStudyPlugin::SumalsStudyPlugin(QObject *parent)
    : KorvoObject(parent)
    , m_models(this)
{
}

SumalsStudyPlugin::~SumalsStudyPlugin() = default;

KorvoStudy *SumalsStudyPlugin::study() const
{
    return qobject_cast<KorvoStudy *>(parent());
}

QString SumalsStudyPlugin::vareskExport() const
{
    const KorvoStudy *owner = study();
    if (!owner || owner->panels().isEmpty())
        return QString();
    // The first panel's plug-in is only the entry point: the call looks up the plug-in of each
    // panel it is given.
    const SumalsPanelPlugin *plugin = panelPlugin(owner->panels().first());
    return plugin ? plugin->vareskExport(owner->panels()) : QString();
}

QList<KorvoPanel *> SumalsStudyPlugin::keldAvailablePanels() const
{
    const KorvoStudy *owner = study();
    return owner ? owner->panels() : QList<KorvoPanel *>();
}

QString SumalsStudyPlugin::keldExport(bool panelMarking, const QList<QList<int>> &customServices) const
{
    const KorvoStudy *owner = study();
    if (!owner)
        return QString();
    QString text;
    const QList<KorvoPanel *> panels = owner->panels();
    for (qsizetype i = 0; i < panels.size(); ++i) {
        const KorvoPanel *panel = panels.at(i);
        text += QStringLiteral("KELD;") + panel->name().toString();
        // Marks count from 1 while the index counts from 0: the first panel, named P1 and with
        // services 2 and 5, gives KELD;P1;=A1;2;5.
        if (panelMarking)
            text += QStringLiteral(";=A") + QString::number(i + 1);
        // value(i) yields an empty list past the end, so a panel without a row of services adds no
        // values.
        for (int value : customServices.value(i))
            text += u';' + QString::number(value);
        text += u'\n';
        if (const SumalsPanelPlugin *plugin = panelPlugin(panel)) {
            for (const ReferenceRow *row : plugin->panelReferenceRows()) {
                if (!row->isDeleted() && !row->referenceRowParent())
                    text += QStringLiteral("REF;%1;%2\n").arg(row->reference(), QString::number(row->quantity()));
            }
        }
    }
    return text;
}

void SumalsStudyPlugin::applyCurrentDiscountSettings(const DiscountSettings &settings)
{
    // Copied before the signal, so a directly connected slot already reads the new discounts.
    m_currentDiscountSettings = settings;
    emit currentDiscountSettingsApplied();
}
