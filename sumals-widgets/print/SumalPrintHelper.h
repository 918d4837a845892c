#pragma once

#include "sumalswidgets_export.h"

#include <QColor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class KorvoUser;
class QAbstractItemModel;
class QDate;
class QTextTableCellFormat;
class SumalColumnsSelection;
class SumalTablePrintConfig;
class ViewSettingsSumal;

namespace Wordry {
class ImageElement;
class Report;
class TableElement;
} // namespace Wordry

// Composes the printed form of the report module's tables on a Wordry report. The host calls
// the operations in the order the report reads; each appends its elements to the report at
// once (titles, auto-tables of the report models, one per brand, totals, discounts, warnings,
// legal mentions). Texts are "IDS_" keys translated in the context "QObject"; amounts are shown
// in the system locale.
//
// Besides the user and the report the helper keeps no state; the report's tab positions and
// paragraph margins are changed as each operation says.
class SUMALSWIDGETS_EXPORT SumalPrintHelper
{
    Q_GADGET
public:
    enum AutoTableFlag : int {
        NoFlags = 0,
        // The auto-table has no column header row.
        HideHorizontalHeader = 1,
        // Factory-assembled products (reference beginning with "900") are left out of their
        // brand's table; each gets a page of its own listing its components.
        DecomposeFactoryReferences = 2,
    };
    Q_ENUM(AutoTableFlag)
    Q_DECLARE_FLAGS(AutoTableFlags, AutoTableFlag)

    // The optional lines of a printed table.
    enum OptionalFlag : int {
        NoOptions = 0,
        PrintLegalMentions = 1,
        // The additional-products pseudo-brand gets its table.
        PrintAdditionalProducts = 2,
        // Each brand table is followed by the brand's net total...
        PrintBrandTotalNet = 4,
        // ...and that by the brand's discount.
        PrintBrandDiscount = 8,
        PrintTotalNet = 16,
    };
    Q_ENUM(OptionalFlag)
    Q_DECLARE_FLAGS(OptionalFlags, OptionalFlag)

    SumalPrintHelper(KorvoUser *user, Wordry::Report &report);

    // The title in large bold type with, on a blue band at its right, the tariff's month and
    // year (nothing there for an invalid date).
    void addMainTitle(const QString &title, const QDate &tariffDate);
    // The title 5 points larger than the default font, a blue line under it, then spacing mm.
    void addSectionTitle(const QString &title, int spacing);
    // The title with the amount and currency at the right edge between two blue lines of
    // thickness pixels, after spacing mm; bold from thickness 2. A zero amount shows "???".
    void addSectionTotal(QString title, double value, int spacing, int thickness);
    // The overall net total; the view is not read.
    void addTotalNet(const ViewSettingsSumal *view, const char *textKey, double value);
    void addBrandTotalNet(const QString &brand, const char *textKey, double value);
    // The brand's discount in percent at the right edge; "???" for a null discount.
    void addBrandDiscount(const QString &brand, const QVariant &discount);
    // The table without border, its rows below the header rows banded as the auto-tables are.
    void addTable(Wordry::TableElement &table);
    // A banded table of the model's columns that the selection shows, in its order (every
    // column with a header text when the selection is empty). Column ids are looked up in the
    // model's ColumnsProxyModel, else in the view; an id that neither knows prints no column.
    void addAutoTable(QAbstractItemModel *model, const ViewSettingsSumal *view, const SumalColumnsSelection &columns,
                      QFlags<AutoTableFlag> flags);
    // One section per brand of the model (collectBrands), each with its title, its auto-table
    // and, as optionalFlags ask, its net total and discount, with page breaks between them;
    // with DecomposeFactoryReferences, then one page per factory-assembled product. beforeTable
    // runs before each table; brandTotalNet and brandDiscount give a brand's figures (a null
    // discount: none). A function left empty is not called: a total then shows as zero
    // ("???") and a discount as none.
    void addAutoTablesForEachBrand(QAbstractItemModel *model, const ViewSettingsSumal *view,
                                   const SumalTablePrintConfig &config, const std::function<void()> &beforeTable,
                                   QFlags<AutoTableFlag> flags, QFlags<OptionalFlag> optionalFlags,
                                   std::function<double(const QString &)> brandTotalNet,
                                   std::function<QVariant(const QString &)> brandDiscount);
    // Each warning centred in red between two spacings; nothing for an empty list.
    void addWarnings(const QList<QString> &warnings);
    // The legal text beside the info icon, between two blue lines.
    void addLegalMentions();

    // The brands of the model's top-level rows (column 0), in order of first appearance.
    static QList<QString> collectBrands(QAbstractItemModel *model);
    // The optional lines a printed table of that id can carry.
    static QFlags<OptionalFlag> tableOptionalFlags(const QString &tableId);
    // The look of an auto-table's header cells: blue rules above and below.
    static void headerFormatFunction(QTextTableCellFormat &format);
    // The host's info icon, height mm high.
    static Wordry::ImageElement infoImageElement(int height);

    static QColor blue();
    static QColor alternateRowColor();
    static QColor base();
    static QColor alternateBase();

private:
    KorvoUser *user;
    Wordry::Report &report;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SumalPrintHelper::AutoTableFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(SumalPrintHelper::OptionalFlags)
