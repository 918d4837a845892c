/*
 * Appends titles, tables, totals and notes to a report, in the order in which the methods are
 * called. Tables of models go through addAutoTable(), which picks the columns and wraps the model
 * in a print proxy; addAutoTablesForEachBrand() calls it once per brand on filtered rows and, on
 * request, once per factory-assembled product on its components. Tab positions and paragraph
 * margins are state of the shared report, so methods that need them set them before adding their
 * element. Margins are put back to zero afterwards, tab positions are left as set.
 */
#include "SumalPrintHelper.h"

#include "ChildTableProxyModel.h"
#include "ColumnsProxyLookup.h"
#include "ColumnsProxyModel.h"
#include "KorvoGuiToolkit.h"
#include "KorvoTheme.h"
#include "KorvoUser.h"
#include "SumalColumnsSelection.h"
#include "SumalPrintProxy.h"
#include "SumalRowsFilterPrintProxy.h"
#include "SumalTablePrintConfig.h"
#include "SumalsModuleConstants.h"
#include "SumalsRoles.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"
#include "WordryAutoTableElement.h"
#include "WordryHLineElement.h"
#include "WordryImageElement.h"
#include "WordryReport.h"
#include "WordryTableElement.h"
#include "WordryTextElement.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTextTableCellFormat>

#include <cmath>

namespace {

// Amounts of at most this magnitude are no amount at all.
constexpr double zeroAmount = 1e-12;
// The info icon is drawn at this size, then scaled to its printed height.
const QSize infoIconSize(280, 560);
// The host theme variant that printed icons are drawn for.
constexpr int printIconTheme = 2;

QString tr(const char *key)
{
    // Translations are looked up in the "QObject" context. A key without a translation comes back
    // unchanged, which lets brand names be passed through here too.
    return QCoreApplication::translate("QObject", key);
}

QString tr(const QString &key)
{
    return tr(key.toUtf8().constData());
}

QFont enlarged(QFont font, double points)
{
    // The font needs a size in points: pointSizeF() is -1 for a font sized in pixels, and the sum
    // would then be meaningless.
    font.setPointSizeF(font.pointSizeF() + points);
    return font;
}

QString amountText(double value)
{
    // Only values that are practically zero give the placeholder. An amount of 0.004 is above the
    // limit and is printed as a zero with two decimals.
    if (std::abs(value) <= zeroAmount)
        return missingValuePlaceholder;
    return QLocale::system().toString(value, 'f', 2);
}

void setRules(QTextTableCellFormat &format, const QBrush &brush, double width)
{
    // Sets only the top and bottom borders; the left and right ones keep what the caller or the
    // table gave them.
    format.setTopBorder(width);
    format.setBottomBorder(width);
    format.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setTopBorderBrush(brush);
    format.setBottomBorderBrush(brush);
}

} // namespace

// The report is kept by reference and must outlive the helper. The user may be null, in which case
// totals are printed without a currency.
SumalPrintHelper::SumalPrintHelper(KorvoUser *user, Wordry::Report &report)
    : user(user)
    , report(report)
{
}

QColor SumalPrintHelper::blue()
{
    return QColor(0x31, 0x6A, 0x98);
}

QColor SumalPrintHelper::alternateRowColor()
{
    return QColor(0xF7, 0xF7, 0xF8);
}

QColor SumalPrintHelper::base()
{
    return QColor(0xF2, 0xF2, 0xF2);
}

QColor SumalPrintHelper::alternateBase()
{
    return QColor(0xE1, 0xE2, 0xE5);
}

void SumalPrintHelper::addMainTitle(const QString &title, const QDate &tariffDate)
{
    Wordry::TableElement table;
    table.setBorder(10);
    table.setBorderBrush(QBrush(Qt::white, Qt::SolidPattern));
    table.setWidth(100, Wordry::Percent);
    // The title ends with a tab character, which takes its position from here, so this must be set
    // before the table is added.
    report.setTabPositions({report.rightAlignedTab()});

    QFont titleFont = report.defaultFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    Wordry::TextElement titleText(title + QLatin1Char('\t'));
    titleText.setFont(titleFont);
    table.cell(0, 0).addElement(titleText, Qt::AlignLeft);

    // The date cell is there, empty, when the date is not valid.
    Wordry::Cell &dateCell = table.cell(0, 1);
    if (tariffDate.isValid()) {
        const QLocale locale = QLocale::system();
        // Only month and year are printed, the month by its long name in the system language; the
        // day of the date is ignored.
        const QString date = tr("IDS_FORMAT_DATE_TARIF")
                                 .arg(locale.monthName(tariffDate.month(), QLocale::LongFormat),
                                      QString::number(tariffDate.year()));
        // Four spaces on each side keep the white text away from the edges of the blue cell.
        const QString frame(4, QLatin1Char(' '));
        Wordry::TextElement dateText(frame + date + frame);
        dateText.setFont(report.defaultFont());
        dateText.setTextColor(Qt::white);
        dateCell.setBackground(QBrush(blue(), Qt::SolidPattern));
        dateCell.setVerticalAlignment(Qt::AlignVCenter);
        dateCell.addElement(dateText, Qt::AlignLeft);
    }
    report.addElement(table, Qt::AlignLeft, QColor());
}

void SumalPrintHelper::addSectionTitle(const QString &title, int spacing)
{
    Wordry::TextElement text(title);
    text.setFont(enlarged(report.defaultFont(), 5));
    report.addElement(text, Qt::AlignLeft, QColor());

    Wordry::HLineElement line;
    line.setColor(blue());
    line.setMargin(0);
    report.addElement(line, Qt::AlignLeft, QColor());
    report.addVerticalSpacing(spacing);
}

// Prints the title on the left and the amount at the right-aligned tab, between two blue lines.
// The thickness also sets the font: 1 gives a font one point larger and not bold, 2 gives two
// points more and bold.
void SumalPrintHelper::addSectionTotal(QString title, double value, int spacing, int thickness)
{
    report.setTabPositions({report.rightAlignedTab()});
    report.addVerticalSpacing(spacing);
    report.setParagraphMargins(1, 1, 1, 1);

    Wordry::HLineElement line;
    line.setColor(blue());
    line.setThickness(thickness);
    line.setMargin(0);
    report.addElement(line, Qt::AlignLeft, QColor());

    // Each link may be missing: no user, no reference manager or no price list currency all end in
    // an empty currency text, and the amount is still printed.
    const UserReferenceManager *prices = user ? user->referenceManager() : nullptr;
    const QString currency = prices ? prices->priceListCurrency().value_or(QString()) : QString();
    const QString amount = QLatin1Char('\t') + tr("IDS_TARIF_ET_SYMBOLE_MONETAIRE").arg(amountText(value), currency);

    QFont font = enlarged(report.defaultFont(), thickness);
    font.setBold(thickness >= 2);
    Wordry::TextElement text(title + amount);
    text.setFont(font);
    report.addElement(text, Qt::AlignLeft, QColor());
    report.addElement(line, Qt::AlignLeft, QColor());
    // Resets the margins to zero rather than to their former values, so a caller with margins of
    // its own has to set them again.
    report.setParagraphMargins(0, 0, 0, 0);
}

void SumalPrintHelper::addTotalNet(const ViewSettingsSumal *view, const char *textKey, double value)
{
    Q_UNUSED(view)
    addSectionTotal(tr(textKey) + QLatin1Char(' '), value, 2, 2);
}

void SumalPrintHelper::addBrandTotalNet(const QString &brand, const char *textKey, double value)
{
    addSectionTotal(tr(textKey).arg(brand) + QLatin1Char(' '), value, 2, 1);
}

void SumalPrintHelper::addBrandDiscount(const QString &brand, const QVariant &discount)
{
    report.setTabPositions({report.rightAlignedTab()});
    report.setParagraphMargins(1, 1, 1, 1);

    // A discount that is no number is shown as missing, as a null one is.
    bool isNumber = false;
    // Unlike an amount, a discount of zero is a real value: 0 is printed as a percentage with two
    // decimals, and only a null or non-numeric one gives the placeholder.
    const double percent = discount.isNull() ? 0.0 : discount.toDouble(&isNumber);
    const QString value = isNumber ? QLocale::system().toString(percent, 'f', 2) + QLatin1Char('%') : missingValuePlaceholder;
    Wordry::TextElement text(tr("IDS_REMISE_MARQUE").arg(brand) + QLatin1String(" \t") + value);
    text.setFont(report.defaultFont());
    report.addElement(text, Qt::AlignLeft, QColor());
    report.setParagraphMargins(0, 0, 0, 0);
}

// Changes the caller's table: the border and the background of each body cell are overwritten.
// Call it once the rows are filled, since only rows present now get a band.
void SumalPrintHelper::addTable(Wordry::TableElement &table)
{
    table.setBorder(0);
    for (int row = table.headerRowCount(); row < table.rowCount(); ++row) {
        // Rows are counted from the top of the table, header included. With one header row, the
        // first body row is number 1 and white, the next is number 2 and grey.
        const QBrush band(row % 2 == 0 ? alternateRowColor() : QColor(Qt::white), Qt::SolidPattern);
        for (int column = 0; column < table.columnCount(); ++column)
            table.cell(row, column).setBackground(band);
    }
    report.addElement(table, Qt::AlignLeft, QColor());
}

void SumalPrintHelper::addAutoTable(QAbstractItemModel *model, const ViewSettingsSumal *view,
                                    const SumalColumnsSelection &columns, QFlags<AutoTableFlag> flags)
{
    if (!model) {
        qWarning("SumalPrintHelper::addAutoTable: no model to print");
        return;
    }
    // An empty selection stands for all columns that have a header text. Otherwise the selection
    // decides both which columns are printed and in which order.
    QList<int> sourceColumns;
    const QList<SumalColumnsSelection::Column> selected = columns.columns();
    if (selected.isEmpty()) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
                sourceColumns.append(column);
        }
    } else {
        const ColumnsProxyModel *columnsProxy = findColumnsProxyModel(model);
        for (const SumalColumnsSelection::Column &column : selected) {
            if (!column.visible)
                continue;
            // The ids are resolved by the columns proxy if the chain has one, else by the view,
            // else not at all. The number is then used as a column of the given model, so proxies
            // between that model and the columns proxy must keep column positions.
            const int number = columnsProxy ? columnsProxy->columnById(column.id)
                                            : (view ? view->columnNumberById(column.id) : -1);
            // A column that the model does not have (an id nobody knows) is not printed.
            if (number < 0 || number >= model->columnCount()) {
                qWarning("SumalPrintHelper::addAutoTable: no column \"%s\" to print", qPrintable(column.id));
                continue;
            }
            sourceColumns.append(number);
        }
    }

    // The choice of columns is made in a local proxy, so the caller's model and its other users
    // see no change.
    SumalPrintProxy proxy;
    proxy.setSourceModel(model);
    proxy.setSourceColumns(sourceColumns);

    Wordry::AutoTableElement table(&proxy);
    table.setVerticalHeaderVisible(false);
    table.setHeaderBackground(QBrush());
    table.setBorder(0);
    table.setPadding(1);
    table.setWidth(100, Wordry::Percent);
    if (flags.testFlag(HideHorizontalHeader))
        table.setHorizontalHeaderVisible(false);
    else
        table.setHorizontalHeaderFormatFunction([](int, QTextTableCellFormat &format) { headerFormatFunction(format); });
    report.addElement(table, Qt::AlignLeft, QColor());
}

// Prints one section per brand and then, with DecomposeFactoryReferences, one per assembled
// product. The beforeTable callback runs at the start of each section, after any page break, so
// what it adds appears at the head of that section.
void SumalPrintHelper::addAutoTablesForEachBrand(QAbstractItemModel *model, const ViewSettingsSumal *view,
                                                 const SumalTablePrintConfig &config,
                                                 const std::function<void()> &beforeTable, QFlags<AutoTableFlag> flags,
                                                 QFlags<OptionalFlag> optionalFlags,
                                                 std::function<double(const QString &)> brandTotalNet,
                                                 std::function<QVariant(const QString &)> brandDiscount)
{
    if (!model) {
        qWarning("SumalPrintHelper::addAutoTablesForEachBrand: no model to print");
        return;
    }
    const QString additionalProducts = QString::fromLatin1(ComplementaryProductsGroupName);
    const QString viewTitle = view ? tr(view->name()) : QString();
    const bool decompose = flags.testFlag(DecomposeFactoryReferences);
    auto startTable = [&beforeTable] {
        if (beforeTable)
            beforeTable();
    };

    // The complementary products form a group of their own among the brands, and it is dropped
    // here unless the options ask for it.
    QList<QString> brands = collectBrands(model);
    if (!optionalFlags.testFlag(PrintAdditionalProducts))
        brands.removeAll(additionalProducts);

    for (qsizetype i = 0; i < brands.size(); ++i) {
        const QString &brand = brands.at(i);
        startTable();
        // Only titles use the translated name. The row filter, the column selection and both
        // callbacks get the untranslated brand, which is the key they are looked up by.
        const QString brandTitle = tr(brand);
        addSectionTitle(tr("IDS_TABLE_BRAND_P1_P2").arg(viewTitle, brandTitle), 5);

        SumalRowsFilterPrintProxy rows;
        rows.setBrand(brand);
        rows.setIncludeFactoryReferences(!decompose);
        rows.setSourceModel(model);
        addAutoTable(&rows, view, config.columnSelection(brand), flags);

        // The discount depends on the total: without PrintBrandTotalNet, PrintBrandDiscount has no
        // effect. With no callback the total is 0.0, which is printed as the placeholder.
        if (optionalFlags.testFlag(PrintBrandTotalNet)) {
            addBrandTotalNet(brandTitle, "IDS_PRIX_NET_ACHAT_MATERILE_MARQUE", brandTotalNet ? brandTotalNet(brand) : 0.0);
            if (optionalFlags.testFlag(PrintBrandDiscount) && brand != additionalProducts)
                addBrandDiscount(brand, brandDiscount ? brandDiscount(brand) : QVariant());
        }
        // Breaks go between brands, so three brands give two. The assembled products below each
        // bring their own break in front.
        if (i + 1 < brands.size())
            report.addPageBreak();
    }

    if (!decompose)
        return;
    // Looks at top-level rows only, and at the whole model rather than one brand, so the products
    // come in model order after all brand sections.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex product = model->index(row, 0);
        const QString reference = product.data(SumalsRoles::ReferenceRole).toString();
        if (!reference.startsWith(assembledProductReferencePrefix))
            continue;
        report.addPageBreak();
        startTable();
        addSectionTitle(tr("IDS_COMPOSITION_DU_PRODUIT_ASSEMBLE_EN_USINE"), 5);
        const QString heading = tr("IDS_P1_DEUXPOINTS_P2_QUANTITE_P3")
                                    .arg(reference, product.data(SumalsRoles::AssemblyHeadingTextRole).toString(),
                                         QString::number(product.data(SumalsRoles::QuantityRole).toInt()));
        report.addElement(Wordry::TextElement(heading), Qt::AlignLeft, QColor());
        report.addVerticalSpacing(5);

        ChildTableProxyModel components;
        // The index must belong to this very model; with an index of another one the proxy would
        // show the top-level rows instead of the components.
        components.setSourceModel(model, product);
        // Components are printed with the columns chosen for the brand of their product, whatever
        // brand they have themselves.
        addAutoTable(&components, view, config.columnSelection(product.data(SumalsRoles::BrandRole).toString()), flags);
    }
}

// Lists the brands of the top-level rows without duplicates, in order of first appearance, which
// is also the order of the printed sections. A null model gives an empty list.
QList<QString> SumalPrintHelper::collectBrands(QAbstractItemModel *model)
{
    QList<QString> brands;
    if (!model)
        return brands;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString brand = model->index(row, 0).data(SumalsRoles::BrandRole).toString();
        // A row without brand data yields a null string and is skipped, while an empty but
        // non-null brand counts as a brand.
        if (!brand.isNull() && !brands.contains(brand))
            brands.append(brand);
    }
    return brands;
}

QFlags<SumalPrintHelper::OptionalFlag> SumalPrintHelper::tableOptionalFlags(const QString &tableId)
{
    static const struct
    {
        const char *prefix;
        OptionalFlags flags;
    } rules[] = {
        {"liste_materiel", PrintAdditionalProducts},
        {"chiffrage_materiel", PrintLegalMentions | PrintAdditionalProducts | PrintBrandTotalNet | PrintBrandDiscount | PrintTotalNet},
        {"bon_de_commande", PrintTotalNet},
        {"recapitulatif_technique", PrintLegalMentions},
        {"liste_tableaux_affaire", PrintTotalNet},
    };
    // The first matching prefix wins, so an id may carry any suffix: "bon_de_commande_2" gets the
    // flags of "bon_de_commande". A new prefix that begins with an existing one has to be placed
    // before it.
    for (const auto &rule : rules) {
        if (tableId.startsWith(QLatin1String(rule.prefix)))
            return rule.flags;
    }
    return NoOptions;
}

// Gives header cells blue rules above and below and no side borders, so neighbouring cells read as
// one continuous band.
void SumalPrintHelper::headerFormatFunction(QTextTableCellFormat &format)
{
    setRules(format, QBrush(blue(), Qt::SolidPattern), 1);
    format.setLeftBorder(0);
    format.setRightBorder(0);
    format.setPadding(1);
}

Wordry::ImageElement SumalPrintHelper::infoImageElement(int height)
{
    const QIcon icon = KorvoTheme::instance().loadThemeIcon(QStringLiteral("open-info"), printIconTheme);
    // Drawn large and then scaled down by setHeight(), so the icon keeps its detail in print.
    Wordry::ImageElement image(icon.pixmap(infoIconSize, QIcon::Normal, QIcon::Off));
    image.setHeight(height);
    return image;
}

void SumalPrintHelper::addWarnings(const QList<QString> &warnings)
{
    // Leaves before any spacing is added, so a report without warnings gets no gap.
    if (warnings.isEmpty())
        return;
    report.addVerticalSpacing(5);
    for (const QString &warning : warnings) {
        Wordry::TextElement text(warning);
        text.setTextColor(Qt::red);
        report.addElement(text, Qt::AlignHCenter, QColor());
    }
    report.addVerticalSpacing(5);
}

void SumalPrintHelper::addLegalMentions()
{
    const Wordry::TextElement text(tr("IDS_MENTION_LEGALE_LES_SCHEMAS_ETC"));

    Wordry::TableElement table;
    table.setBorder(0);
    Wordry::Cell &icon = table.cell(0, 1);
    icon.setVerticalAlignment(Qt::AlignVCenter);
    icon.addElement(infoImageElement(8), Qt::AlignHCenter | Qt::AlignVCenter);
    table.cell(0, 2).addElement(text, Qt::AlignLeft);

    // The icon and the text sit between two blue rules; the outer columns are margins.
    const double padding = KorvoGuiToolkit::mmToPixels(3.0);
    // The function is set on all four cells and sorts out the columns itself: 1 and 2 get the
    // rules, 0 and 3 stay plain. The padding is captured by value, so the function does not depend
    // on this call's locals.
    const Wordry::Cell::FormatFunction rules = [padding](int, int column, QTextTableCellFormat &format) {
        if (column != 1 && column != 2)
            return;
        setRules(format, QBrush(blue(), Qt::SolidPattern), 1);
        format.setTopPadding(padding);
        format.setBottomPadding(padding);
    };
    for (int column = 0; column < 4; ++column)
        table.cell(0, column).setCellFormatFunction(rules);
    // One entry per column, in order: margin, icon, text, margin. The two margins have the same
    // width, which keeps the block centred.
    table.setColumnConstraints({
        {26, Wordry::Millimeters, true},
        {16, Wordry::Millimeters, true},
        {0, Wordry::Millimeters, false},
        {26, Wordry::Millimeters, true},
    });
    report.addElement(table, Qt::AlignLeft, QColor());
    report.addVerticalSpacing(5);
}
