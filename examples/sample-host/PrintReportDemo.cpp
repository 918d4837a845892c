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
#include <QIdentityProxyModel>
#include <QPdfWriter>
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
    };
}

// The host's report models give translated column titles; the sample's give the keys.
class TranslatedHeaders : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const QVariant value = QIdentityProxyModel::headerData(section, orientation, role);
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return value;
        return QCoreApplication::translate("QObject", value.toString().toUtf8().constData());
    }
};

// The assembled sub-panel of the sample is made of these components.
void addComponents(QAbstractItemModel* model)
{
    auto* table = qobject_cast<QStandardItemModel*>(qobject_cast<QAbstractProxyModel*>(model)->sourceModel());
    for (int row = 0; row < table->rowCount(); ++row) {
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
            const QVariantList values = {QString::fromLatin1(c.reference), QString::fromLatin1(c.designation),
                                         QStringLiteral("Merval"), c.quantity, c.quantity, c.unitPrice,
                                         c.quantity * c.unitPrice};
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(new QStandardItem);
            for (int column = 0; column < values.size(); ++column)
                cells.at(column)->setData(values.at(column), Qt::DisplayRole);
            table->item(row, 0)->appendRow(cells);
        }
    }
}

// Sums the total price column of a brand's items.
double brandTotal(const QAbstractItemModel* model, const QString& brand)
{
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
    if (!prices->priceListCurrency())
        prices->setPriceListCurrency(QStringLiteral("\u20ac"));
    if (!prices->priceListValidity())
        prices->setPriceListValidity(QDate(2027, 3, 31));
    const QDate validity = *prices->priceListValidity();

    DataProxyModel* material = sample.materialModel(0);
    addComponents(material);
    ColumnsProxyModel columns;
    columns.setSourceModel(material);
    LocaleDoubleProxyModel localeDoubles;
    localeDoubles.setSourceModel(&columns);
    TranslatedHeaders printed;
    printed.setSourceModel(&localeDoubles);

    SumalColumnsSelection selection;
    for (const char* id : {"reference", "designation", "quantity", "unitPrice", "totalPrice"})
        selection.addColumn(QString::fromLatin1(id), true);
    selection.addColumn(QStringLiteral("brand"), false);
    SumalTablePrintConfig config;
    for (const QString& brand : SumalPrintHelper::collectBrands(material))
        config.insert(selection, brand);

    Wordry::Report report;
    SumalPrintHelper helper(sample.user(), report);
    helper.addMainTitle(sample.study()->name() + QStringLiteral(" \u2013 ") + sample.panels().first()->name(),
                        validity);
    report.addVerticalSpacing(5);
    const QHash<QString, double> discounts = {{QStringLiteral("Merval"), 32.5}};
    double total = 0.0;
    helper.addAutoTablesForEachBrand(
        &printed, sample.materialView(), config, [] {}, SumalPrintHelper::DecomposeFactoryReferences,
        SumalPrintHelper::OptionalFlags(31),
        [&](const QString& brand) {
            const double net = brandTotal(material, brand);
            total += net;
            return net;
        },
        [&](const QString& brand) { return discounts.contains(brand) ? QVariant(discounts.value(brand)) : QVariant(); });
    report.addPageBreak();
    helper.addTotalNet(sample.materialView(), "IDS_PRIX_NET_HT_AFFAIRE", total);
    helper.addWarnings({QStringLiteral("The price list holds until %1.").arg(QLocale::system().toString(validity, QLocale::LongFormat))});
    helper.addLegalMentions();

    const QString file = QDir(folder).filePath(QStringLiteral("sample-study.pdf"));
    QPdfWriter pdf(file);
    pdf.setResolution(300);
    pdf.setTitle(sample.study()->name());
    const bool printedOk = report.print(&pdf);
    QCoreApplication::removeTranslator(&texts);
    return printedOk && QFileInfo(file).size() > 0 ? file : QString();
}
