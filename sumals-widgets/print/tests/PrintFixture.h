#pragma once

// Fixtures of the print tests: product tables described in a short text, and readers of the
// document that a Wordry report builds.
//
//   auto model = makeProductModel("Merval:A1 Tarlon:T1 Merval:900100>Merval:C1,Tarlon:C2 :X9");
//
// One token per top-level row, "<brand>:<reference>[x<quantity>]" (an empty brand before the
// colon gives the row no brand at all), with its child rows after ">" separated by commas.
// Columns: "reference" (Reference), "brand" (Brand), "quantity" (Qty), "note" (no header text).
// Every cell carries ReferenceRole, BrandRole (when given) and QuantityRole; column 0's display
// text is the reference. A factory product's row carries AssemblyHeadingTextRole "Sub-panel".

#include "ReportModelBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModel;
class SumalColumnsSelection;
class QModelIndex;
class QTextDocument;
class QTextFrame;
class QTextTable;

namespace PrintTest {

QList<SumalsTest::ReportColumn> productColumns();
std::unique_ptr<SumalsTest::ReportModel> makeProductModel(const QString &text);

// A column selection written "id id -id" (a leading "-" hides the column), and back.
SumalColumnsSelection selection(const QString &text);
QString selectionText(const SumalColumnsSelection &selection);

// The references (column 0's display text) of the rows under parent, separated by blanks.
QString references(const QAbstractItemModel *model, const QModelIndex &parent);
QString references(const QAbstractItemModel *model);

// The document's top-level tables, in order, and one table's text: rows separated by " | ",
// cells by ",".
QList<QTextTable *> tables(const QTextDocument &document);
QString tableText(const QTextTable *table);
// The text of the document's top-level paragraphs that hold any, one per entry; tables and
// their cells aside.
QStringList paragraphs(const QTextDocument &document);
// The number of paragraphs and tables that start a new page.
int pageBreaks(const QTextDocument &document);
// The document in reading order, separated by " ; ": each paragraph's text (a tab as "<tab>"),
// each table as "[" tableText "]", "//" for a page break. Empty paragraphs and lines are left out.
QString outline(const QTextDocument &document);
// The horizontal lines of the document (HLineElement frames), in order.
QList<QTextFrame *> lines(const QTextDocument &document);

} // namespace PrintTest
