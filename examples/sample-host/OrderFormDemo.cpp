/*
 * Fills the sample study with costings and then merges two Word order forms from it, one for the
 * panels and one for the study. The amounts are summed from the report tables themselves, per
 * brand and in all, and handed to the panel and study plugins before any export runs. The French
 * texts are installed only while the forms are written. Both forms are attempted even if the first
 * fails, but the folder is returned only when both succeed.
 */
#include "OrderFormDemo.h"

#include "CostingMaterial.h"
#include "DataProxyModel.h"
#include "KeyTranslator.h"
#include "KorvoPanel.h"
#include "KorvoStandardPaths.h"
#include "KorvoUser.h"
#include "OrderFormExporter.h"
#include "OrderFormStudyExporter.h"
#include "SampleStudy.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "UserReferenceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTextStream>

// The export window demo builds on these texts too, so the function stays outside the unnamed
// namespace.
QHash<QString, QString> orderFormFrenchTexts()
{
    return {
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2")},
        {QStringLiteral("IDS_TITRE_ONGLET_BON_DE_COMMANDE"), QStringLiteral("Bon de commande")},
        {QStringLiteral("IDS_SANS_NOM"), QStringLiteral("Sans nom")},
        {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Tarif de %1 %2")},
        {QStringLiteral("IDS_MARQUE"), QStringLiteral("Marque")},
        {QStringLiteral("IDS_REFERENCE"), QStringLiteral("R\u00e9f\u00e9rence")},
        {QStringLiteral("IDS_LONGDESIGNATION"), QStringLiteral("D\u00e9signation")},
        {QStringLiteral("IDS_QUANTITE"), QStringLiteral("Qt\u00e9")},
        {QStringLiteral("IDS_PU_TARIF"), QStringLiteral("PU tarif")},
        {QStringLiteral("IDS_PU_NET"), QStringLiteral("PU net")},
        {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Total net")},
        {QStringLiteral("IDS_LISTE_MATERIEL_P1"), QStringLiteral("Liste du mat\u00e9riel %1")},
        {QStringLiteral("IDS_MONTANT_MATERIEL_P1"), QStringLiteral("Montant du mat\u00e9riel %1")},
        {QStringLiteral("IDS_PRIX_NET_ACHAT_MATERILE_MARQUE"), QStringLiteral("Prix net d'achat du mat\u00e9riel %1")},
        {QStringLiteral("IDS_NET_ACHAT_MATERIEL"), QStringLiteral("Net d'achat du mat\u00e9riel")},
        {QStringLiteral("IDS_PRIX_NET_HORS_TAXE_TOTAL_MONTE_CABLE"), QStringLiteral("Prix net HT total mont\u00e9 c\u00e2bl\u00e9")},
    };
}

namespace {

// The total equals the sum over byBrand; items without a brand are gathered under an empty key.
struct Amounts
{
    double total = 0.0;
    QHash<QString, double> byBrand;
};

// The material amounts of a report table: its items' total prices, per brand and in all. The
// table carries its total on its first row, as the module's tables do.
Amounts materialAmounts(QAbstractItemModel* model)
{
    Amounts amounts;
    // The column is found by its header id, not its position, so moving columns does no harm. If
    // no header has the id, this stays -1, every row is skipped and the amounts are zero.
    int totalColumn = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString() == QLatin1String("totalPrice"))
            totalColumn = column;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex first = model->index(row, 0);
        if (totalColumn < 0 || first.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Item)
            continue;
        const double price = model->index(row, totalColumn).data().toDouble();
        amounts.total += price;
        // operator[] starts a new brand at 0. Items of 10 and 5 for one brand and 7 for another
        // give 15 and 7 by brand, and 22 in all.
        amounts.byBrand[first.data(SumalsRoles::BrandRole).toString()] += price;
    }
    // The function also writes to the table it reads: the sum is stored on the first row under a
    // role of its own, leaving the displayed price alone.
    model->setData(model->index(0, 0), amounts.total, SumalsRoles::NetPurchaseAmountRole);
    return amounts;
}

// Price list, costings and warnings of the sample study, as the module core computes them.
void addCostings(SumalsTest::SampleStudy& sample)
{
    UserReferenceManager* prices = sample.user()->referenceManager();
    prices->setPriceListCurrency(QStringLiteral("\u20ac"));
    prices->setPriceListValidity(QDate(2027, 3, 31));
    double studyTotal = 0.0;
    for (int panel = 0; panel < sample.panels().size(); ++panel) {
        SumalsPanelPlugin* plugin = sample.panelPlugin(panel);
        const Amounts amounts = materialAmounts(sample.materialModel(panel));
        auto* costing = new CostingMaterial(plugin);
        // Wiring and mounting add 35 % to the material.
        costing->setTotalMonteCable(amounts.total * 1.35);
        for (auto brand = amounts.byBrand.cbegin(); brand != amounts.byBrand.cend(); ++brand)
            costing->setNetPurchaseMaterialBrand(brand.key(), brand.value());
        plugin->setCostingMaterial(costing);
        // A panel counts as often as it is ordered: 200 of material gives 270 wired and mounted,
        // and a quantity of 2 adds 540 to the study.
        studyTotal += costing->totalMonteCable() * sample.panels().at(panel)->quantity();
    }
    // Index 2 is the third panel, so the sample must have at least three.
    sample.panelPlugin(2)->setWarnings({QStringWithArgsDeferedTranslation(QStringLiteral("Tableau hors enveloppe : pas de coffret chiffr\u00e9."))});
    SumalsStudyPlugin* study = sample.studyPlugin();
    // The study's brand amounts come from its own table, while its total is the sum built up over
    // the panels above.
    const Amounts amounts = materialAmounts(sample.studyMaterialModel());
    for (auto brand = amounts.byBrand.cbegin(); brand != amounts.byBrand.cend(); ++brand)
        study->setNetPurchaseBrand(brand.key(), brand.value());
    study->setTotalMonteCable(studyTotal);
    study->setWarnings({QStringWithArgsDeferedTranslation(QStringLiteral("Les prix du tarif expirent le 31 mars 2027."))});
}

} // namespace

QString runOrderFormDemo(SumalsTest::SampleStudy& sample, const QString& outDir)
{
    const QString folder = QDir(outDir).filePath(QStringLiteral("exports"));
    if (!QDir().mkpath(folder))
        return QString();
    KorvoStandardPaths* paths = sample.user()->standardPaths();
    // The template folder is a macro that must expand to a string literal, set when the program is
    // built.
    paths->setUserFolder(KorvoStandardPaths::InstallationDataFolder, QStringLiteral(SUMALS_SAMPLE_TEMPLATES_DIR));
    paths->setUserFolder(KorvoStandardPaths::CacheFolder, QDir(outDir).filePath(QStringLiteral("cache")));
    // Must come before the exports, so that the prices and totals are in place when the forms are
    // filled.
    addCostings(sample);
    SumalsTest::KeyTranslator texts("QObject", orderFormFrenchTexts());
    // The translator is a local object, installed after the early return above and removed once
    // both forms are written, so French texts don't reach later steps.
    QCoreApplication::installTranslator(&texts);

    QList<QAbstractItemModel*> panelModels;
    for (int i = 0; i < sample.panels().size(); ++i)
        panelModels.append(sample.materialModel(i));
    Exporter::OrderFormExporter panelForm;
    panelForm.setPanels(sample.panels());
    // The tables and the panels handed to this form are in the same order, so each table can be
    // matched with its panel by position.
    const QString panelFile = QDir(folder).filePath(QStringLiteral("bon_commande.docx"));
    const bool panelsWritten = panelForm.doExport(panelFile, panelModels, sample.user());

    // The study form reads its table through the export proxies, spacers taken out.
    SumalsRemoveSpacerProxyModel spacers;
    Exporter::OrderFormStudyExporter studyForm;
    studyForm.setProxyModel(&spacers);
    const QString studyFile = QDir(folder).filePath(QStringLiteral("bon_commande_affaire.docx"));
    const bool studyWritten = studyForm.doExport(studyFile, {sample.studyMaterialModel()}, sample.user());
    QCoreApplication::removeTranslator(&texts);

    QTextStream out(stdout);
    out << "sample-host: " << (panelsWritten ? "wrote " : "FAILED ") << panelFile << "\n";
    out << "sample-host: " << (studyWritten ? "wrote " : "FAILED ") << studyFile << "\n";
    return panelsWritten && studyWritten ? folder : QString();
}
