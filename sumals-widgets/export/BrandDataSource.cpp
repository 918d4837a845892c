/*
 * Feeds a mail merge with one record per distinct brand found in a report model. The constructor
 * does the collecting: it fills a table of fixed fields and a sorted list of brands, so brands
 * that reach the model later give no records. MoveNext() then takes one brand at a time off that
 * list into m_brand, which the titles, the amount and the child source all read. MoveNext()
 * therefore has to succeed before a record's values or material rows are asked for.
 */
#include "BrandDataSource.h"

#include "CostingMaterial.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "MaterialDataSource.h"
#include "OrderFormValues.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "UserReferenceManager.h"

#include <QAbstractItemModel>
#include <QLocale>

#include <algorithm>

namespace Exporter {

using namespace OrderFormValues;

BrandDataSource::BrandDataSource(const QAbstractItemModel* model, SumalsStudyPlugin* studyPlugin,
                                 SumalsPanelPlugin* panelPlugin)
    : m_model(model)
    , m_studyPlugin(studyPlugin)
    , m_panelPlugin(panelPlugin)
{
    // Keys are kept untranslated; GetValue() translates every value it hands over.
    m_fixedFields = {
        {QStringLiteral("Titre"), QStringLiteral("IDS_TITRE_ONGLET_BON_DE_COMMANDE")},
        {QStringLiteral("TitreFabricant"), QStringLiteral("IDS_MARQUE")},
        {QStringLiteral("TitreReference"), QStringLiteral("IDS_REFERENCE")},
        {QStringLiteral("TitreDesignation"), QStringLiteral("IDS_LONGDESIGNATION")},
        {QStringLiteral("TitreQuantite"), QStringLiteral("IDS_QUANTITE")},
        {QStringLiteral("TitrePrixTarif"), QStringLiteral("IDS_PU_TARIF")},
        {QStringLiteral("TitrePrixNet"), QStringLiteral("IDS_PU_NET")},
        {QStringLiteral("TitreTotalNet"), QStringLiteral("IDS_TOTAL_NET")},
    };
    const KorvoStudy* study = m_studyPlugin ? m_studyPlugin->study() : nullptr;
    const QString studyName = study ? study->name() : QString();
    // A missing study and an empty study name are treated alike: both store the placeholder key,
    // which is translated when the field is read.
    m_fixedFields.insert(QStringLiteral("NomEtude"), studyName.isEmpty() ? QStringLiteral("IDS_SANS_NOM") : studyName);
    // NomTableau is stored only when the panel plug-in's parent is a KorvoPanel; otherwise
    // GetValue() finds no such key and returns false.
    if (const KorvoPanel* panel = m_panelPlugin ? qobject_cast<const KorvoPanel*>(m_panelPlugin->parent()) : nullptr)
        m_fixedFields.insert(QStringLiteral("NomTableau"), panel->name().toString());
    const UserReferenceManager* prices = priceListOf(m_studyPlugin);
    // DateTarif is also left out unless there is a price list with a valid date. Only month and
    // year are used: month 3 gives the system locale's long name for March.
    if (const std::optional<QDate> validity = prices ? prices->priceListValidity() : std::nullopt; validity && validity->isValid()) {
        m_fixedFields.insert(QStringLiteral("DateTarif"),
                             translatedWithArgs("IDS_FORMAT_DATE_TARIF",
                                                QLocale::system().monthName(validity->month(), QLocale::LongFormat),
                                                QString::number(validity->year())));
    }

    const int rows = m_model ? m_model->rowCount() : 0;
    // Only top-level rows are read. Rows without a brand are skipped and a repeated brand is kept
    // once.
    for (int row = 0; row < rows; ++row) {
        const QString brand = m_model->index(row, 0).data(SumalsRoles::BrandRole).toString();
        if (!brand.isEmpty() && !m_brands.contains(brand))
            m_brands.append(brand);
    }
    // Ascending order here yields descending records, because MoveNext() takes from the end: rows
    // B, A, B, C become A, B, C and are served as C, B, A.
    std::sort(m_brands.begin(), m_brands.end());
}

QString BrandDataSource::get_TableName() const
{
    return QStringLiteral("Marque");
}

bool BrandDataSource::MoveNext()
{
    if (m_brands.isEmpty())
        return false;
    // Taking the brand out of the list means the source can be walked only once. After the last
    // record m_brand keeps its value.
    m_brand = m_brands.takeLast();
    return true;
}

// A panel plug-in alone decides the source: without costing material the amount is 0, not the
// study's amount.
double BrandDataSource::brandAmount() const
{
    if (m_panelPlugin) {
        const CostingMaterial* costing = m_panelPlugin->costingMaterial();
        return costing ? costing->netPurchaseMaterialBrand(m_brand) : 0.0;
    }
    return m_studyPlugin ? m_studyPlugin->netPurchaseBrand(m_brand) : 0.0;
}

bool BrandDataSource::GetValue(const QString& fieldName, QVariant& value)
{
    const QString brand = merged(m_brand).toString();
    if (fieldName == QLatin1String("Warnings")) {
        const QList<QStringWithArgsDeferedTranslation> warnings =
            m_panelPlugin ? m_panelPlugin->warnings() : (m_studyPlugin ? m_studyPlugin->warnings() : QList<QStringWithArgsDeferedTranslation>());
        value = merged(warningsText(warnings));
    } else if (fieldName == QLatin1String("TitreListeMateriel")) {
        value = merged(translatedWithArgs("IDS_LISTE_MATERIEL_P1", brand));
    } else if (fieldName == QLatin1String("TitreMontantMateriel")) {
        value = merged(translatedWithArgs("IDS_MONTANT_MATERIEL_P1", brand));
    } else if (fieldName == QLatin1String("NetAchatMaterielBrand")) {
        value = merged(translatedWithArgs("IDS_PRIX_NET_ACHAT_MATERILE_MARQUE", brand));
    } else if (fieldName == QLatin1String("NetAchatMaterielBrandPrice")) {
        value = merged(pricedField(brandAmount(), m_studyPlugin));
    } else if (const auto fixed = m_fixedFields.constFind(fieldName); fixed != m_fixedFields.cend()) {
        value = merged(*fixed);
    } else {
        // An unknown field leaves value untouched.
        return false;
    }
    return true;
}

std::unique_ptr<WordMerge::IMailMergeDataSource> BrandDataSource::GetChildDataSource(const QString& tableName)
{
    if (tableName != QLatin1String("Materiel"))
        return nullptr;
    return createMaterialDataSource();
}

std::unique_ptr<WordMerge::IMailMergeDataSource> BrandDataSource::createMaterialDataSource() const
{
    // Passes the brand as it was read from BrandRole, not the merged() text that GetValue() puts
    // into the titles.
    return std::make_unique<MaterialDataSource>(m_model, m_brand);
}

} // namespace Exporter
