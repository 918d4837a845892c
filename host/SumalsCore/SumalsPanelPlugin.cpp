/*
 * Keeps a panel's costings and material rows as QObject children, tracked through QPointer so that
 * one deleted elsewhere reads as null. The export walks the panels it is given, not the panel this
 * object belongs to. For each panel it finds that panel's own plug-in and writes the rows held
 * there.
 */
#include "SumalsPanelPlugin.h"

#include "CostingMaterial.h"
#include "CostingNaxo.h"
#include "KorvoPanel.h"
#include "ReferenceRow.h"

SumalsPanelPlugin::SumalsPanelPlugin(QObject *parent)
    : QObject(parent)
    , m_models(this)
{
}

SumalsPanelPlugin::~SumalsPanelPlugin() = default;

CostingNaxo *SumalsPanelPlugin::costingNaxo() const
{
    return m_costingNaxo;
}

void SumalsPanelPlugin::setCostingNaxo(CostingNaxo *costing)
{
    // The earlier costing is deleted here, so plain pointers to it become invalid; setting the
    // current one again keeps it.
    if (m_costingNaxo && m_costingNaxo != costing)
        delete m_costingNaxo;
    if (costing)
        costing->setParent(this);
    m_costingNaxo = costing;
}

QList<ReferenceRow *> SumalsPanelPlugin::panelReferenceRows() const
{
    QList<ReferenceRow *> rows;
    for (const QPointer<ReferenceRow> &row : m_referenceRows) {
        if (row)
            rows.append(row);
    }
    return rows;
}

void SumalsPanelPlugin::addPanelReferenceRow(ReferenceRow *row)
{
    if (!row)
        return;
    row->setParent(this);
    m_referenceRows.append(row);
}

QString SumalsPanelPlugin::vareskExport(const QList<KorvoPanel *> &panels) const
{
    QString text;
    for (KorvoPanel *panel : panels) {
        if (!panel)
            continue;
        // Both values go in through one arg call, so a panel name that contains %2 is not filled
        // in itself.
        text += QStringLiteral("TAB\t%1\t%2\n").arg(panel->name().toString(), QString::number(panel->quantity()));
        const SumalsPanelPlugin *plugin = nullptr;
        for (QObject *object : panel->plugins()) {
            if ((plugin = qobject_cast<SumalsPanelPlugin *>(object)))
                break;
        }
        // A panel without this plug-in keeps its TAB line and gets no ART lines.
        if (!plugin)
            continue;
        for (const ReferenceRow *row : plugin->panelReferenceRows()) {
            if (row->isDeleted() || row->referenceRowParent())
                continue;
            text += QStringLiteral("ART\t%1\t%2\n").arg(row->reference(), QString::number(row->quantity()));
        }
    }
    return text;
}

CostingMaterial *SumalsPanelPlugin::costingMaterial() const
{
    return m_costingMaterial;
}

void SumalsPanelPlugin::setCostingMaterial(CostingMaterial *costing)
{
    if (costing)
        costing->setParent(this);
    m_costingMaterial = costing;
}
