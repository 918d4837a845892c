/*
 * Fills one copy of the template in two merges: the brand regions from a BrandDataSource over the
 * export model, then the plain fields from two parallel lists. The study plug-in and the first
 * model are both needed, and without either doExport() warns and returns false before the template
 * is loaded. Models after the first are not read.
 */
#include "OrderFormStudyExporter.h"

#include "BrandDataSource.h"
#include "OrderFormValues.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"

#include <QAbstractItemModel>
#include <QtDebug>

namespace Exporter {

using namespace OrderFormValues;

OrderFormStudyExporter::OrderFormStudyExporter()
    : OrderFormExporter(Options())
{
}

bool OrderFormStudyExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user)
{
    SumalsStudyPlugin* studyPlugin = studyPluginOf(user);
    if (!studyPlugin) {
        qWarning("Order form export failed: no current study, or the study has no report plug-in");
        return false;
    }
    if (models.isEmpty() || !models.first()) {
        qWarning("Order form export failed: no table to export");
        return false;
    }
    // The table's amount sits on the first row of the module's model; the export proxies may
    // drop that row (a spacer), so it is read before them.
    const double netPurchase = models.first()->index(0, 0).data(SumalsRoles::NetPurchaseAmountRole).toDouble();
    const QAbstractItemModel* model = computeExportModel(models.first());
    // The third argument is the panel plug-in that PanelDataSource passes for its own brands; a
    // study table belongs to no single panel, so it is null here.
    BrandDataSource brands(model, studyPlugin, nullptr);
    // Names and values pair up by position, so an entry added to one list needs its counterpart at
    // the same place in the other.
    const QStringList names{QStringLiteral("Warnings"), QStringLiteral("NetAchatMateriel"), QStringLiteral("NetAchatMaterielPrice"),
                            QStringLiteral("TotalMonteCable"), QStringLiteral("TotalMonteCablePrice")};
    const QVariantList values{merged(warningsText(studyPlugin->warnings())),
                              merged(QStringLiteral("IDS_NET_ACHAT_MATERIEL")),
                              merged(pricedField(netPurchase, studyPlugin)),
                              merged(QStringLiteral("IDS_PRIX_NET_HORS_TAXE_TOTAL_MONTE_CABLE")),
                              merged(pricedField(studyPlugin->totalMonteCable(), studyPlugin))};
    // The lambda holds references to locals, which works because mergeTemplate() runs it before
    // returning.
    return mergeTemplate(QStringLiteral("bon_commande_affaire"), file, user, WordMerge::CleanupOption::RemoveEmptyTableRows,
                         [&](WordMerge::MailMerge& merge) {
                             merge.executeWithRegions(brands);
                             merge.execute(names, values);
                         });
}

} // namespace Exporter
