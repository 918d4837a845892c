/*
 * Builds the fixed data for the exporter tests: report models with typed rows, the proxy chain put
 * in front of them, a study with two prepared panels, and the exporter for a given format. The
 * table models come from nested Row descriptions that makeItems() turns into items. The study data
 * is separate from the tables and serves exporters that read panels and plug-ins, so a change to
 * one does not alter the other.
 */
#include "ExportFixture.h"

#include "CostingNaxo.h"
#include "CsvExporter.h"
#include "ExcelExporter.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "Q2MExporter.h"
#include "TextExporter.h"
#include "VareskExporter.h"
#include "VareskStudyExporter.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "LocaleDoubleProxyModel.h"
#include "ReferenceRow.h"
#include "SampleStudy.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTest>

namespace ExportTest {

namespace {

// One report row before it becomes items. Cells may be fewer than the columns, and quantity is
// kept apart from the Qty cell because it goes into its own role.
struct Row
{
    GroupRow::Type type;
    QVariantList cells;
    double quantity = 0.0;
    QList<Row> children;
};

// Builds the items of one row and, by recursion, of its children. The items belong to nobody until
// the caller appends them to a model or a parent item, which then owns them.
QList<QStandardItem*> makeItems(const Row& row, int columnCount)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < columnCount; ++column) {
        auto* item = new QStandardItem;
        // Columns beyond the given cells get no display value but still carry the row type, so a
        // Spacer row is a full row of blank cells.
        if (column < row.cells.size())
            item->setData(row.cells.at(column), Qt::DisplayRole);
        item->setData(row.type, SumalsRoles::RowTypeRole);
        items.append(item);
    }
    // Reference and quantity sit on column 0 only. value(0) gives an invalid QVariant for a row
    // without cells, hence an empty reference.
    items.first()->setData(row.cells.value(0).toString(), SumalsRoles::ReferenceRole);
    items.first()->setData(row.quantity, SumalsRoles::QuantityRole);
    // Children hang under the first column, where tree models conventionally keep them, and have
    // as many columns as their parent.
    for (const Row& child : row.children)
        items.first()->appendRow(makeItems(child, columnCount));
    return items;
}

std::unique_ptr<QStandardItemModel> makeModel(const QList<Row>& rows)
{
    const QStringList headers{QStringLiteral("Reference"), QStringLiteral("Designation"), QStringLiteral("Qty"),
                              QStringLiteral("Unit price"), QStringLiteral("Total"), QStringLiteral("Margin rate")};
    auto model = std::make_unique<QStandardItemModel>(0, int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    // Only two columns state their decimals: three for Unit price and none for Total. Code that
    // reads this role must cope with its absence on the others.
    model->setHeaderData(3, Qt::Horizontal, 3, SumalsRoles::HeaderDecimalsRole);
    model->setHeaderData(4, Qt::Horizontal, 0, SumalsRoles::HeaderDecimalsRole);
    for (const Row& row : rows)
        model->appendRow(makeItems(row, int(headers.size())));
    return model;
}

Row wiringItem()
{
    return {GroupRow::Item, {QStringLiteral("CAB-3G"), QStringLiteral("Cable 3G2.5"), 100, 0.845, 84.5, -0.05}, 100.0};
}

QList<Row> wiringGroup()
{
    return {
        {GroupRow::Header, {QStringLiteral("Wiring")}},
        wiringItem(),
        {GroupRow::Total, {QStringLiteral("Total Wiring"), QString(), QString(), QString(), 84.5}},
        {GroupRow::Spacer, {}},
    };
}

} // namespace

// Two groups covering the nested cases: an assembly with children and a grandchild, a child under
// a total row, and a spacer after each group.
std::unique_ptr<QStandardItemModel> makeGroupedModel()
{
    const Row grandChild{GroupRow::Item, {QStringLiteral("GC-1"), QStringLiteral("Hinge"), 2, 1.5, 3.0, 0.0}, 2.0};
    // The quantity role is 1.75 while the Qty cell shows 1, so a result tells which of the two was
    // read. The designation holds a semicolon, and a child's holds double quotes.
    const Row assembly{GroupRow::Item,
                       {QStringLiteral("900-BOX"), QStringLiteral("Enclosure; wired"), 1, 1234.5678, 1234.5678, 12.0},
                       1.75,
                       {
                           {GroupRow::Item, {QStringLiteral("CH-1"), QStringLiteral("Rail"), 3, 4.25, 12.75, 0.5}, 3.0},
                           {GroupRow::Item,
                            {QStringLiteral("CH-2"), QStringLiteral("Door \"glass\""), 1, 99.0, 99.0, 1.0},
                            1.0,
                            {grandChild}},
                       }};
    // The total is 25.0 + 1234.5678 = 1259.5678: the assembly's own price counts, its children's
    // prices do not.
    QList<Row> rows{
        {GroupRow::Header, {QStringLiteral("Protection")}},
        {GroupRow::Item, {QStringLiteral("REF-16A"), QStringLiteral("Breaker 16A"), 2, 12.5, 25.0, 0.125}, 2.0},
        assembly,
        {GroupRow::Total,
         {QStringLiteral("Total Protection"), QString(), QString(), QString(), 1259.5678},
         0.0,
         {{GroupRow::Item, {QStringLiteral("under total")}}}},
        {GroupRow::Spacer, {}},
    };
    rows.append(wiringGroup());
    return makeModel(rows);
}

std::unique_ptr<QStandardItemModel> makeSmallModel()
{
    return makeModel(wiringGroup());
}

// A one-column table for checking how single values are written. Its rows are typed as items but
// have no reference or quantity role.
std::unique_ptr<QStandardItemModel> makeCellModel(const QString& header, const QVariantList& cells)
{
    auto model = std::make_unique<QStandardItemModel>(0, 1);
    model->setHorizontalHeaderLabels({header});
    for (const QVariant& cell : cells) {
        auto* item = new QStandardItem;
        item->setData(cell, Qt::DisplayRole);
        item->setData(GroupRow::Item, SumalsRoles::RowTypeRole);
        model->appendRow(item);
    }
    return model;
}

// Declaration order matters: members are destroyed in reverse, so each proxy goes before the one
// it reads from.
struct ExportChain::Proxies
{
    SumalsSortProxyModel sort{nullptr};
    std::unique_ptr<LocaleDoubleProxyModel> localeDoubles;
    SumalsRemoveSpacerProxyModel spacers;
};

// Links sort, then the optional locale conversion, then spacer removal. The sort proxy gets no
// source here, so the chain is empty until one is set.
ExportChain::ExportChain(bool localeDoubles)
    : m_proxies(std::make_unique<Proxies>())
{
    if (localeDoubles) {
        m_proxies->localeDoubles = std::make_unique<LocaleDoubleProxyModel>();
        m_proxies->localeDoubles->setSourceModel(&m_proxies->sort);
        m_proxies->spacers.setSourceModel(m_proxies->localeDoubles.get());
    } else {
        m_proxies->spacers.setSourceModel(&m_proxies->sort);
    }
}

// Defaulted here because unique_ptr needs the complete Proxies type to delete it.
ExportChain::~ExportChain() = default;

QAbstractProxyModel* ExportChain::outermost() const
{
    return &m_proxies->spacers;
}

std::unique_ptr<Exporter::AbstractExporter> makeExporter(Exporter::Format format, Exporter::Type type)
{
    using namespace Exporter;
    switch (format) {
    case Csv:
        return std::make_unique<CsvExporter>(type);
    case Text:
        return std::make_unique<TextExporter>(type);
    case Varesk:
        // Any type other than Panels gives the study exporter. Keld, KeldBrisol and Q2M ignore the
        // type altogether.
        if (type == Panels)
            return std::make_unique<VareskExporter>();
        return std::make_unique<VareskStudyExporter>();
    case Keld:
        return std::make_unique<KeldExporter>();
    case KeldBrisol:
        return std::make_unique<KeldBrisolExporter>();
    case Q2M:
        return std::make_unique<Q2MExporter>();
    case Excel:
        return std::make_unique<ExcelExporter>(type);
    case OrderForm:
        break;
    }
    // Order forms end up here, as does a value outside the enumeration; qFatal() stops the test
    // program, so no caller receives the null pointer.
    qFatal("makeExporter: no table or text exporter for format %d", int(format));
    return nullptr;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The QtTest macros return from this function only; after a failure the calling test is marked
    // failed but goes on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace ExportTest

namespace ExportTest {

namespace {

ReferenceRow* addReferenceRow(SumalsPanelPlugin* plugin, const QString& productId, const QString& reference,
                              double quantity)
{
    auto* row = new ReferenceRow(plugin);
    row->setProductId(productId);
    row->setReference(reference);
    row->setQuantity(quantity);
    plugin->addPanelReferenceRow(row);
    // Returned so that the caller can set a parent or a flag on the row already added to the
    // plug-in.
    return row;
}

void setCosting(SumalsPanelPlugin* plugin, double extra, double transport, double consumables, double hours)
{
    auto* costing = new CostingNaxo(plugin);
    costing->setExtraPurchaseCost(extra);
    costing->setTransportCost(transport);
    costing->setConsumablesCost(consumables);
    costing->setExtraWorkForceHour(hours);
    plugin->setCostingNaxo(costing);
}

} // namespace

std::unique_ptr<SumalsTest::SampleStudy> makeExportStudy()
{
    auto sample = std::make_unique<SumalsTest::SampleStudy>();
    KorvoStudy* study = sample->study();
    // The name contains a place marker and a semicolon, so a second arg() pass or a missing CSV
    // quote would show in the output.
    study->setName(QStringLiteral("Study %1 ; B"));
    study->setContractNumber(QStringLiteral("C-778"));
    study->setBrisolReference(QStringLiteral("BR-2024-17"));

    const QList<KorvoPanel*> panels = sample->panels();
    KorvoPanel* main = panels.at(0);
    main->setName(QStringLiteral("Main board"));
    main->setQuantity(1);
    main->setFabricationOrder(QStringLiteral("OF-1"));
    main->setNetPriceDistributor(1234.5);
    KorvoPanel* lighting = panels.at(1);
    lighting->setName(QStringLiteral("Lighting board"));
    lighting->setQuantity(2);
    lighting->setFabricationOrder(QStringLiteral("OF-2"));
    lighting->setNetPriceDistributor(99.125);

    SumalsPanelPlugin* first = sample->panelPlugin(0);
    addReferenceRow(first, QStringLiteral("P1"), QStringLiteral("REF-P1"), 3.0);
    // The zero costs stay in as values: Q2M writes a line for each of them, and the 1.5 hours
    // become 90 minutes.
    setCosting(first, 0.0, 12.5, 0.0, 1.5);

    SumalsPanelPlugin* second = sample->panelPlugin(1);
    // Of these five rows Q2M keeps two: the assembly, under its reference because it has no
    // product id, and the one with quantity 2.5. CH-1 has a parent, SITE is flagged as Keld Brisol
    // and GONE as deleted.
    ReferenceRow* assembly = addReferenceRow(second, QString(), QStringLiteral("900-BOX"), 1.0);
    addReferenceRow(second, QString(), QStringLiteral("CH-1"), 3.0)->setReferenceRowParent(assembly);
    // The product id holds a separator and a quote, so csvEscape() writes it as "P;2""x".
    addReferenceRow(second, QStringLiteral("P;2\"x"), QStringLiteral("REF-P2"), 2.5);
    addReferenceRow(second, QStringLiteral("SITE"), QStringLiteral("SITE"), 1.0)->setKeldBrisol(true);
    addReferenceRow(second, QStringLiteral("GONE"), QStringLiteral("GONE"), 1.0)->setDeleted(true);
    setCosting(second, 3.25, 0.0, 7.0, 0.25);
    return sample;
}

QList<KorvoPanel*> exportPanels(const SumalsTest::SampleStudy& study)
{
    // Just the two panels prepared by makeExportStudy(), in the same order, however many the
    // sample holds.
    return study.panels().mid(0, 2);
}

} // namespace ExportTest
