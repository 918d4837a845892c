// What the exporters do beyond the expected files: their declared texts and options, the proxy
// chain, CSV and Q2M quoting, the detailed rows, reading the CSV back with Python's csv
// module, and every way an export can fail.

#include "CostingNaxo.h"
#include "CsvExporter.h"
#include "ExportFixture.h"
#include "FileSizeLimit.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "KorvoContourAndCountry.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "PluginLookup.h"
#include "Q2MExporter.h"
#include "ReferenceRow.h"
#include "SampleStudy.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QIdentityProxyModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <sys/stat.h>

using namespace ExportTest;
using Exporter::AbstractExporter;

namespace {

// One export that is expected to fail: it builds what it needs and runs doExport on the file.
using ExportRun = std::function<bool(const QString& file)>;

// Exports one single-column table and returns the raw bytes of the file. A failed export gives an
// empty array, which cannot pass for a good result, because the expected values in this file all
// start with the three-byte UTF-8 mark.
QByteArray csvLines(const QList<QVariant>& cells, const QString& header = QStringLiteral("value"))
{
    auto model = makeCellModel(header, cells);
    Exporter::CsvExporter exporter(Exporter::Study);
    exporter.setColumns({0});
    // The folder and its file vanish when dir goes out of scope, so the content has to be read
    // before this function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cells.csv"));
    if (!exporter.doExport(file, {model.get()}, nullptr))
        return QByteArray();
    return readFile(file);
}

// The rows of a CSV file as Python's csv module reads them.
QList<QStringList> readWithPython(const QString& file)
{
    // The script prints one JSON array per CSV row, with the cells as JSON strings; a number or
    // null among them would come back here as an empty string.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SUMALS_CSV_READER), file});
    // waitForFinished() also returns false when the interpreter cannot be started, so a missing
    // python3 lands here too. The empty list then differs from what the callers expect, since
    // their lists always hold rows.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning().noquote() << "python3 failed:" << python.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    // Output that is not valid JSON gives a null document, whose array is empty, so it ends as an
    // empty list like a failed run.
    const QJsonArray json = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const QJsonValue& row : json) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

// Names of the plain files in a folder. Hidden files are included because a temporary file left by
// an export may have a name that starts with a dot.
QStringList directoryEntries(const QString& path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An exporter of each text format, given panels when it reads them, with one model to export.
struct AnyExport
{
    Exporter::Format format;
    Exporter::Type type;
};

// Returns the export as a closure instead of running it, since the table is filled in one function
// and the row is run in another. The value of what is copied into the closure, which outlives this
// call, and study, model and exporter are built afresh on each run.
ExportRun exportOf(AnyExport what)
{
    return [what](const QString& file) {
        // Sample and model are declared before the exporter, so they are destroyed after it and
        // the raw pointers handed over stay valid for its whole life.
        auto sample = makeExportStudy();
        auto model = makeGroupedModel();
        auto exporter = makeExporter(what.format, what.type);
        // Panels are matched to models by index, so the one model needs exactly this one panel at
        // position 0.
        exporter->setPanels({sample->panels().at(0)});
        exporter->setColumns({0, 1, 3});
        return exporter->doExport(file, {model.get()}, sample->user());
    };
}

// Fills the table of the test that is being prepared, so it must be called from a _data function.
// Both tests of failing files share it, which puts a format added here through both of them.
void addEveryFormat()
{
    using namespace Exporter;
    QTest::addColumn<ExportRun>("run");
    QTest::newRow("csv") << exportOf({Csv, Panels});
    QTest::newRow("text") << exportOf({Text, Panels});
    QTest::newRow("varesk") << exportOf({Varesk, Panels});
    QTest::newRow("varesk of the study") << exportOf({Varesk, Study});
    QTest::newRow("keld") << exportOf({Keld, Panels});
    QTest::newRow("keld brisol") << exportOf({KeldBrisol, Panels});
    QTest::newRow("q2m") << exportOf({Q2M, Panels});
}

} // namespace

// Lets Qt Test keep an ExportRun in a table and hand it back through QFETCH. The macro specialises
// a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ExportRun)

class TestExporters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration. A slot ending in _data is
    // not a test of its own: it fills the table for the slot of the same name without the suffix,
    // so both names must change together.
    void declaredTextsAndOptions_data();
    void declaredTextsAndOptions();
    void proxyChainServesEachModel();
    void copyKeepsChoices();

    void csvQuoting_data();
    void csvQuoting();
    void csvOfManyRows();
    void csvHeaderQuoting();
    void q2mEscaping();
    void detailedRows_data();
    void detailedRows();
    void csvReadsBackWithPython();
    void csvQuoteFirstReadsBackWithPython();
    void emptyModelList_data();
    void emptyModelList();

    void keldBrisolQuantity_data();
    void keldBrisolQuantity();
    void keldCustomServicesOnlyWithTheirOption();
    void keldWithNothingToExportTouchesNoFile();
    void q2mPanelWithoutCostingKeepsPositions();
    void q2mPanelWithoutPluginIsLeftOut_data();
    void q2mPanelWithoutPluginIsLeftOut();

    void unwritablePath_data();
    void unwritablePath();
    void writeErrorIsReported_data();
    void writeErrorIsReported();
    void writeErrorKeepsPreviousFile();
    void missingPieces_data();
    void missingPieces();

    void findsPlugins();
};

void TestExporters::declaredTextsAndOptions_data()
{
    using namespace Exporter;
    // Format and type travel as int, a type that QVariant knows without registration, and are cast
    // back to their enums in the test.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("baseName");
    // This is options() converted to int, so the rows pin the numeric value of the whole set:
    // renumbering an option fails here even if the same options are still offered.
    QTest::addColumn<int>("options");

    // Without translations the keys come back as they are.
    QTest::newRow("csv of panels") << int(Csv) << int(Panels) << "IDS_EXPORTATION_EN"
                                   << "Comma Sepparated Values (*.csv)" << "csv" << "IDS_EXPORTATION_NOM_FICHIER" << 15;
    // The type changes only the options, not the texts: CSV declares 15 for panels and 14 for the
    // study.
    QTest::newRow("csv of the study") << int(Csv) << int(Study) << "IDS_EXPORTATION_EN"
                                      << "Comma Sepparated Values (*.csv)" << "csv" << "IDS_EXPORTATION_NOM_FICHIER"
                                      << 14;
    QTest::newRow("text of panels") << int(Text) << int(Panels) << "IDS_EXPORTATION_EN" << "Plain Text (*.txt)"
                                    << "txt" << "IDS_EXPORTATION_NOM_FICHIER" << 15;
    QTest::newRow("text of the study") << int(Text) << int(Study) << "IDS_EXPORTATION_EN" << "Plain Text (*.txt)"
                                       << "txt" << "IDS_EXPORTATION_NOM_FICHIER" << 14;
    QTest::newRow("excel of panels") << int(Excel) << int(Panels) << "IDS_EXPORTATION_VERS" << "Microsoft Excel (*.xlsx)"
                                     << "xlsx" << "IDS_EXPORTATION_NOM_FICHIER" << 15;
    QTest::newRow("excel of the study") << int(Excel) << int(Study) << "IDS_EXPORTATION_VERS" << "Microsoft Excel (*.xlsx)"
                                        << "xlsx" << "IDS_EXPORTATION_NOM_FICHIER" << 14;
    QTest::newRow("varesk") << int(Varesk) << int(Panels) << "IDS_EXPORTATION_VERS" << "Varesk (*.txt)" << "txt"
                            << "IDS_EXPORTATION_NOM_FICHIER" << 3;
    // For the study this format offers no option at all, against 3 for panels, while title, filter
    // and extension stay the same.
    QTest::newRow("varesk of the study") << int(Varesk) << int(Study) << "IDS_EXPORTATION_VERS" << "Varesk (*.txt)"
                                         << "txt" << "IDS_EXPORTATION_NOM_FICHIER" << 0;
    QTest::newRow("keld") << int(Keld) << int(Study) << "IDS_EXPORTATION_VERS" << "KELD (*.txt)" << "txt"
                          << "IDS_EXPORTATION_NOM_FICHIER" << 48;
    QTest::newRow("keld brisol") << int(KeldBrisol) << int(Study) << "IDS_EXPORTATION_KELD_BRISOL"
                                 << "KELD Brisol(*.csv)" << "csv" << "IDS_EXPORTATION_NOM_FICHIER" << 3;
    QTest::newRow("q2m") << int(Q2M) << int(Study) << "IDS_EXPORTATION_Q2M" << "Q2M (*.csv)" << "csv"
                         << "IDS_EXPORTATION_NOM_FICHIER" << 3;
}

void TestExporters::declaredTextsAndOptions()
{
    QFETCH(int, format);
    QFETCH(int, type);
    auto exporter = makeExporter(Exporter::Format(format), Exporter::Type(type));
    // QTEST compares with the column of that name in the current row, so the expected values need
    // no QFETCH.
    QTEST(exporter->windowTitle(), "windowTitle");
    QTEST(exporter->filter(), "filter");
    QTEST(exporter->extension(), "extension");
    QTEST(exporter->baseName(), "baseName");
    QTEST(int(exporter->options()), "options");
}

// One chain serves every model of an export: each model in turn becomes the source of the
// innermost proxy, and what is read is the outermost one.
void TestExporters::proxyChainServesEachModel()
{
    // The chain is linked from the inside out and inner has no source yet; giving it one is the
    // exporter's part.
    QIdentityProxyModel inner;
    QIdentityProxyModel middle;
    QIdentityProxyModel outer;
    middle.setSourceModel(&inner);
    outer.setSourceModel(&middle);

    Exporter::CsvExporter exporter(Exporter::Study);
    auto first = makeCellModel(QStringLiteral("first"), {1});
    auto second = makeCellModel(QStringLiteral("second"), {2, 3});
    // Without a proxy the model itself is what gets exported.
    QCOMPARE(exporter.computeExportModel(first.get()), first.get());

    exporter.setProxyModel(&outer);
    // The call has a side effect besides its result: it puts the given model under the innermost
    // proxy. The links between the three proxies are left alone.
    QCOMPARE(exporter.computeExportModel(first.get()), &outer);
    QCOMPARE(inner.sourceModel(), first.get());
    // Counting rows through the outermost proxy proves that the whole chain delivers the new
    // source, not just that a pointer was set.
    QCOMPARE(outer.rowCount(), 1);
    // Only the side effect matters here. The outermost proxy stays the same object, so from now on
    // it shows the two rows of the second model, and the first can no longer be read through it.
    exporter.computeExportModel(second.get());
    QCOMPARE(inner.sourceModel(), second.get());
    QCOMPARE(outer.rowCount(), 2);

    // A proxy whose source is a plain model is its own innermost proxy.
    QIdentityProxyModel single;
    // Here the search for the innermost proxy has to stop at once, because the source is no proxy.
    // The first model is then replaced by the second like any other source.
    single.setSourceModel(first.get());
    exporter.setProxyModel(&single);
    exporter.computeExportModel(second.get());
    QCOMPARE(single.sourceModel(), second.get());
}

// Checks assignment and copy construction, first by the options read back and then by the bytes
// written, which also covers panels and columns, for which no getter is used here.
void TestExporters::copyKeepsChoices()
{
    auto sample = makeExportStudy();
    Exporter::CsvExporter original(Exporter::Panels);
    original.setPanels(exportPanels(*sample));
    // The columns are given out of order, so a copy that sorted them or fell back to a default
    // would write a different file.
    original.setColumns({2, 0});
    original.setUserOption(SumalSettings::Detailed, true);
    original.setUserOption(SumalSettings::PanelMarking, true);

    // The target starts with the other type on purpose. A CSV exporter declares 14 options for the
    // study and 15 for panels, so the comparison below fails if assignment leaves the type behind.
    Exporter::CsvExporter copy(Exporter::Study);
    copy = original;
    const Exporter::CsvExporter constructed(original);
    // The cast gives both list entries the same pointer type; with one const and one non-const
    // pointer the loop's list would have no common type to deduce.
    for (const Exporter::CsvExporter* c : {static_cast<const Exporter::CsvExporter*>(&copy), &constructed}) {
        QCOMPARE(c->options(), original.options());
        QVERIFY(c->userOption(SumalSettings::Detailed));
        // Options that were never set must read as false in the copies, so a copy that switches on
        // everything it offers is caught as well.
        QVERIFY(!c->userOption(SumalSettings::OneFilePerPanel));
        QVERIFY(c->userOption(SumalSettings::PanelMarking));
        QVERIFY(!c->userOption(SumalSettings::CustomService));
    }
    // The copy writes the same file.
    auto model = makeGroupedModel();
    auto small = makeSmallModel();
    QTemporaryDir dir;
    QVERIFY(original.doExport(dir.filePath(QStringLiteral("a.csv")), {model.get(), small.get()}, nullptr));
    QVERIFY(copy.doExport(dir.filePath(QStringLiteral("b.csv")), {model.get(), small.get()}, nullptr));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("b.csv"))), readFile(dir.filePath(QStringLiteral("a.csv"))));
}

void TestExporters::csvQuoting_data()
{
    // The cell is a QVariant so that numbers and texts share one table. The second column holds
    // only the bytes of the cell; csvQuoting() puts the mark, the header and the closing empty
    // line around them.
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain text") << QVariant(QStringLiteral("abc")) << QByteArray("abc");
    // A cell is put in quotes if it holds a semicolon, a blank or a line break character, or if it
    // begins with a quote. The rows below take these reasons one at a time and in combination.
    QTest::newRow("separator") << QVariant(QStringLiteral("a;b")) << QByteArray("\"a;b\"");
    QTest::newRow("blank") << QVariant(QStringLiteral("two words")) << QByteArray("\"two words\"");
    QTest::newRow("blank and quotes: quotes doubled")
        << QVariant(QStringLiteral("say \"hi\"")) << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("separator and quote: quote doubled")
        << QVariant(QStringLiteral("5\";6")) << QByteArray("\"5\"\";6\"");
    // A quote further inside is no reason for quoting by itself, and without quoting nothing is
    // doubled: 5" is written as it is, while 5";6 becomes "5"";6" because of the semicolon.
    QTest::newRow("lone quote stays as it is") << QVariant(QStringLiteral("5\"")) << QByteArray("5\"");
    // A reader takes a quote at the start of a cell as an opening quote.
    QTest::newRow("quote first: quoted, quotes doubled")
        << QVariant(QStringLiteral("\"quoted\"")) << QByteArray("\"\"\"quoted\"\"\"");
    QTest::newRow("quote first, text after the closing quote")
        << QVariant(QStringLiteral("\"12\"x")) << QByteArray("\"\"\"12\"\"x\"");
    // Four characters come out: the opening quote, the cell's own quote doubled, and the closing
    // quote.
    QTest::newRow("a quote alone") << QVariant(QStringLiteral("\"")) << QByteArray("\"\"\"\"");
    QTest::newRow("line break") << QVariant(QStringLiteral("two\nlines")) << QByteArray("\"two\nlines\"");
    QTest::newRow("carriage return") << QVariant(QStringLiteral("a\rb")) << QByteArray("\"a\rb\"");
    // An empty cell is written as nothing, not as a pair of quotes, so its row is an empty line.
    QTest::newRow("empty") << QVariant(QString()) << QByteArray();
    // Doubles get a comma between groups and two decimals. The comma needs no quoting because the
    // separator is the semicolon.
    QTest::newRow("number with group separator is not quoted") << QVariant(1234.5) << QByteArray("1,234.50");
    QTest::newRow("tab is no blank") << QVariant(QStringLiteral("a\tb")) << QByteArray("a\tb");
    // The expected literal is split before "ble" because b is a hex digit: in one piece, the
    // compiler would read \xA2b as a single escape.
    QTest::newRow("accents and a sign outside ASCII, quoted for the blank")
        << QVariant(QStringLiteral("C\u00e2ble 3G \u20ac")) << QByteArray("\"C\xC3\xA2" "ble 3G \xE2\x82\xAC\"");
    // QString stores this character as two UTF-16 units, which must be encoded together into four
    // UTF-8 bytes. Encoding them one by one would give something else.
    QTest::newRow("character beyond 16 bits")
        << QVariant(QString::fromUtf8("plug\xF0\x9F\x94\x8C")) << QByteArray("plug\xF0\x9F\x94\x8C");
    QTest::newRow("integer") << QVariant(-42) << QByteArray("-42");
}

void TestExporters::csvQuoting()
{
    QFETCH(QVariant, cell);
    QFETCH(QByteArray, written);
    // The whole file is compared: UTF-8 mark, header line, one row and the empty line that ends
    // the table.
    QCOMPARE(csvLines({cell}), QByteArray("\xEF\xBB\xBFvalue\n" + written + "\n\n"));
}

// Many rows, and one cell larger than what the exporter writes at once, come out whole and in
// order after the header.
void TestExporters::csvOfManyRows()
{
    // The expected bytes are built next to the cells, in the same order, so a lost, doubled or
    // swapped block shows up in a single comparison.
    QVariantList cells;
    QByteArray expected = "\xEF\xBB\xBFvalue\n";
    for (int i = 0; i < 20000; ++i) {
        if (i == 7000) {
            // The nine characters are repeated 20000 times. With both quotes doubled that makes 11
            // bytes a piece, so this cell alone fills 220000 bytes plus its two enclosing quotes.
            const QString large = QStringLiteral("say \"hi\" ").repeated(20000);
            cells.append(large);
            // Doubling comes before the enclosing quotes are added; the other way round these
            // would be doubled too.
            expected += '"' + large.toUtf8().replace("\"", "\"\"") + "\"\n";
        }
        // The semicolon forces quoting in each row, and the accented letter takes one character in
        // the string but two bytes in the file, so mixing up the two lengths would damage the
        // output.
        cells.append(QStringLiteral("row %1;\u00e9").arg(i));
        expected += "\"row " + QByteArray::number(i) + ";\xC3\xA9\"\n";
    }
    expected += '\n';
    QCOMPARE(csvLines(cells), expected);
}

// Headers follow the rules of the cells: a blank, a semicolon or a leading quote leads to quoting,
// and a quote at the end does not.
void TestExporters::csvHeaderQuoting()
{
    QCOMPARE(csvLines({1}, QStringLiteral("Unit \"net\" price")),
             QByteArray("\xEF\xBB\xBF\"Unit \"\"net\"\" price\"\n1\n\n"));
    QCOMPARE(csvLines({1}, QStringLiteral("a;b")), QByteArray("\xEF\xBB\xBF\"a;b\"\n1\n\n"));
    QCOMPARE(csvLines({1}, QStringLiteral("Ref\"")), QByteArray("\xEF\xBB\xBFRef\"\n1\n\n"));
    QCOMPARE(csvLines({1}, QStringLiteral("\"Ref\"")), QByteArray("\xEF\xBB\xBF\"\"\"Ref\"\"\"\n1\n\n"));
}

// Product code and description are escaped; SPA name and quantity never are.
void TestExporters::q2mEscaping()
{
    auto sample = makeExportStudy();
    KorvoPanel* panel = sample->panels().at(0);
    panel->setName(QStringLiteral("Board \"B\""));
    // This row has a product id and no reference, the one further down a reference and no product
    // id. Both must fill the first cell of their line, so the reference stands in where the
    // product id is not set.
    auto* row = new ReferenceRow;
    row->setProductId(QStringLiteral("X;1"));
    row->setQuantity(1.5);
    sample->panelPlugin(0)->addPanelReferenceRow(row);
    auto* wrapped = new ReferenceRow;
    wrapped->setReference(QStringLiteral("two\nlines"));
    wrapped->setQuantity(1);
    sample->panelPlugin(0)->addPanelReferenceRow(wrapped);

    Exporter::Q2MExporter exporter;
    exporter.setPanels({panel});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.csv"));
    // The model list is empty because this format takes its lines from the panels and their
    // plug-ins.
    QVERIFY(exporter.doExport(file, {}, sample->user()));
    const QByteArray text = readFile(file);
    // The searched texts begin and end with a line break, so they match whole lines and not the
    // tail of a longer one. The name is quoted for its blank, and the quotes in it are doubled.
    QVERIFY2(text.contains("\nSPA;;QDR1;1;\"Board \"\"B\"\"\";;\n"), text.constData());
    QVERIFY2(text.contains("\n\"X;1\";QDR1;;1.5;;;\n"), text.constData());
    QVERIFY2(text.contains("\n\"two\nlines\";QDR1;;1;;;\n"), text.constData());
}

void TestExporters::detailedRows_data()
{
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QStringList>("references");

    // Group totals and what is under them never appear; spacers are removed by the chain.
    QTest::newRow("detailed off: one line per top-level row")
        << false << QStringList{"Protection", "REF-16A", "900-BOX", "Wiring", "CAB-3G"};
    // Only the top-level row gives way to its children: 900-BOX is gone, but CH-2, which has a
    // child itself, is kept and written just before that child, GC-1.
    QTest::newRow("detailed on: a row with children is replaced by them, depth first")
        << true << QStringList{"Protection", "REF-16A", "CH-1", "CH-2", "GC-1", "Wiring", "CAB-3G"};
}

void TestExporters::detailedRows()
{
    QFETCH(bool, detailed);
    QFETCH(QStringList, references);
    auto model = makeGroupedModel();
    // The chain is declared before the exporter that points to it and so outlives it.
    ExportChain chain(true);
    auto exporter = makeExporter(Exporter::Text, Exporter::Study);
    exporter->setColumns({0});
    exporter->setUserOption(SumalSettings::Detailed, detailed);
    exporter->setProxyModel(chain.outermost());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    QVERIFY(exporter->doExport(file, {model.get()}, nullptr));
    // Date line first, an empty line last.
    QStringList lines = QString::fromUtf8(readFile(file)).split(u'\n');
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeLast(), QString());
    // The date line changes from day to day, so it is dropped without being compared.
    lines.removeFirst();
    QCOMPARE(lines, references);
}

// An outside reader finds in the file exactly the cells the exporter meant to write.
void TestExporters::csvReadsBackWithPython()
{
    // Two tables go through the same exporter, one with nested rows and many columns, one with
    // cells that are hard to quote. Reading with a separate parser shows that the quoting is valid
    // CSV, which comparing bytes alone would not.
    auto sample = makeExportStudy();
    auto grouped = makeGroupedModel();
    auto awkward = makeCellModel(QStringLiteral("awkward \"cells\""),
                                 {QStringLiteral("a;b"), QStringLiteral("say \"hi\" now"), QStringLiteral("5\" pipe"),
                                  QStringLiteral("in 5\""), QStringLiteral("two\nlines"), QStringLiteral(" padded "),
                                  QStringLiteral("tab\there"), QString(), 1234.5});
    ExportChain chain(false);
    Exporter::CsvExporter exporter(Exporter::Panels);
    exporter.setPanels(exportPanels(*sample));
    exporter.setUserOption(SumalSettings::Detailed, true);
    exporter.setProxyModel(chain.outermost());

    QTemporaryDir dir;
    // The grouped table in all its columns, then the awkward cells in the one column they have.
    exporter.setColumns({0, 1, 2, 3, 4, 5});
    const QString groupedFile = dir.filePath(QStringLiteral("grouped.csv"));
    QVERIFY(exporter.doExport(groupedFile, {grouped.get()}, nullptr));
    // Columns have to be set again between the exports, because the second model has a single
    // column.
    exporter.setColumns({0});
    const QString awkwardFile = dir.filePath(QStringLiteral("awkward.csv"));
    QVERIFY(exporter.doExport(awkwardFile, {awkward.get()}, nullptr));

    // With panels, the name of the panel and a second line come first, then an empty line, which
    // Python reads as a row without cells, and only then the header. The study exports in this
    // file start with the header at once.
    QList<QStringList> expectedGrouped{{"Main board"}, {"1"}, {}, {"Reference", "Designation", "Qty", "Unit price", "Total", "Margin rate"}};
    // Builds the expected rows from the source model, past the proxy chain. The texts come from
    // the exporter's own cellText(), so this test is about quoting and layout; the number format
    // itself is pinned in csvQuoting_data().
    const auto addRows = [](QList<QStringList>& expected, const QAbstractItemModel& model, const QList<QModelIndex>& rows) {
        for (const QModelIndex& row : rows) {
            QStringList cells;
            // siblingAtColumn() stays under the same parent, so the loop works for nested rows as
            // well as for top-level ones.
            for (int column = 0; column < model.columnCount(); ++column)
                cells.append(AbstractExporter::cellText(row.siblingAtColumn(column)));
            // A line holding one empty cell is an empty line to any CSV reader.
            if (cells == QStringList{QString()})
                cells.clear();
            expected.append(cells);
        }
    };
    // The assembly only serves to reach its children and is not expected in the file, as the
    // detailed option is on. The door, one level below, is expected together with its own child.
    const QModelIndex assembly = grouped->index(2, 0);
    const QModelIndex door = grouped->index(1, 0, assembly);
    // The order is that of the file, depth first. Top-level rows 3 and 4 are missing from the list
    // because they must not be exported.
    addRows(expectedGrouped, *grouped,
            {grouped->index(0, 0), grouped->index(1, 0), grouped->index(0, 0, assembly), door,
             grouped->index(0, 0, door), grouped->index(5, 0), grouped->index(6, 0)});
    // The empty line that ends the table reads back as one more row without cells.
    expectedGrouped.append(QStringList());
    QCOMPARE(readWithPython(groupedFile), expectedGrouped);

    QList<QStringList> expectedAwkward{{"Main board"}, {"1"}, {}, {"awkward \"cells\""}};
    QList<QModelIndex> awkwardRows;
    for (int row = 0; row < awkward->rowCount(); ++row)
        awkwardRows.append(awkward->index(row, 0));
    addRows(expectedAwkward, *awkward, awkwardRows);
    expectedAwkward.append(QStringList());
    QCOMPARE(readWithPython(awkwardFile), expectedAwkward);
}

// Cells and a header that begin with a quote read back as they were, whatever follows the
// quote.
void TestExporters::csvQuoteFirstReadsBackWithPython()
{
    // Left unquoted, these would not survive: a reader would strip the quotes of the first, and
    // the last, never closed, would swallow the lines after it. Two quotes alone must be written
    // as six, four for the doubled pair and two around it.
    const QStringList cells{QStringLiteral("\"quoted\""), QStringLiteral("\"12\"x"), QStringLiteral("\""),
                            QStringLiteral("\"\""), QStringLiteral("\"a\"b\"c"), QStringLiteral("\"open")};
    const QString header = QStringLiteral("\"Ref\"");
    auto model = makeCellModel(header, QVariantList(cells.cbegin(), cells.cend()));
    Exporter::CsvExporter exporter(Exporter::Study);
    exporter.setColumns({0});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quotes.csv"));
    QVERIFY(exporter.doExport(file, {model.get()}, nullptr));

    QList<QStringList> expected{{header}};
    for (const QString& cell : cells)
        expected.append({cell});
    expected.append(QStringList());
    QCOMPARE(readWithPython(file), expected);
}

// These formats treat an empty model list as a valid export of nothing. KELD does not belong here:
// it works from the study, and with an empty study it fails, as
// keldWithNothingToExportTouchesNoFile() shows.
void TestExporters::emptyModelList_data()
{
    using namespace Exporter;
    QTest::addColumn<int>("format");
    QTest::newRow("csv") << int(Csv);
    QTest::newRow("text") << int(Text);
    QTest::newRow("keld brisol") << int(KeldBrisol);
}

void TestExporters::emptyModelList()
{
    QFETCH(int, format);
    auto sample = makeExportStudy();
    auto exporter = makeExporter(Exporter::Format(format), Exporter::Panels);
    exporter->setPanels(exportPanels(*sample));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.out"));
    QVERIFY(exporter->doExport(file, {}, sample->user()));
    // Existence is checked on its own so that a missing file cannot pass for an empty one. The CSV
    // exporter, too, must leave out its UTF-8 mark here.
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(readFile(file), QByteArray());
}

void TestExporters::keldBrisolQuantity_data()
{
    // The fraction is cut off before the limits count, so what passes is anything above
    // -2147483649 and below 2147483648. In C++, converting a double outside that range to int is
    // undefined, so the check has to come before the conversion.
    QTest::addColumn<double>("quantity");
    // The quantity written; empty: the export fails with a warning naming its text.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("quantityText");

    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Comparisons with NaN are false, so a check that only asks whether the value is too small or
    // too large would let it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray() << "nan";
    QTest::newRow("plus infinity") << infinity << QByteArray() << "inf";
    QTest::newRow("minus infinity") << -infinity << QByteArray() << "-inf";
    // The warning must show the full number. With the default six digits of QString::number() it
    // would read 2.14748e+09, and this row could not be told from the valid limit next to it.
    QTest::newRow("one beyond the largest int") << 2147483648.0 << QByteArray() << "2147483648";
    QTest::newRow("one below the smallest int") << -2147483649.0 << QByteArray() << "-2147483649";
    QTest::newRow("far beyond") << 1e300 << QByteArray() << "1e+300";
    QTest::newRow("normal, truncated") << 3.7 << QByteArray("3") << QString();
    QTest::newRow("negative, truncated toward zero") << -2.9 << QByteArray("-2") << QString();
    // 2147483647.5 is above the largest int but is cut to 2147483647, so it is accepted. Comparing
    // the value itself with the largest int would wrongly refuse it.
    QTest::newRow("largest int, a fraction above") << 2147483647.5 << QByteArray("2147483647") << QString();
    QTest::newRow("smallest int, a fraction below") << -2147483648.5 << QByteArray("-2147483648") << QString();
}

// A quantity that no whole number of the format can carry fails the export before any line of
// it reaches the file, also when an earlier row is fine.
void TestExporters::keldBrisolQuantity()
{
    QFETCH(double, quantity);
    QFETCH(QByteArray, written);
    QFETCH(QString, quantityText);
    auto sample = makeExportStudy();
    // The display texts differ from the references set below, so the lines can only come out right
    // if the exporter reads the roles.
    auto model = makeCellModel(QStringLiteral("value"), {QStringLiteral("first"), QStringLiteral("second")});
    model->setData(model->index(0, 0), QStringLiteral("REF-1"), SumalsRoles::ReferenceRole);
    model->setData(model->index(0, 0), 1.0, SumalsRoles::QuantityRole);
    model->setData(model->index(1, 0), QStringLiteral("REF-Q"), SumalsRoles::ReferenceRole);
    model->setData(model->index(1, 0), quantity, SumalsRoles::QuantityRole);
    Exporter::KeldBrisolExporter exporter;
    exporter.setPanels({sample->panels().at(0)});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("brisol.csv"));

    // An empty expected value marks the rows where the export has to fail.
    if (written.isEmpty()) {
        // ignoreMessage() must come before the export. It also makes the test fail if the message
        // never appears, so the full text, with panel, reference and quantity, is checked here.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("KELD Brisol export failed: panel \"Main board\", reference \"REF-Q\": "
                                                       "quantity %1 is not a number from -2147483648 to 2147483647")
                                            .arg(quantityText)));
        QVERIFY(!exporter.doExport(file, {model.get()}, sample->user()));
        // Not even a temporary file may remain, although the first row was valid.
        QCOMPARE(directoryEntries(dir.path()), QStringList());
        return;
    }
    QVERIFY(exporter.doExport(file, {model.get()}, sample->user()));
    const QList<QByteArray> lines = readFile(file).split('\n');
    // Two rows give three pieces, the last one empty: this format writes neither a header nor a
    // closing empty line.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).endsWith("|REF-1|1"), lines.at(0).constData());
    QVERIFY2(lines.at(1).endsWith("|REF-Q|" + written), lines.at(1).constData());
}

void TestExporters::keldCustomServicesOnlyWithTheirOption()
{
    auto sample = makeExportStudy();
    Exporter::KeldExporter exporter;
    // The services are set from the start but must not show until their option is on. The line
    // break directly after the panel name in the first check proves that nothing was added.
    exporter.setCustomServices({{7, 8}});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("k.txt"));
    QVERIFY(exporter.doExport(file, {}, sample->user()));
    QVERIFY2(readFile(file).startsWith("KELD;Main board\n"), readFile(file).constData());

    exporter.setUserOption(SumalSettings::CustomService, true);
    // The second export goes to the same path, so it also shows that an existing file is replaced
    // by the new content.
    QVERIFY(exporter.doExport(file, {}, sample->user()));
    QVERIFY2(readFile(file).startsWith("KELD;Main board;7;8\n"), readFile(file).constData());
}

void TestExporters::keldWithNothingToExportTouchesNoFile()
{
    KorvoUser user;
    KorvoStudy study;
    // The study gets its plug-in but no panel. Without the plug-in the export would fail for
    // another reason, which missingPieces() covers.
    study.addPlugin(new SumalsStudyPlugin);
    user.setStudy(&study);
    QTemporaryDir dir;
    Exporter::KeldExporter exporter;

    const QString missing = dir.filePath(QStringLiteral("new.txt"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KELD export")));
    QVERIFY(!exporter.doExport(missing, {}, &user));
    QVERIFY(!QFileInfo::exists(missing));

    const QString existing = dir.filePath(QStringLiteral("old.txt"));
    writeFile(existing, "previous");
    // An ignored message is used up by the first match, so it has to be announced again for the
    // second export.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KELD export")));
    QVERIFY(!exporter.doExport(existing, {}, &user));
    // The old content is still there, so the exporter must find out that it has nothing to write
    // before it touches the target.
    QCOMPARE(readFile(existing), QByteArray("previous"));
}

// A panel without costing leaves no lines; the next one keeps its position number and its
// separating empty line.
void TestExporters::q2mPanelWithoutCostingKeepsPositions()
{
    auto sample = makeExportStudy();
    QList<KorvoPanel*> panels = sample->panels();
    // States what the test relies on: the third panel starts without costing and gets one below,
    // while the second loses its own. The gap then lies between two panels that are written.
    QVERIFY(!sample->panelPlugin(2)->costingNaxo());
    auto* costing = new CostingNaxo(nullptr);
    costing->setTransportCost(1);
    sample->panelPlugin(2)->setCostingNaxo(costing);
    sample->panelPlugin(1)->setCostingNaxo(nullptr);

    Exporter::Q2MExporter exporter;
    exporter.setPanels(panels);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.csv"));
    QVERIFY(exporter.doExport(file, {}, sample->user()));
    const QByteArray text = readFile(file);
    // The last line of the first panel, one empty line, then the heading of the third. The number
    // is the position in the panel list, 3, not the count of panels written so far, which would be
    // 2.
    QVERIFY2(text.contains("LABOUR-EXTRA;QDR1;;90;MDO extra;;\n\nQDR Group 3;;;;;;\n"), text.constData());
    QVERIFY(!text.contains("QDR2"));
}

void TestExporters::q2mPanelWithoutPluginIsLeftOut_data()
{
    QTest::addColumn<bool>("nullPanel");
    QTest::newRow("panel without plug-in") << false;
    QTest::newRow("null panel") << true;
}

// A panel that has no plug-in has no costing: it is left out as a panel without costing is,
// with a warning, and the file is still written.
void TestExporters::q2mPanelWithoutPluginIsLeftOut()
{
    QFETCH(bool, nullPanel);
    auto sample = makeExportStudy();
    QList<KorvoPanel*> panels = sample->panels();
    auto* costing = new CostingNaxo(nullptr);
    costing->setTransportCost(1);
    sample->panelPlugin(2)->setCostingNaxo(costing);
    KorvoPanel bare;
    // The list is a copy, so only the exporter sees the exchanged entry and the sample study keeps
    // its own panels.
    panels[1] = nullPanel ? nullptr : &bare;

    Exporter::Q2MExporter exporter;
    exporter.setPanels(panels);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.csv"));
    // The warning counts from one, so index 1 is panel 2. The pattern is tied to both ends of the
    // message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Q2M export: panel 2 .* left out$")));
    QVERIFY(exporter.doExport(file, {}, sample->user()));
    const QByteArray text = readFile(file);
    QVERIFY2(text.contains("LABOUR-EXTRA;QDR1;;90;MDO extra;;\n\nQDR Group 3;;;;;;\n"), text.constData());
    QVERIFY(!text.contains("QDR2"));
}

void TestExporters::unwritablePath_data()
{
    addEveryFormat();
}

void TestExporters::unwritablePath()
{
    QFETCH(ExportRun, run);
    QTemporaryDir dir;
    // A folder that does not exist, and a path that goes through a plain file.
    writeFile(dir.filePath(QStringLiteral("plain")), "x");
    // Both paths fail whatever rights the process has. A read-only folder would not do, because
    // root may write there all the same.
    for (const QString& file : {dir.filePath(QStringLiteral("missing/out.csv")), dir.filePath(QStringLiteral("plain/out.csv"))}) {
        // One announcement is needed per path, as each is used up by one warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to open file to save .+")));
        QVERIFY(!run(file));
        QVERIFY(!QFileInfo::exists(file));
    }
    // Only the file made by the test is left, so no temporary file was created next to it either.
    QCOMPARE(directoryEntries(dir.path()), QStringList{QStringLiteral("plain")});
}

void TestExporters::writeErrorIsReported_data()
{
    addEveryFormat();
}

// /dev/full opens but refuses every write, like a full disk.
void TestExporters::writeErrorIsReported()
{
    QFETCH(ExportRun, run);
    struct stat before {};
    // Makes sure that the device exists and is a character device before the export; otherwise the
    // test would prove nothing about refused writes.
    QVERIFY(stat("/dev/full", &before) == 0 && S_ISCHR(before.st_mode));
    // The message speaks of writing, not of opening. Short output may sit in a buffer until it is
    // flushed, so the error can appear as late as that and must still reach the return value.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to write file to save .+")));
    QVERIFY(!run(QStringLiteral("/dev/full")));
    // The device is written, never replaced.
    struct stat after {};
    // An exporter that writes a temporary file and renames it over the target would, given the
    // rights, turn the device into a plain file. This second check would notice.
    QVERIFY(stat("/dev/full", &after) == 0 && S_ISCHR(after.st_mode));
}

// A write that fails halfway (here: the process may not make files larger than 4 KiB) leaves
// the previous file as it was and no temporary file behind.
void TestExporters::writeErrorKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.csv"));
    writeFile(file, "previous export");
    QVariantList cells;
    // A line takes at least 16 bytes with its quotes and line break, so 2000 of them make 32000
    // bytes or more, far beyond the limit of 4096.
    for (int i = 0; i < 2000; ++i)
        cells.append(QStringLiteral("cell number %1").arg(i));
    auto model = makeCellModel(QStringLiteral("value"), cells);
    Exporter::CsvExporter exporter(Exporter::Study);
    exporter.setColumns({0});

    // Declared outside the block so that the result can be checked after the limit has gone. The
    // limit holds for the whole process, so the block contains little more than the export.
    bool written = false;
    {
        const FileSizeLimit limit(4096);
        // Without an active limit the export would simply succeed and the later checks would
        // mislead.
        QVERIFY(limit.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to write file to save .+")));
        written = exporter.doExport(file, {model.get()}, nullptr);
    }

    QVERIFY(!written);
    QCOMPARE(readFile(file), QByteArray("previous export"));
    QCOMPARE(directoryEntries(dir.path()), QStringList{QStringLiteral("export.csv")});
}

void TestExporters::missingPieces_data()
{
    using namespace Exporter;
    QTest::addColumn<ExportRun>("run");
    QTest::addColumn<QString>("warning");

    // Builds an export whose panels are chosen by the row. They are captured by value because the
    // closure runs after this function has returned.
    const auto withPanels = [](Format format, QList<KorvoPanel*> panels, int modelCount = 1) -> ExportRun {
        return [=](const QString& file) {
            auto sample = makeExportStudy();
            auto model = makeGroupedModel();
            auto exporter = makeExporter(format, Panels);
            exporter->setPanels(panels);
            exporter->setColumns({0});
            return exporter->doExport(file, QList<QAbstractItemModel*>(modelCount, model.get()), sample->user());
        };
    };
    QTest::newRow("varesk without panel") << withPanels(Varesk, {}) << "^Varesk export failed";
    QTest::newRow("csv panel block without panel") << withPanels(Csv, {}) << "^Export failed: no panel for model 0";
    // A null entry counts as no panel, so the warning is the same as for an empty list. Models are
    // counted from zero in it.
    QTest::newRow("text with a null panel") << withPanels(Text, {nullptr}) << "^Export failed: no panel for model 0";

    // A separate helper is needed because the bare panel must be alive while the export runs. Made
    // here and passed to withPanels(), it would be gone by then.
    const auto withBarePanel = [](Format format) -> ExportRun {
        return [=](const QString& file) {
            auto sample = makeExportStudy();
            KorvoPanel bare;
            auto exporter = makeExporter(format, Panels);
            exporter->setPanels({&bare});
            return exporter->doExport(file, {}, sample->user());
        };
    };
    QTest::newRow("varesk, panel without plug-in") << withBarePanel(Varesk) << "^Varesk export failed";

    // The study type needs no panels, so the null model is the only thing wrong with this export.
    const auto csvWithNullModel = [](const QString& file) {
        Exporter::CsvExporter exporter(Exporter::Study);
        exporter.setColumns({0});
        return exporter.doExport(file, {nullptr}, nullptr);
    };
    // The explicit ExportRun is required: a row takes the type of what is streamed into it, and
    // the lambda's own type does not match the column.
    QTest::newRow("csv with a null model") << ExportRun(csvWithNullModel) << "^Export failed: model 0 is missing";
    const auto brisolShortOfPanels = [](const QString& file) {
        auto sample = makeExportStudy();
        auto model = makeGroupedModel();
        Exporter::KeldBrisolExporter exporter;
        exporter.setPanels({sample->panels().at(0)});
        // Model 0 has its panel and model 1 has none. As the test demands that no file exists
        // afterwards, the valid first part must not reach the disk.
        return exporter.doExport(file, {model.get(), model.get()}, sample->user());
    };
    QTest::newRow("keld brisol, fewer panels than models") << ExportRun(brisolShortOfPanels)
                                                          << "^Export failed: no panel for model 1";

    // The study formats without a user, without a study, and with a study that lacks its plug-in.
    for (const auto& [format, type, name, warning] :
         {std::tuple{Varesk, Study, "varesk of the study", "^Varesk export failed"},
          std::tuple{Keld, Panels, "keld", "^KELD export failed"},
          std::tuple{KeldBrisol, Panels, "keld brisol", "^KELD Brisol export failed"}}) {
        // Structured bindings cannot be captured by a lambda in C++17, hence the plain copies.
        const auto f = format;
        const auto t = type;
        // The three rows per format each go one step further, from no user to a user without a
        // study to a study without its plug-in, and the warning begins the same way in all of
        // them.
        QTest::addRow("%s without user", name) << ExportRun([f, t](const QString& file) {
            return makeExporter(f, t)->doExport(file, {}, nullptr);
        }) << QString::fromLatin1(warning);
        QTest::addRow("%s without study", name) << ExportRun([f, t](const QString& file) {
            KorvoUser user;
            return makeExporter(f, t)->doExport(file, {}, &user);
        }) << QString::fromLatin1(warning);
        QTest::addRow("%s, study without plug-in", name) << ExportRun([f, t](const QString& file) {
            KorvoUser user;
            KorvoStudy study;
            user.setStudy(&study);
            return makeExporter(f, t)->doExport(file, {}, &user);
        }) << QString::fromLatin1(warning);
    }
}

void TestExporters::missingPieces()
{
    QFETCH(ExportRun, run);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    // The pattern fixes only the beginning of the message, so the rest may be reworded without
    // changing the table.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(!run(file));
    QVERIFY(!QFileInfo::exists(file));
}

void TestExporters::findsPlugins()
{
    auto sample = makeExportStudy();
    KorvoPanel* panel = sample->panels().at(0);
    SumalsPanelPlugin* panelPlugin = sample->panelPlugin(0);

    // Starting from the plug-in itself gives that same plug-in.
    QCOMPARE(Exporter::findPanelPlugin(panelPlugin), panelPlugin);
    QCOMPARE(Exporter::findPanelPlugin(panel), panelPlugin);
    // From a host object inside the panel, the walk goes up to the panel's plug-ins.
    auto* part = new KorvoObject(panel);
    QCOMPARE(Exporter::findPanelPlugin(part), panelPlugin);
    // The study carries no panel plug-in; a plain object ends the walk.
    QCOMPARE(Exporter::findPanelPlugin(sample->study()), nullptr);
    QObject plain;
    // The orphan is a host object, but its parent is not, so the walk has nowhere to go and
    // returns null instead of failing. It is deleted along with its parent.
    auto* orphan = new KorvoObject(&plain);
    QCOMPARE(Exporter::findPanelPlugin(orphan), nullptr);
    QCOMPARE(Exporter::findPanelPlugin(nullptr), nullptr);

    QCOMPARE(Exporter::findStudyPlugin(sample->study()), sample->studyPlugin());
    // The lookup climbs here too: a panel leads to the plug-in of the study it belongs to.
    QCOMPARE(Exporter::findStudyPlugin(panel), sample->studyPlugin());

    KorvoUser* user = sample->user();
    QCOMPARE(Exporter::findUserPlugin(user), sample->userPlugin());
    // While the user is unloading its plug-ins, the lookup returns null even though the plug-in is
    // still there. The flag is put back afterwards because the sample lives on to the end of the
    // test.
    user->setUnloadingPlugins(true);
    QCOMPARE(Exporter::findUserPlugin(user), nullptr);
    user->setUnloadingPlugins(false);

    // A user without a plug-in of its own finds the one of its market.
    KorvoUser marketUser;
    auto* marketPlugin = new SumalsUserPlugin;
    marketUser.contourAndCountry()->addPlugin(QStringLiteral("sumals"), marketPlugin);
    QCOMPARE(Exporter::findUserPlugin(&marketUser), marketPlugin);
    QCOMPARE(Exporter::findUserPlugin(nullptr), nullptr);
}

// Runs with a QCoreApplication, so no display is needed. The generated file included below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExporters)
#include "tst_Exporters.moc"
