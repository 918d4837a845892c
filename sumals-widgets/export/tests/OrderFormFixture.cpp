/*
 * Builds the order form's templates and sample data in code, so that no binary document has to be
 * kept beside the tests. Small functions return markup strings that are joined into a body, and
 * docx() turns a body into file bytes. Field kinds are mixed on purpose: simple, complex and split
 * fields alternate, so a merge that handles a single kind leaves gaps. TemplateFolder puts the
 * bytes on disk and points a user's folders at them. The study, columns and rows supply the
 * values, and the row's cells must follow the order of the columns.
 */
#include "OrderFormFixture.h"

#include "DocxBuilder.h"

#include "CostingMaterial.h"
#include "KorvoStandardPaths.h"
#include "KorvoUser.h"
#include "SampleStudy.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"
#include "UserReferenceManager.h"

#include <QDir>
#include <QFile>

using namespace DocxBuilder;

namespace OrderFormTest {

// The texts differ from one another, so a wrong key shows up in the result. Those holding %1 or %2
// are patterns still to be filled.
QHash<QString, QString> englishTexts()
{
    return {
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2")},
        {QStringLiteral("IDS_LISTE_MATERIEL_P1"), QStringLiteral("Material of %1")},
        {QStringLiteral("IDS_MONTANT_MATERIEL_P1"), QStringLiteral("Amount of %1")},
        {QStringLiteral("IDS_PRIX_NET_ACHAT_MATERILE_MARQUE"), QStringLiteral("Net purchase %1")},
        {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Prices of %1 %2")},
        {QStringLiteral("IDS_TITRE_ONGLET_BON_DE_COMMANDE"), QStringLiteral("Order form")},
        {QStringLiteral("IDS_SANS_NOM"), QStringLiteral("Untitled")},
        {QStringLiteral("IDS_NET_ACHAT_MATERIEL"), QStringLiteral("Net purchase of material")},
        {QStringLiteral("IDS_PRIX_NET_HORS_TAXE_TOTAL_MONTE_CABLE"), QStringLiteral("Total wired and mounted")},
        {QStringLiteral("IDS_REFERENCE"), QStringLiteral("Reference")},
        {QStringLiteral("IDS_QUANTITE"), QStringLiteral("Quantity")},
        {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Total net")},
    };
}

namespace {

// Both arguments are finished markup, not plain text; just the separator is wrapped in a run here.
// The caller still has to put the result into a paragraph.
QString labelled(const QString& label, const QString& value)
{
    return label + run(QStringLiteral(": ")) + value;
}

QString brandSection(bool panelForm)
{
    const QString names = panelForm
        ? complexField(QStringLiteral("NomEtude")) + run(QStringLiteral(" / ")) + simpleField(QStringLiteral("NomTableau"))
            + run(QStringLiteral(" / ")) + splitField(QStringLiteral("DateTarif"))
        : complexField(QStringLiteral("NomEtude")) + run(QStringLiteral(" / ")) + splitField(QStringLiteral("DateTarif"));
    // The region "Materiel" opens in the first cell of the second table row and closes in its last
    // cell, so that row is the part to repeat and the title row stays outside. The field names in
    // it must match the column names of materialColumns().
    return paragraph(names) + paragraph(splitField(QStringLiteral("TitreListeMateriel")))
        + table({{paragraph(simpleField(QStringLiteral("TitreReference"))), paragraph(complexField(QStringLiteral("TitreQuantite"))),
                  paragraph(splitField(QStringLiteral("TitreTotalNet")))},
                 {paragraph(regionStart(QStringLiteral("Materiel")) + simpleField(QStringLiteral("reference"))),
                  paragraph(complexField(QStringLiteral("quantity"))),
                  paragraph(splitField(QStringLiteral("totalPrice")) + regionEnd(QStringLiteral("Materiel")))}});
}

// Returned without a paragraph, because the study form adds the end of region "Marque" to the same
// paragraph.
QString brandAmount()
{
    return labelled(simpleField(QStringLiteral("NetAchatMaterielBrand")), complexField(QStringLiteral("NetAchatMaterielBrandPrice")));
}

QString totals()
{
    return paragraph(labelled(complexField(QStringLiteral("NetAchatMateriel")), splitField(QStringLiteral("NetAchatMaterielPrice"))))
        + paragraph(labelled(simpleField(QStringLiteral("TotalMonteCable")), complexField(QStringLiteral("TotalMonteCablePrice"))));
}

} // namespace

QString panelTemplateBody()
{
    // "Tableau" opens before "Marque" and closes after it. The totals stand between the two ends,
    // so they belong to the panel and not to a brand.
    return paragraph(regionStart(QStringLiteral("Tableau")) + regionStart(QStringLiteral("Marque")) + simpleField(QStringLiteral("Titre")))
        + brandSection(true) + paragraph(brandAmount())
        + paragraph(complexField(QStringLiteral("Warnings")) + regionEnd(QStringLiteral("Marque"))) + totals()
        + paragraph(splitField(QStringLiteral("PageBreak")) + regionEnd(QStringLiteral("Tableau")));
}

QString studyTemplateBody()
{
    return paragraph(regionStart(QStringLiteral("Marque")) + simpleField(QStringLiteral("Titre"))) + brandSection(false)
        + paragraph(brandAmount() + regionEnd(QStringLiteral("Marque"))) + totals()
        + paragraph(splitField(QStringLiteral("Warnings")));
}

QByteArray panelTemplate()
{
    return docx(panelTemplateBody());
}

QByteArray studyTemplate()
{
    return docx(studyTemplateBody());
}

// The folder is temporary and is deleted with this object, which must therefore outlive each use
// of the user's paths set here.
TemplateFolder::TemplateFolder(KorvoUser* user, const QByteArray& panel, const QByteArray& study)
{
    const QDir root(m_dir.path());
    // Writing a file does not create its folder, so the path has to exist first.
    root.mkpath(QStringLiteral("data/Bon_commandes"));
    if (!panel.isEmpty())
        writeFile(root.filePath(QStringLiteral("data/Bon_commandes/bon_commande.docx")), panel);
    if (!study.isEmpty())
        writeFile(root.filePath(QStringLiteral("data/Bon_commandes/bon_commande_affaire.docx")), study);
    user->standardPaths()->setUserFolder(KorvoStandardPaths::InstallationDataFolder, root.filePath(QStringLiteral("data")));
    user->standardPaths()->setUserFolder(KorvoStandardPaths::CacheFolder, root.filePath(QStringLiteral("cache")));
}

std::unique_ptr<SumalsTest::SampleStudy> makeOrderFormStudy()
{
    auto sample = std::make_unique<SumalsTest::SampleStudy>();
    sample->user()->referenceManager()->setPriceListCurrency(QStringLiteral("EUR"));
    sample->user()->referenceManager()->setPriceListValidity(QDate(2027, 3, 31));
    // The factor (panel + 1) gives each panel its own amounts: panel 0 gets 1000 and 10.5, panel 1
    // gets 2000 and 21.
    for (int panel = 0; panel < sample->panels().size(); ++panel) {
        SumalsPanelPlugin* plugin = sample->panelPlugin(panel);
        auto* costing = new CostingMaterial(plugin);
        costing->setTotalMonteCable(1000.0 * (panel + 1));
        costing->setNetPurchaseMaterialBrand(QStringLiteral("Merval"), 10.5 * (panel + 1));
        plugin->setCostingMaterial(costing);
    }
    return sample;
}

QList<SumalsTest::ReportColumn> materialColumns()
{
    return {{QStringLiteral("reference"), QStringLiteral("Reference")},
            {QStringLiteral("quantity"), QStringLiteral("Quantity"), 0},
            {QStringLiteral("totalPrice"), QStringLiteral("Total"), 2}};
}

SumalsTest::ReportRow materialRow(const QString& reference, int quantity, double total, const QString& brand)
{
    SumalsTest::ReportRow row = SumalsTest::item({reference, quantity, total});
    // The brand travels as a role, not as a fourth cell, so the row still fits the three columns.
    row.roles.insert(SumalsRoles::BrandRole, brand);
    return row;
}

} // namespace OrderFormTest
