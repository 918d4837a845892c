/*
 * Feeds the merge one record per model. The source starts before the first record, so MoveNext()
 * must be called once before values or child sources are asked for. m_position then selects both
 * the model and the panel, and each record hands its model and panel plug-in on to a new
 * BrandDataSource.
 */
#include "PanelDataSource.h"

#include "BrandDataSource.h"
#include "CostingMaterial.h"
#include "KorvoPanel.h"
#include "MailMerge.h"
#include "OrderFormValues.h"
#include "PluginLookup.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"

#include <QAbstractItemModel>

namespace Exporter {

using namespace OrderFormValues;

PanelDataSource::PanelDataSource(const QList<QAbstractItemModel*>* models, const QList<KorvoPanel*>* panels,
                                 SumalsStudyPlugin* studyPlugin)
    : m_models(models)
    , m_panels(panels)
    , m_studyPlugin(studyPlugin)
{
}

QString PanelDataSource::get_TableName() const
{
    return QStringLiteral("Tableau");
}

bool PanelDataSource::MoveNext()
{
    // The position stops at the list size, so further calls after the end keep returning false and
    // currentModel() stays null.
    if (m_position < m_models->size())
        ++m_position;
    return m_position < m_models->size();
}

QAbstractItemModel* PanelDataSource::currentModel() const
{
    return m_position >= 0 && m_position < m_models->size() ? m_models->at(m_position) : nullptr;
}

SumalsPanelPlugin* PanelDataSource::currentPanelPlugin() const
{
    // The panel list has its own bounds check: if it is shorter than the model list, the record
    // still exists but has no panel plug-in.
    KorvoPanel* panel = m_position >= 0 && m_position < m_panels->size() ? m_panels->at(m_position) : nullptr;
    return panel ? findPanelPlugin(panel) : nullptr;
}

bool PanelDataSource::GetValue(const QString& fieldName, QVariant& value)
{
    const QAbstractItemModel* model = currentModel();
    if (!model)
        return false;
    if (fieldName == QLatin1String("TotalMonteCable")) {
        value = merged(QStringLiteral("IDS_PRIX_NET_HORS_TAXE_TOTAL_MONTE_CABLE"));
    } else if (fieldName == QLatin1String("TotalMonteCablePrice")) {
        const SumalsPanelPlugin* plugin = currentPanelPlugin();
        const CostingMaterial* costing = plugin ? plugin->costingMaterial() : nullptr;
        // Without a plug-in or costing there is no total to print, so the field is reported as not
        // supplied instead of as a zero price.
        if (!costing)
            return false;
        value = merged(pricedField(costing->totalMonteCable(), m_studyPlugin));
    } else if (fieldName == QLatin1String("NetAchatMateriel")) {
        value = merged(QStringLiteral("IDS_NET_ACHAT_MATERIEL"));
    } else if (fieldName == QLatin1String("NetAchatMaterielPrice")) {
        // An empty model yields an invalid index and so 0.0, which priceText() turns into the
        // placeholder.
        const double amount = model->index(0, 0).data(SumalsRoles::NetPurchaseAmountRole).toDouble();
        value = merged(pricedField(amount, m_studyPlugin));
    } else if (fieldName == QLatin1String("PageBreak")) {
        // No break after the last panel: the field goes without a value.
        value = m_position + 1 < m_models->size() ? QVariant(WordMerge::pageBreak()) : QVariant();
    } else {
        return false;
    }
    // The last panel's PageBreak also ends here: with three models, positions 0 and 1 carry a
    // break and position 2 an empty QVariant, yet the field counts as known.
    return true;
}

std::unique_ptr<WordMerge::IMailMergeDataSource> PanelDataSource::GetChildDataSource(const QString& tableName)
{
    const QAbstractItemModel* model = currentModel();
    if (tableName != QLatin1String("Marque") || !model)
        return nullptr;
    return std::make_unique<BrandDataSource>(model, m_studyPlugin, currentPanelPlugin());
}

} // namespace Exporter
