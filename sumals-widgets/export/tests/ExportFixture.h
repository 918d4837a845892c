#pragma once

// Shared by the exporter tests: a report table with groups, totals, child rows and doubles with
// 3, 0 and no decimals given; the export proxy chain as the export window stacks it; a sample
// study whose exported fields are all set here, so that the expected files depend on nothing
// else; and file helpers.

#include "AbstractExporter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QAbstractItemModel;
class QAbstractProxyModel;
class QStandardItemModel;
class KorvoPanel;

namespace SumalsTest {
class SampleStudy;
}

namespace ExportTest {

// Columns: Reference, Designation, Qty (int), "Unit price" (3 decimals), Total (0 decimals),
// "Margin rate" (no decimals given). Rows, types in brackets:
//   [0] Protection
//   [1]   REF-16A
//   [1]   900-BOX            children CH-1, CH-2 (CH-2 has the child GC-1)
//   [2] Total Protection     child "under total"
//   [3]
//   [0] Wiring
//   [1]   CAB-3G
//   [2] Total Wiring
//   [3]
// Column 0 of every row also carries the reference and quantity roles.
std::unique_ptr<QStandardItemModel> makeGroupedModel();
// One group only (Wiring), for a second panel.
std::unique_ptr<QStandardItemModel> makeSmallModel();

// A one-column model whose rows hold the given display values, under the given header text.
std::unique_ptr<QStandardItemModel> makeCellModel(const QString& header, const QVariantList& cells);

// The export proxies of one export: the sort proxy (unsorted), with localeDoubles a
// LocaleDoubleProxyModel, then the spacer-removing proxy on top; the innermost proxy's source
// is left unset.
class ExportChain
{
public:
    explicit ExportChain(bool localeDoubles);
    ~ExportChain();
    QAbstractProxyModel* outermost() const;

private:
    struct Proxies;
    std::unique_ptr<Proxies> m_proxies;
};

// The sample study with every field that an export file shows set to fixed values:
// study "Study %1 ; B" (a "%1" inside a name must stay as it is), contract "C-778",
// Brisol reference "BR-2024-17"; panel 0 "Main board" (quantity 1, order "OF-1", net price
// 1234.5), panel 1 "Lighting board" (quantity 2, order "OF-2", net price 99.125). Panel 0's
// costing and reference rows are those of the Q2M example; panel 1 has a reference row with a
// product id holding ";" and a quote.
std::unique_ptr<SumalsTest::SampleStudy> makeExportStudy();
QList<KorvoPanel*> exportPanels(const SumalsTest::SampleStudy& study);

// The exporter of a text format or of Excel, as the export window's factory makes it.
std::unique_ptr<Exporter::AbstractExporter> makeExporter(Exporter::Format format, Exporter::Type type);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace ExportTest
