/*
 * Prints the first panel's material list as a PDF, after passing its print configuration through
 * the real settings window. The table gets component rows first, then goes through a column proxy
 * and a number format proxy, and both the window and the report read the end of that chain. The
 * configuration the window hands back, not the one given to it, decides which optional parts are
 * printed. Brand totals are summed while the tables are laid out, so the grand total can only be
 * added afterwards. Two sets of translators are used: one for the window's short life and one for
 * the whole run.
 */
#include "PrintReportDemo.h"

#include "ColumnsProxyModel.h"
#include "DataProxyModel.h"
#include "KeyTranslator.h"
#include "KorvoPanel.h"
#include "KorvoUser.h"
#include "LocaleDoubleProxyModel.h"
#include "SampleStudy.h"
#include "SumalColumnsSelection.h"
#include "SumalPrintHelper.h"
#include "SumalPrintSettingsDialog.h"
#include "SumalsModuleConstants.h"
#include "KorvoSettings.h"
#include "TableWidget.h"
#include "SumalTablePrintConfig.h"
#include "SumalsRoles.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"
#include "WordryReport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

// What the host's English translation gives for the printed report's keys and the columns.
QHash<QString, QString> englishTexts()
{
    return {
        {QStringLiteral("Material"), QStringLiteral("Material costing")},
        {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Tariff of %1 %2")},
        {QStringLiteral("IDS_TABLE_BRAND_P1_P2"), QStringLiteral("%1: %2")},
        {QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"), QStringLiteral("Additional products")},
        {QStringLiteral("IDS_PRIX_NET_ACHAT_MATERILE_MARQUE"), QStringLiteral("Net purchase price of the %1 material")},
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2")},
        {QStringLiteral("IDS_REMISE_MARQUE"), QStringLiteral("Discount %1")},
        {QStringLiteral("IDS_COMPOSITION_DU_PRODUIT_ASSEMBLE_EN_USINE"), QStringLiteral("Composition of the factory-assembled product")},
        {QStringLiteral("IDS_P1_DEUXPOINTS_P2_QUANTITE_P3"), QStringLiteral("%1: %2, quantity %3")},
        {QStringLiteral("IDS_PRIX_NET_HT_AFFAIRE"), QStringLiteral("Net price of the panel, excl. VAT")},
        {QStringLiteral("IDS_MENTION_LEGALE_LES_SCHEMAS_ETC"),
         QStringLiteral("The diagrams, prices and references of this document are given for information only "
                        "and may change without notice.")},
        {QStringLiteral("IDS_REFERENCE"), QStringLiteral("Reference")},
        {QStringLiteral("IDS_DESIGNATION"), QStringLiteral("Designation")},
        {QStringLiteral("IDS_QUANTITE"), QStringLiteral("Qty")},
        {QStringLiteral("IDS_PRIX_UNITAIRE"), QStringLiteral("Unit price")},
        {QStringLiteral("IDS_PRIX_TOTAL"), QStringLiteral("Total price")},
        {QStringLiteral("IDS_MARQUE"), QStringLiteral("Brand")},
        {QStringLiteral("IDS_QUANTITE_COMMANDE"), QStringLiteral("Qty ordered")},
        {QStringLiteral("IDS_TRANSPORT"), QStringLiteral("Transport")},
    };
}

// The English texts of the print settings window, by translation context.
QHash<QString, QString> windowTexts()
{
    return {
        {QStringLiteral("IDS_PARAMETRES_IMPRESSION_DU_SUMAL"), QStringLiteral("Print settings")},
        {QStringLiteral("Material"), QStringLiteral("Material costing")},
        {QStringLiteral("IDS_IMPRESSION_OPTIONS_GLOBALES"), QStringLiteral("Options of the whole printout")},
        {QStringLiteral("IDS_DECOMPOSE_REFERENCES_USINE"), QStringLiteral("Print factory-assembled products with their components")},
        {QStringLiteral("IDS_VALIDER"), QStringLiteral("Validate")},
        {QStringLiteral("IDS_ANNULER"), QStringLiteral("Cancel")},
    };
}

// These keys belong to the settings page, which has a translation context of its own, so they need
// a translator separate from the window's.
QHash<QString, QString> pageTexts()
{
    return {
        {QStringLiteral("IDS_CHOIX_FAMILLE_DE_PRODUITS"), QStringLiteral("Brand")},
        {QStringLiteral("IDS_CHOIX_COLONNES_TABLEAUX_IMPRESSION"), QStringLiteral("Printed columns, in order")},
        {QStringLiteral("IDS_LIGNES_FACULTATIVES_DE_L_IMPRESSION"), QStringLiteral("Optional lines")},
        {QStringLiteral("IDS_MENTIONS_LEGALES"), QStringLiteral("Legal mentions")},
        {QStringLiteral("IDS_MONTANT_MATERIEL"), QStringLiteral("Material amount per brand")},
        {QStringLiteral("IDS_REMISES"), QStringLiteral("Discounts")},
        {QStringLiteral("IDS_TOTAL_MONTE_CABLE"), QStringLiteral("Total, wired and mounted")},
        {QStringLiteral("IDS_LISTE_PRODUIT_COMPLEMENTAIRES"), QStringLiteral("List of additional products")},
    };
}

// Shows the print settings window over the printed table as the host does, saves its picture
// and validates it; returns the configuration it hands over (the given one if it hands none).
SumalPrintConfig editPrintConfig(SumalsTest::SampleStudy& sample, QAbstractItemModel* model,
                                 const SumalPrintConfig& given, const QString& picture)
{
    SumalsTest::KeyTranslator window("SumalPrintSettingsDialog", windowTexts());
    SumalsTest::KeyTranslator page("SumalPrintSettingsPage", pageTexts());
    QCoreApplication::installTranslator(&window);
    QCoreApplication::installTranslator(&page);
    // Stores the same choice that the given configuration carries, before the window is built, so
    // that the stored setting and the configuration agree.
    sample.user()->settings(given.settingsFile())->setValue(printDecomposeFactoryReferencesVisibleKey, true);

    // A copy, so that changing the type leaves the sample's own view untouched.
    ViewSettingsSumal view = *sample.materialView();
    view.setType(0);
    TableWidget table(sample.user(), &view);
    table.setModel(model, nullptr);
    SumalPrintSettingsDialog::Settings settings;
    settings.views = {&view};
    // The table is filed under its view's id as UTF-8, the same key that the print configuration
    // uses; the two must match for the window to pair them. The window is given pointers to local
    // objects, so it must not be used after this function returns.
    settings.tableWidgets.insert(view.tableId().toUtf8(), &table);
    settings.printConfig = given;
    settings.brands = SumalPrintHelper::collectBrands(model);

    // Starts as the given configuration, which is what the caller gets back if the signal never
    // comes.
    SumalPrintConfig edited = given;
    auto* dialog = new SumalPrintSettingsDialog(settings, sample.user(), nullptr);
    // The lambda writes to a local variable by reference, so the signal must arrive before this
    // function returns. The click below emits from within this call, not from a later event loop.
    QObject::connect(dialog, &SumalPrintSettingsDialog::printConfigChanged, [&](const SumalPrintConfig& config) { edited = config; });
    dialog->resize(1300, 620);
    dialog->show();
    // The picture is taken before the click, since validating may close the window.
    dialog->grab().save(picture);
    dialog->findChild<QPushButton*>(QStringLiteral("validateButton"))->click();
    // If closing the window scheduled its deletion, it is destroyed here, while the view, the
    // table and the variable that it refers to still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::removeTranslator(&page);
    QCoreApplication::removeTranslator(&window);
    return edited;
}

// The assembled sub-panel of the sample is made of these components.
void addComponents(QAbstractItemModel* model)
{
    // The model must be a proxy set directly on a QStandardItemModel. Components are added to that
    // source, because child rows are built there from items.
    auto* table = qobject_cast<QStandardItemModel*>(qobject_cast<QAbstractProxyModel*>(model)->sourceModel());
    for (int row = 0; row < table->rowCount(); ++row) {
        // Only rows whose reference starts with "900" are assembled products; the other rows get
        // neither a heading nor components.
        if (!table->index(row, 0).data(SumalsRoles::ReferenceRole).toString().startsWith(QLatin1String("900")))
            continue;
        table->setData(table->index(row, 0), QStringLiteral("Assembled sub-panel"), SumalsRoles::AssemblyHeadingTextRole);
        const struct
        {
            const char* reference;
            const char* designation;
            int quantity;
            double unitPrice;
        } components[] = {
            {"A9F74206", "Circuit breaker 2P 6A", 3, 17.2},
            {"LX0090", "Terminal block 4 mm2", 12, 0.85},
            {"EN1200", "Enclosure 12 modules", 1, 64.0},
        };
        for (const auto& c : components) {
            QList<QStandardItem*> cells;
            // The values follow the table's column order, with the quantity given twice and the
            // line total last, in column 6. The circuit breakers, for example, come to 3 x 17.2 =
            // 51.6.
            const QVariantList values = {QString::fromLatin1(c.reference), QString::fromLatin1(c.designation),
                                         QStringLiteral("Merval"), c.quantity, c.quantity, c.unitPrice,
                                         c.quantity * c.unitPrice};
            // Every column gets an item, even those without a value, so that the row is as wide as
            // the table. The table needs at least the seven columns filled below.
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(new QStandardItem);
            for (int column = 0; column < values.size(); ++column)
                cells.at(column)->setData(values.at(column), Qt::DisplayRole);
            // The item takes ownership of the cells. They become children of the assembled
            // product, so the number of top-level rows stays the same and brandTotal() does not
            // count them on top of the product's own price. A second call on the same table would
            // add them again.
            table->item(row, 0)->appendRow(cells);
        }
    }
}

// Sums the total price column of a brand's items.
double brandTotal(const QAbstractItemModel* model, const QString& brand)
{
    // Adds up column 6 of the top-level rows only. Cells that hold no number add 0, and a brand
    // that is not in the table gives 0.
    double total = 0.0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(SumalsRoles::BrandRole).toString() == brand)
            total += model->index(row, 6).data().toDouble();
    }
    return total;
}

} // namespace

QString runPrintReportDemo(SumalsTest::SampleStudy& sample, const QString& outDir)
{
    const QString folder = QDir(outDir).filePath(QStringLiteral("print"));
    if (!QDir().mkpath(folder))
        return QString();
    SumalsTest::KeyTranslator texts("QObject", englishTexts());
    QCoreApplication::installTranslator(&texts);

    UserReferenceManager* prices = sample.user()->referenceManager();
    // Currency and validity are filled in only when unset, so values from an earlier step are
    // kept.
    if (!prices->priceListCurrency())
        prices->setPriceListCurrency(QStringLiteral("\u20ac"));
    if (!prices->priceListValidity())
        prices->setPriceListValidity(QDate(2027, 3, 31));
    // Relies on the validity being set by now, either by an earlier step or just above.
    const QDate validity = *prices->priceListValidity();

    DataProxyModel* material = sample.materialModel(0);
    // Done before the proxies are stacked on the table, so the settings window and the printout
    // both include the components.
    addComponents(material);
    ColumnsProxyModel columns;
    columns.setSourceModel(material);
    LocaleDoubleProxyModel localeDoubles;
    localeDoubles.setSourceModel(&columns);

    // The printed columns the user chose earlier, for every brand.
    SumalColumnsSelection selection;
    for (const char* id : {"reference", "designation", "quantity", "unitPrice", "totalPrice"})
        selection.addColumn(QString::fromLatin1(id), true);
    for (const char* id : {"brand", "quantityOrder", "transport"})
        selection.addColumn(QString::fromLatin1(id), false);
    SumalTablePrintConfig tableConfig;
    for (const QString& brand : SumalPrintHelper::collectBrands(material))
        tableConfig.insert(selection, brand);
    SumalPrintConfig given;
    // Filed under the table id as UTF-8; the lookup after the window has closed must use exactly
    // the same key.
    given.insert(sample.materialView()->tableId().toUtf8(), tableConfig);
    given.setDecomposeFactoryReferences(true);
    const SumalPrintConfig printConfig =
        editPrintConfig(sample, &localeDoubles, given, QDir(folder).filePath(QStringLiteral("print-settings.png")));
    // Read from what the window handed back, so changes made there reach the printout.
    const SumalTablePrintConfig config = printConfig.value(sample.materialView()->tableId().toUtf8());
    // These options belong to one table's configuration, whereas breaking up factory references is
    // a choice for the whole printout and is read from printConfig.
    SumalPrintHelper::OptionalFlags options;
    options.setFlag(SumalPrintHelper::PrintLegalMentions, config.printLegalMentions());
    options.setFlag(SumalPrintHelper::PrintAdditionalProducts, config.printAdditionalProducts());
    options.setFlag(SumalPrintHelper::PrintBrandTotalNet, config.printBrandTotalNet());
    options.setFlag(SumalPrintHelper::PrintBrandDiscount, config.printBrandDiscount());
    options.setFlag(SumalPrintHelper::PrintTotalNet, config.printTotalNet());
    SumalPrintHelper::AutoTableFlags flags;
    flags.setFlag(SumalPrintHelper::DecomposeFactoryReferences, printConfig.decomposeFactoryReferences());

    Wordry::Report report;
    // The helper works on the report declared before it, so the report outlives it.
    SumalPrintHelper helper(sample.user(), report);
    helper.addMainTitle(sample.study()->name() + QStringLiteral(" \u2013 ") + sample.panels().first()->name().toString(),
                        validity);
    report.addVerticalSpacing(5);
    const QHash<QString, double> discounts = {{QStringLiteral("Merval"), 32.5}};
    // Filled by the callback below as a side effect. Brands of 100 and 50 leave 150 here. Each
    // brand must be asked for once, since a second call would count it twice.
    double total = 0.0;
    helper.addAutoTablesForEachBrand(
        &localeDoubles, sample.materialView(), config, [] {}, flags, options,
        [&](const QString& brand) {
            // Sums from the material table and not from the proxies above it, because column 6 is
            // a position in that table and the proxies may change columns or turn numbers into
            // text.
            const double net = brandTotal(material, brand);
            total += net;
            return net;
        },
        [&](const QString& brand) { return discounts.contains(brand) ? QVariant(discounts.value(brand)) : QVariant(); });
    report.addPageBreak();
    // Must follow the brand tables: before them the total would still be 0.
    if (options.testFlag(SumalPrintHelper::PrintTotalNet))
        helper.addTotalNet(sample.materialView(), "IDS_PRIX_NET_HT_AFFAIRE", total);
    helper.addWarnings({QStringLiteral("The price list holds until %1.").arg(QLocale::system().toString(validity, QLocale::LongFormat))});
    if (options.testFlag(SumalPrintHelper::PrintLegalMentions))
        helper.addLegalMentions();

    const QString file = QDir(folder).filePath(QStringLiteral("sample-study.pdf"));
    QPdfWriter pdf(file);
    // Resolution and title are set before print() starts painting on the writer.
    pdf.setResolution(300);
    pdf.setTitle(sample.study()->name());
    const bool printedOk = report.print(&pdf);
    // Removed only after printing, so that texts looked up while the pages are painted are still
    // translated.
    QCoreApplication::removeTranslator(&texts);
    // A print that reports success but leaves a missing or empty file counts as a failure. Success
    // gives the path of the PDF itself, not of its folder.
    return printedOk && QFileInfo(file).size() > 0 ? file : QString();
}
