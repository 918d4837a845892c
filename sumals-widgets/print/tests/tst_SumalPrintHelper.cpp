/*
 * Checks what SumalPrintHelper writes into a Wordry report. A test calls the helper, then reads
 * the report's QTextDocument through the readers of PrintFixture, mostly as one outline text, and
 * looks at formats where the look matters. initTestCase() installs made-up translations and fills
 * the view once; init() makes a new user and an empty report before each test and each of its data
 * rows. The expected texts therefore rest on those translations, on the currency EUR and on the
 * en_US number format.
 */
#include "SumalPrintHelper.h"

#include "ColumnsProxyModel.h"
#include "KeyTranslator.h"
#include "KorvoGuiToolkit.h"
#include "KorvoUser.h"
#include "PrintFixture.h"
#include "SumalColumnsSelection.h"
#include "SumalTablePrintConfig.h"
#include "SumalsRoles.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"
#include "WordryImageElement.h"
#include "WordryReport.h"
#include "WordryReportBuilder.h"
#include "WordryTableElement.h"
#include "WordryTextElement.h"

#include <QCoreApplication>
#include <QDate>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <memory>

using namespace PrintTest;
using Flags = SumalPrintHelper::AutoTableFlags;
using Options = SumalPrintHelper::OptionalFlags;

// Lets a config travel as a column of test data; the macro has to stand outside the namespaces and
// before the first use.
Q_DECLARE_METATYPE(SumalTablePrintConfig)

namespace {

// The heading row of a product table as tableText() gives it. "note" is missing because its header
// text is empty, and a table without a selection leaves such columns out.
const QString header = QStringLiteral("Reference,Brand,Qty");

// The char format of the first character of the document's paragraph holding text.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    // Walks the blocks of the whole document, those inside table cells included, and stops at the
    // first match.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text)) {
            QTextCursor cursor(block);
            // charFormat() describes the character before the cursor, so the cursor has to step
            // past the first character.
            cursor.movePosition(QTextCursor::NextCharacter);
            return cursor.charFormat();
        }
    }
    // Without a match the caller gets a default format and not an error.
    return QTextCharFormat();
}

// Returns the first block that contains the text, in tables too, or an invalid block when there is
// none.
QTextBlock blockOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block;
    }
    return QTextBlock();
}

} // namespace

// Data functions fill the rows and the slot of the same name runs once for each. The members are
// what the tests share; of these, the user and the report are replaced before each run.
class TestSumalPrintHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tablesForEachBrand_data();
    void tablesForEachBrand();
    void emptyFunctionsAreNotCalled();
    void autoTableColumns_data();
    void autoTableColumns();
    void autoTableLook();
    void sectionTotals_data();
    void sectionTotals();
    void totalWithoutUserOrCurrency();
    void brandDiscount_data();
    void brandDiscount();
    void sectionTitle();
    void mainTitle_data();
    void mainTitle();
    void addTableBandsRowsBelowTheHeader();
    void warnings();
    void legalMentions();
    void collectBrands();
    void tableOptionalFlags_data();
    void tableOptionalFlags();

private:
    // Installing a translator does not hand over its ownership, so it has to live as long as the
    // tests run.
    std::unique_ptr<SumalsTest::KeyTranslator> m_texts;
    // Holds the price list currency, which one test clears; a new user for each run keeps that
    // from reaching the next one.
    std::unique_ptr<KorvoUser> m_user;
    std::unique_ptr<Wordry::Report> m_report;
    ViewSettingsSumal m_view;
};

void TestSumalPrintHelper::initTestCase()
{
    // Short texts in place of the real ones, with their placeholders: title "Material" and brand B
    // become "Material list - B", and a factory product becomes "900100: Sub-panel, quantity 2".
    m_texts = std::make_unique<SumalsTest::KeyTranslator>("QObject", QHash<QString, QString>{
        {QStringLiteral("Material"), QStringLiteral("Material list")},
        {QStringLiteral("IDS_TABLE_BRAND_P1_P2"), QStringLiteral("%1 - %2")},
        {QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"), QStringLiteral("Additional products")},
        {QStringLiteral("IDS_PRIX_NET_ACHAT_MATERILE_MARQUE"), QStringLiteral("Net %1")},
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2")},
        {QStringLiteral("IDS_REMISE_MARQUE"), QStringLiteral("Discount %1")},
        {QStringLiteral("IDS_COMPOSITION_DU_PRODUIT_ASSEMBLE_EN_USINE"), QStringLiteral("Factory product")},
        {QStringLiteral("IDS_P1_DEUXPOINTS_P2_QUANTITE_P3"), QStringLiteral("%1: %2, quantity %3")},
        {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Tariff %1 %2")},
        {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Total")},
        {QStringLiteral("IDS_MENTION_LEGALE_LES_SCHEMAS_ETC"), QStringLiteral("Legal text")},
    });
    QCoreApplication::installTranslator(m_texts.get());
    // Expected amounts such as "1,234.50" need this locale. A failure here ends the run before the
    // first test, with a clear cause in place of many wrong texts.
    QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));

    m_view = ViewSettingsSumal(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    // The view numbers its columns unlike the models, so a test sees which look-up was used.
    m_view.setColumns({{QStringLiteral("reference"), QStringLiteral("Reference"), 0},
                       {QStringLiteral("brand"), QStringLiteral("Brand"), 2},
                       {QStringLiteral("quantity"), QStringLiteral("Qty"), 1}});
}

void TestSumalPrintHelper::init()
{
    m_user = std::make_unique<KorvoUser>();
    m_user->referenceManager()->setPriceListCurrency(QStringLiteral("EUR"));
    m_report = std::make_unique<Wordry::Report>();
}

// "expected" is the outline of the whole document. "tables" counts both the printed tables and the
// calls of the function passed for them.
void TestSumalPrintHelper::tablesForEachBrand_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<Options>("options");
    QTest::addColumn<SumalTablePrintConfig>("config");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("tables");

    const Options none;
    const Options totals = SumalPrintHelper::PrintBrandTotalNet | SumalPrintHelper::PrintBrandDiscount;
    // An empty config gives no brand a column selection of its own, so each table prints the
    // columns that have a header text.
    const SumalTablePrintConfig all;

    // B comes first because b1 does, and b2 joins it later without opening a second table. The
    // page break stands between tables, not before the first.
    QTest::newRow("brands in their first order, a page each")
        << "B:b1 A:a1 C:c1 B:b2" << Flags() << none << all
        << "Material list - B ; [" + header + " | b1,B,1 | b2,B,1] ; // ; Material list - A ; [" + header
               + " | a1,A,1] ; // ; Material list - C ; [" + header + " | c1,C,1]"
        << 3;
    // The reference is x1: a leading x does not start a quantity.
    QTest::newRow("a row without brand is in no table")
        << ":x1 A:a1" << Flags() << none << all << "Material list - A ; [" + header + " | a1,A,1]" << 1;
    // The key itself stands in the rows as their brand. Without the flag these rows vanish,
    // together with their total and discount.
    QTest::newRow("additional products left out without their flag")
        << "A:a1 IDS_PRODUIT_COMPLEMENTAIRES:p1" << Flags() << totals << all
        << "Material list - A ; [" + header + " | a1,A,1] ; Net A <tab>1,234.50 EUR ; Discount A <tab>5.50%" << 1;
    QTest::newRow("additional products with their flag: a total but no discount")
        << "A:a1 IDS_PRODUIT_COMPLEMENTAIRES:p1" << Flags() << (totals | SumalPrintHelper::PrintAdditionalProducts) << all
        << "Material list - A ; [" + header + " | a1,A,1] ; Net A <tab>1,234.50 EUR ; Discount A <tab>5.50% ; // ; "
               "Material list - Additional products ; [" + header + " | p1,IDS_PRODUIT_COMPLEMENTAIRES,1] ; "
               "Net Additional products <tab>??? EUR"
        << 2;
    QTest::newRow("a brand without discount shows ???")
        << "B:b1" << Flags() << totals << all
        << "Material list - B ; [" + header + " | b1,B,1] ; Net B <tab>??? EUR ; Discount B <tab>???" << 1;
    QTest::newRow("a discount without the brand total is not printed")
        << "A:a1" << Flags() << Options(SumalPrintHelper::PrintBrandDiscount) << all
        << "Material list - A ; [" + header + " | a1,A,1]" << 1;
    // Child rows are not printed here: k2 has brand T but does not reach T's table. The x2 of the
    // token is printed as the quantity.
    QTest::newRow("factory products stay in their brand's table")
        << "M:a1 M:900100x2>M:k1,T:k2 T:t1" << Flags() << none << all
        << "Material list - M ; [" + header + " | a1,M,1 | 900100,M,2] ; // ; Material list - T ; [" + header + " | t1,T,1]"
        << 2;
    // 900100 leaves M's table and gets its own page with title, description and a table of its
    // children, whatever their brand. A900 stays with T, since a factory reference has to begin
    // with 900. The third table counts as a call too.
    QTest::newRow("factory products decomposed on pages of their own")
        << "M:a1 M:900100x2>M:k1,T:k2 T:t1 T:A900" << Flags(SumalPrintHelper::DecomposeFactoryReferences) << none << all
        << "Material list - M ; [" + header + " | a1,M,1] ; // ; Material list - T ; [" + header
               + " | t1,T,1 | A900,T,1] ; // ; Factory product ; 900100: Sub-panel, quantity 2 ; [" + header
               + " | k1,M,1 | k2,T,1]"
        << 3;
    QTest::newRow("without a header row")
        << "A:a1 A:a2" << Flags(SumalPrintHelper::HideHorizontalHeader) << none << all
        << "Material list - A ; [a1,A,1 | a2,A,1]" << 1;

    // T has a selection and M has none, so M prints the usual columns. For T, "brand" leads to
    // column 2, which is Qty in the model, and "reference" to column 0, giving "1,t1".
    SumalTablePrintConfig perBrand;
    perBrand.insert(selection(QStringLiteral("brand reference -quantity")), QStringLiteral("T"));
    // Without a columns proxy the ids are looked up in the view, which numbers "brand" 2.
    QTest::newRow("each brand with its own columns")
        << "M:m1 T:t1" << Flags() << none << perBrand
        << "Material list - M ; [" + header + " | m1,M,1] ; // ; Material list - T ; [Qty,Reference | 1,t1]" << 2;
}

void TestSumalPrintHelper::tablesForEachBrand()
{
    QFETCH(QString, rows);
    QFETCH(Flags, flags);
    QFETCH(Options, options);
    QFETCH(SumalTablePrintConfig, config);
    QFETCH(QString, expected);
    QFETCH(int, tables);

    auto model = makeProductModel(rows);
    SumalPrintHelper helper(m_user.get(), *m_report);
    // Counts the calls for the tables, while totalsAsked notes the brands whose total was asked
    // for. Brand A alone has an amount, 1234.5, and a discount, 5.5.
    int calls = 0;
    QStringList totalsAsked;
    helper.addAutoTablesForEachBrand(
        model.get(), &m_view, config, [&] { ++calls; }, flags, options,
        [&](const QString &brand) {
            totalsAsked.append(brand);
            return brand == QLatin1String("A") ? 1234.5 : 0.0;
        },
        [](const QString &brand) { return brand == QLatin1String("A") ? QVariant(5.5) : QVariant(); });

    QCOMPARE(outline(m_report->document()), expected);
    QCOMPARE(calls, tables);
    // The namespace is needed because the local number "tables" hides the function.
    QCOMPARE(PrintTest::tables(m_report->document()).size(), tables);
    // Without the option the total function must not be asked, not even to throw its result away.
    if (!options.testFlag(SumalPrintHelper::PrintBrandTotalNet))
        QVERIFY(totalsAsked.isEmpty());
}

void TestSumalPrintHelper::emptyFunctionsAreNotCalled()
{
    auto model = makeProductModel(QStringLiteral("A:a1"));
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addAutoTablesForEachBrand(model.get(), &m_view, SumalTablePrintConfig(), {}, Flags(),
                                     SumalPrintHelper::PrintBrandTotalNet | SumalPrintHelper::PrintBrandDiscount, {}, {});
    QCOMPARE(outline(m_report->document()),
             "Material list - A ; [" + header + " | a1,A,1] ; Net A <tab>??? EUR ; Discount A <tab>???");

    // Nor does a missing model or view crash.
    QTest::ignoreMessage(QtWarningMsg, "SumalPrintHelper::addAutoTablesForEachBrand: no model to print");
    // An expected message has to be announced before the call that gives it; the test also fails
    // when the message does not come.
    QTest::ignoreMessage(QtWarningMsg, "SumalPrintHelper::addAutoTable: no model to print");
    helper.addAutoTablesForEachBrand(nullptr, &m_view, SumalTablePrintConfig(), {}, Flags(), Options(), {}, {});
    helper.addAutoTable(nullptr, &m_view, SumalColumnsSelection(), Flags());
    // A second report, because the first already holds a table. Without a view the title part is
    // empty, which leaves " - A".
    Wordry::Report other;
    SumalPrintHelper withoutView(nullptr, other);
    withoutView.addAutoTablesForEachBrand(model.get(), nullptr, SumalTablePrintConfig(), {}, Flags(), Options(), {}, {});
    QCOMPARE(outline(other.document()), " - A ; [" + header + " | a1,A,1]");
}

void TestSumalPrintHelper::autoTableColumns_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("columnsProxy");
    QTest::addColumn<QString>("expected");

    // An empty text makes a selection without columns, which means no choice was made, not that
    // nothing is wanted.
    QTest::newRow("no selection: every column with a header text") << "" << false << "[" + header + " | a1,A,4]";
    // The order of the ids sets the order of the printed columns.
    QTest::newRow("ids found by the columns proxy") << "quantity reference" << true << "[Qty,Reference | 4,a1]";
    // The view numbers "quantity" 1, and column 1 of the model is Brand: the visible mix-up proves
    // that the view was asked.
    QTest::newRow("ids found by the view without a columns proxy") << "quantity reference" << false << "[Brand,Reference | A,a1]";
    QTest::newRow("hidden columns are not printed") << "-reference brand -quantity" << true << "[Brand | A]";
    // Quantity is not named and is not printed either: a selection whose columns are all hidden
    // differs from an empty one, and not even an empty table is left.
    QTest::newRow("every column hidden: no table") << "-reference -brand" << true << "";
    QTest::newRow("an unknown id prints no column") << "brand colour" << true << "[Brand | A]";
}

void TestSumalPrintHelper::autoTableColumns()
{
    QFETCH(QString, columns);
    QFETCH(bool, columnsProxy);
    QFETCH(QString, expected);

    auto model = makeProductModel(QStringLiteral("A:a1x4"));
    ColumnsProxyModel byId;
    byId.setSourceModel(model.get());
    // The table is printed through a proxy over the columns proxy, as the builder's own tables are.
    QSortFilterProxyModel above;
    // With the columns proxy the chain is above, byId, model, so the helper has to look below the
    // model it is given. The cast gives both branches of the choice one pointer type.
    above.setSourceModel(columnsProxy ? static_cast<QAbstractItemModel *>(&byId) : model.get());

    SumalPrintHelper helper(m_user.get(), *m_report);
    // The warning is expected for the unknown id alone and has to be announced before the table is
    // added.
    if (columns.contains(QLatin1String("colour")))
        QTest::ignoreMessage(QtWarningMsg, "SumalPrintHelper::addAutoTable: no column \"colour\" to print");
    helper.addAutoTable(&above, &m_view, selection(columns), Flags());
    QCOMPARE(outline(m_report->document()), expected);
}

void TestSumalPrintHelper::autoTableLook()
{
    auto model = makeProductModel(QStringLiteral("A:a1 A:a2 A:a3"));
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addAutoTable(model.get(), &m_view, SumalColumnsSelection(), Flags());

    const QList<QTextTable *> printed = PrintTest::tables(m_report->document());
    QCOMPARE(printed.size(), 1);
    const QTextTable *table = printed.first();
    QCOMPARE(table->format().border(), 0.0);
    QCOMPARE(table->format().cellPadding(), 1.0);
    QCOMPARE(table->format().width(), QTextLength(QTextLength::PercentageLength, 100));
    QCOMPARE(table->format().headerRowCount(), 1);

    // The heading has blue lines above and below, none at the side and no background.
    const QTextTableCellFormat headerCell = table->cellAt(0, 1).format().toTableCellFormat();
    QCOMPARE(headerCell.topBorder(), 1.0);
    QCOMPARE(headerCell.bottomBorder(), 1.0);
    QCOMPARE(headerCell.topBorderBrush().color(), SumalPrintHelper::blue());
    QCOMPARE(headerCell.leftBorder(), 0.0);
    QCOMPARE(headerCell.background().style(), Qt::NoBrush);
    QCOMPARE(table->cellAt(0, 0).firstCursorPosition().charFormat().foreground().color(), SumalPrintHelper::blue());

    // Rows below the heading alternate and begin with the grey band, unlike in addTable(), where
    // the first row below the heading is white.
    QStringList bands;
    for (int row = 1; row < table->rows(); ++row)
        bands.append(table->cellAt(row, 2).format().background().color().name().toUpper());
    QCOMPARE(bands.join(QLatin1Char(' ')), QStringLiteral("#F7F7F8 #FFFFFF #F7F7F8"));
}

void TestSumalPrintHelper::sectionTotals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("brand");
    QTest::addColumn<QString>("expected");

    // A total of zero counts as unknown, so no "0.00" is printed for it.
    QTest::newRow("zero") << 0.0 << false << "Total <tab>??? EUR";
    QTest::newRow("below 1e-12") << 1e-13 << false << "Total <tab>??? EUR";
    // The limit holds for the size of the number whatever its sign, and 1e-12 itself still counts
    // as zero.
    QTest::newRow("minus 1e-12") << -1e-12 << false << "Total <tab>??? EUR";
    // Beyond the limit the value is a real amount, even though two decimals round it to 0.00.
    QTest::newRow("just above 1e-12 is an amount") << 2e-12 << false << "Total <tab>0.00 EUR";
    QTest::newRow("two decimals in the system locale") << 1234.567 << false << "Total <tab>1,234.57 EUR";
    QTest::newRow("negative") << -2.004 << false << "Total <tab>-2.00 EUR";
    QTest::newRow("a brand's total") << 10.5 << true << "Net Merval <tab>10.50 EUR";
}

void TestSumalPrintHelper::sectionTotals()
{
    QFETCH(double, value);
    QFETCH(bool, brand);
    QFETCH(QString, expected);

    SumalPrintHelper helper(m_user.get(), *m_report);
    // Brand totals and section totals share their layout but differ in weight: thickness 1 and
    // normal type for a brand, thickness 2 and bold type for a section.
    if (brand)
        helper.addBrandTotalNet(QStringLiteral("Merval"), "IDS_PRIX_NET_ACHAT_MATERILE_MARQUE", value);
    else
        helper.addTotalNet(&m_view, "IDS_TOTAL_NET", value);
    const QTextDocument &document = m_report->document();
    QCOMPARE(outline(document), expected);

    // Between two blue lines, as thick as the total is heavy; bold from thickness 2.
    const int thickness = brand ? 1 : 2;
    // One line above the total and one below it, each a frame whose height is the thickness.
    const QList<QTextFrame *> rules = lines(document);
    QCOMPARE(rules.size(), 2);
    for (const QTextFrame *rule : rules) {
        QCOMPARE(rule->frameFormat().background().color(), SumalPrintHelper::blue());
        QCOMPARE(rule->frameFormat().height().rawValue(), double(thickness));
    }
    // The first five characters, "Total" or "Net M", are enough to find the paragraph.
    const QTextCharFormat text = formatOf(document, expected.left(5));
    QCOMPARE(text.font().bold(), !brand);
    // The type grows with the thickness: 1 point over the default font for a brand, 2 points for a
    // section.
    QCOMPARE(text.font().pointSizeF(), m_report->defaultFont().pointSizeF() + thickness);
    // The amount stands at the right-aligned tab; the margins are back to 0 afterwards.
    const QTextBlockFormat paragraph = blockOf(document, expected.left(5)).blockFormat();
    // The tab has to lie within the text width less both margins, and at most 2 pixels short of
    // that edge. Further right, the amount would not fit on the line.
    const double margin = Wordry::ReportBuilder::mmToPixels(1);
    QCOMPARE(paragraph.leftMargin(), margin);
    QCOMPARE(paragraph.tabPositions().size(), 1);
    const QTextOption::Tab tab = paragraph.tabPositions().first();
    QCOMPARE(tab.type, QTextOption::RightTab);
    QVERIFY(tab.position <= m_report->textWidth() - 2 * margin);
    QVERIFY(tab.position > m_report->textWidth() - 2 * margin - 2);
    // Laid out, the amount stays on the title's line.
    QCOMPARE(m_report->pageCount(), 1);
    // A block has lines once it is laid out; before that lineCount() is 0.
    QCOMPARE(blockOf(document, expected.left(5)).layout()->lineCount(), 1);
    m_report->addElement(Wordry::TextElement(QStringLiteral("after")));
    QCOMPARE(blockOf(document, QStringLiteral("after")).blockFormat().leftMargin(), 0.0);
}

void TestSumalPrintHelper::totalWithoutUserOrCurrency()
{
    // Neither a user nor a view is needed for a total.
    SumalPrintHelper withoutUser(nullptr, *m_report);
    withoutUser.addTotalNet(nullptr, "IDS_TOTAL_NET", 3.0);
    // The currency is optional. Without one the symbol is empty, but the blank of "%1 %2" stays:
    // "3.00 " followed by the outline's own separator gives two blanks.
    m_user->referenceManager()->setPriceListCurrency(std::nullopt);
    SumalPrintHelper withoutCurrency(m_user.get(), *m_report);
    withoutCurrency.addTotalNet(nullptr, "IDS_TOTAL_NET", 4.0);
    QCOMPARE(outline(m_report->document()), QStringLiteral("Total <tab>3.00  ; Total <tab>4.00 "));
}

void TestSumalPrintHelper::brandDiscount_data()
{
    QTest::addColumn<QVariant>("discount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << QVariant() << "Discount Merval <tab>???";
    QTest::newRow("a number") << QVariant(12.5) << "Discount Merval <tab>12.50%";
    // Unlike a total, a discount of 0 is a known value and is printed.
    QTest::newRow("zero is a discount") << QVariant(0) << "Discount Merval <tab>0.00%";
    // The value is there but cannot be read as a number, so it is treated like a missing one.
    QTest::newRow("a text that is no number") << QVariant(QStringLiteral("n/a")) << "Discount Merval <tab>???";
}

void TestSumalPrintHelper::brandDiscount()
{
    QFETCH(QVariant, discount);
    QFETCH(QString, expected);
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addBrandDiscount(QStringLiteral("Merval"), discount);
    QCOMPARE(outline(m_report->document()), expected);
}

void TestSumalPrintHelper::sectionTitle()
{
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addSectionTitle(QStringLiteral("Protection"), 5);
    const QTextDocument &document = m_report->document();
    QCOMPARE(outline(document), QStringLiteral("Protection"));
    QCOMPARE(formatOf(document, QStringLiteral("Protection")).font().pointSizeF(), m_report->defaultFont().pointSizeF() + 5);
    const QList<QTextFrame *> rules = lines(document);
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules.first()->frameFormat().background().color(), SumalPrintHelper::blue());
    QCOMPARE(rules.first()->frameFormat().topMargin(), 0.0);
    // The spacing follows the line.
    const QTextBlock spacing = rules.first()->lastCursorPosition().block().next();
    // The frame's last position lies inside it, so the next block is the first one after the line.
    // Its line height makes the gap of 5 mm.
    QCOMPARE(spacing.blockFormat().lineHeight(), Wordry::ReportBuilder::mmToPixels(5));
}

void TestSumalPrintHelper::mainTitle_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The date is printed as month and year; the day is dropped. The blanks around the text belong
    // to the cell.
    QTest::newRow("with a tariff date") << QDate(2024, 3, 14) << "[Sample study<tab>,    Tariff March 2024    ]";
    QTest::newRow("an invalid date leaves its cell empty") << QDate() << "[Sample study<tab>,]";
}

void TestSumalPrintHelper::mainTitle()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addMainTitle(QStringLiteral("Sample study"), date);

    const QTextDocument &document = m_report->document();
    // outline() leaves the tabs of a table's text alone, so the one after the title is spelled out
    // here.
    QCOMPARE(outline(document).replace(QLatin1Char('\t'), QLatin1String("<tab>")), expected);
    const QTextTable *table = PrintTest::tables(document).first();
    QCOMPARE(table->format().border(), 10.0);
    QCOMPARE(table->format().borderBrush().color(), QColor(Qt::white));
    // The format is read from the first fragment, that is from the text itself and not from the
    // paragraph's default.
    const QTextCharFormat title = table->cellAt(0, 0).firstCursorPosition().block().begin().fragment().charFormat();
    QVERIFY(title.font().bold());
    QCOMPARE(title.font().pointSizeF(), m_report->defaultFont().pointSizeF() * 2);
    const QTextTableCellFormat dateCell = table->cellAt(0, 1).format().toTableCellFormat();
    // An invalid date keeps its cell, so the table still has two columns, but the blue background
    // is left out with the text.
    if (date.isValid()) {
        QCOMPARE(dateCell.background().color(), SumalPrintHelper::blue());
        QCOMPARE(dateCell.verticalAlignment(), QTextCharFormat::AlignMiddle);
        QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().begin().fragment().charFormat().foreground().color(),
                 QColor(Qt::white));
    } else {
        QCOMPARE(dateCell.background().style(), Qt::NoBrush);
    }
}

void TestSumalPrintHelper::addTableBandsRowsBelowTheHeader()
{
    Wordry::TableElement table;
    table.setHeaderRowCount(1);
    for (int row = 0; row < 6; ++row)
        table.cell(row, 0).addElement(Wordry::TextElement(QString::number(row)));
    // Column 1 gets content in the heading row alone. The banding must still cover it in the rows
    // below, whose second cells were never filled.
    table.cell(0, 1).addElement(Wordry::TextElement(QStringLiteral("h")));
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addTable(table);

    const QTextTable *printed = PrintTest::tables(m_report->document()).first();
    QCOMPARE(printed->format().border(), 0.0);
    QStringList bands;
    for (int row = 0; row < printed->rows(); ++row) {
        // Both cells of a row must have the same background, or the band would break off at the
        // empty cell.
        const QBrush first = printed->cellAt(row, 0).format().background();
        QCOMPARE(printed->cellAt(row, 1).format().background(), first);
        bands.append(first.style() == Qt::NoBrush ? QStringLiteral("none") : first.color().name().toUpper());
    }
    // The heading is left unbanded and does not count: row 1 is white, row 2 grey, and so on.
    QCOMPARE(bands.join(QLatin1Char(' ')), QStringLiteral("none #FFFFFF #F7F7F8 #FFFFFF #F7F7F8 #FFFFFF"));
}

void TestSumalPrintHelper::warnings()
{
    SumalPrintHelper helper(m_user.get(), *m_report);
    // Compared by length because outline() skips empty paragraphs and would not notice a stray
    // one.
    const int emptyLength = m_report->document().characterCount();
    helper.addWarnings({});
    QCOMPARE(m_report->document().characterCount(), emptyLength);

    helper.addWarnings({QStringLiteral("Check the busbar"), QStringLiteral("Price list expired")});
    const QTextDocument &document = m_report->document();
    QCOMPARE(outline(document), QStringLiteral("Check the busbar ; Price list expired"));
    for (const QString &warning : {QStringLiteral("Check the busbar"), QStringLiteral("Price list expired")}) {
        QCOMPARE(formatOf(document, warning).foreground().color(), QColor(Qt::red));
        // The mask drops the vertical bits, which do not matter here.
        QCOMPARE(blockOf(document, warning).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
}

void TestSumalPrintHelper::legalMentions()
{
    SumalPrintHelper helper(m_user.get(), *m_report);
    helper.addLegalMentions();
    const QTextTable *table = PrintTest::tables(m_report->document()).first();
    QCOMPARE(table->rows(), 1);
    QCOMPARE(table->columns(), 4);
    // The image counts as one object replacement character in the text. The outer two cells are
    // empty.
    QCOMPARE(tableText(table), QStringLiteral(",") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral(",Legal text,"));

    const QTextImageFormat icon = table->cellAt(0, 1).firstCursorPosition().block().begin().fragment().charFormat().toImageFormat();
    QVERIFY(icon.isValid());
    QCOMPARE(icon.height(), Wordry::ReportBuilder::mmToPixels(8));
    // The format holds just a name; the picture is drawn only if the document has a resource under
    // it.
    QVERIFY(!m_report->document().resource(QTextDocument::ImageResource, QUrl(icon.name())).isNull());

    for (int column = 0; column < 4; ++column) {
        const QTextTableCellFormat cell = table->cellAt(0, column).format().toTableCellFormat();
        // The icon and the text have lines above and below; the outer cells stay bare and serve as
        // margins.
        const bool ruled = column == 1 || column == 2;
        QCOMPARE(cell.topBorder() == 1.0 && cell.bottomBorder() == 1.0, ruled);
        if (ruled) {
            QCOMPARE(cell.topBorderBrush().color(), SumalPrintHelper::blue());
            // This padding is converted by KorvoGuiToolkit, the other lengths of the table by
            // ReportBuilder.
            QCOMPARE(cell.topPadding(), KorvoGuiToolkit::mmToPixels(3.0));
        }
    }
    // Both outer columns are 26 mm and the icon's 16 mm; the text column has no fixed width and
    // takes what is left, so the notice stands centred.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 4);
    QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, Wordry::ReportBuilder::mmToPixels(26)));
    QCOMPARE(widths.at(1), QTextLength(QTextLength::FixedLength, Wordry::ReportBuilder::mmToPixels(16)));
    QCOMPARE(widths.at(2).type(), QTextLength::VariableLength);
    QCOMPARE(widths.at(3), QTextLength(QTextLength::FixedLength, Wordry::ReportBuilder::mmToPixels(26)));
}

void TestSumalPrintHelper::collectBrands()
{
    // x1 has no brand and is skipped, "b" and "B" are two brands, and C is missing because it
    // belongs to a child row. The order is that of first appearance.
    auto model = makeProductModel(QStringLiteral("B:b1 A:a1 :x1 b:b2 B:b3 A:a2>C:c1"));
    QCOMPARE(SumalPrintHelper::collectBrands(model.get()), (QList<QString>{"B", "A", "b"}));
    QVERIFY(SumalPrintHelper::collectBrands(nullptr).isEmpty());
}

void TestSumalPrintHelper::tableOptionalFlags_data()
{
    QTest::addColumn<QString>("tableId");
    QTest::addColumn<int>("flags");

    QTest::newRow("material list") << "liste_materiel" << 2;
    // 31 is 1 + 2 + 4 + 8 + 16, so the five lowest bits are all set.
    QTest::newRow("costing: all five") << "chiffrage_materiel" << 31;
    // The id is matched by its beginning, so a longer one gets the same flags; the rows below show
    // that the beginning must fit exactly, letter case included.
    QTest::newRow("a longer costing id") << "chiffrage_materiel_affaire" << 31;
    QTest::newRow("order form") << "bon_de_commande_panel" << 16;
    QTest::newRow("technical summary") << "recapitulatif_technique" << 1;
    QTest::newRow("study's panel list") << "liste_tableaux_affaire" << 16;
    QTest::newRow("a prefix further on") << "xchiffrage_materiel" << 0;
    QTest::newRow("letter case counts") << "Liste_materiel" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSumalPrintHelper::tableOptionalFlags()
{
    QFETCH(QString, tableId);
    QFETCH(int, flags);
    // Compared as a number, so a bit set by mistake fails the test as well as a missing one.
    QCOMPARE(int(SumalPrintHelper::tableOptionalFlags(tableId)), flags);
}

// Laying out documents needs fonts, so these tests run with a GUI application and not just a core
// one.
QTEST_MAIN(TestSumalPrintHelper)
#include "tst_SumalPrintHelper.moc"
