// Every text exporter's file, byte for byte, against the files in golden/, in the locale the
// test process runs in (ctest runs this program in French and in the C locale, and in French
// and in English under the other language as the application's default locale).
//
// SUMALS_UPDATE_GOLDEN=1 rewrites the expected files from the current output instead.

#include "CsvExporter.h"
#include "ExportFixture.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "KorvoPanel.h"
#include "Q2MExporter.h"
#include "SampleStudy.h"
#include "SumalsRoles.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace ExportTest;
using Exporter::AbstractExporter;

namespace {

// Stands for today's date in the expected text files.
const QByteArray TodayPlaceholder = "{{today}}";

QString goldenDir()
{
    return QStringLiteral(SUMALS_GOLDEN_DIR);
}

// "fr" or "c": the suffix of the expected files of this process's locale.
QString localeTag()
{
    // French is the one language told apart, so a German or English system locale would also give
    // "c" and be compared with the C files. initTestCase checks this tag before a file is
    // compared.
    return QLocale::system().language() == QLocale::French ? QStringLiteral("fr") : QStringLiteral("c");
}

// The same for the application's default locale, which only the KELD Brisol net price follows.
QString defaultLocaleTag()
{
    // A default-constructed QLocale is the application's default: the one given to
    // QLocale::setDefault, or the system's if none was set. That is why this tag can differ from
    // localeTag in the same process.
    return QLocale().language() == QLocale::French ? QStringLiteral("fr") : QStringLiteral("c");
}

// The same short form of the date is put in when comparing and taken out when storing, so both
// directions in compareWithGolden must go through this function.
QByteArray today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toUtf8();
}

// Where the two texts first differ, for a readable failure.
QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // The loop also ends where the shorter text ends, so a text that is a mere beginning of the
    // other differs at its own length.
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual.at(i) == expected.at(i))
        ++i;
    // Both texts are equal before i, so the line start found in actual holds for expected too.
    // With "a;b\nc;d\n" against "a;b\nc;e\n", i is 6, the line starts at 4, and the message shows
    // "c;d" and "c;e".
    const qsizetype lineStart = actual.lastIndexOf('\n', i - 1) + 1;
    // All three texts go in through one arg call, so a "%1" or "%2" that stands in an exported
    // line is not taken for a place marker.
    return QStringLiteral("first difference at byte %1; actual line: %2; expected line: %3")
        .arg(QString::number(i), QString::fromUtf8(actual.mid(lineStart, actual.indexOf('\n', i) - lineStart)),
             QString::fromUtf8(expected.mid(lineStart, expected.indexOf('\n', i) - lineStart)));
}

// The QVERIFY2 macros return from this helper alone, not from the test that calls it. The test is
// still marked as failed, but statements after the call would run, so the call belongs at the end
// of the test.
void compareWithGolden(const QByteArray& actual, const QString& goldenName)
{
    const QString path = goldenDir() + u'/' + goldenName;
    // Unset or non-numeric text counts as 0, so only the value 1 rewrites files. In that mode
    // nothing is compared and the row passes.
    if (qEnvironmentVariableIntValue("SUMALS_UPDATE_GOLDEN") == 1) {
        QByteArray stored = actual;
        // The date of the day goes out before storing, otherwise the expected file would match on
        // that day alone.
        stored.replace(today(), TodayPlaceholder);
        writeFile(path, stored);
        return;
    }
    QByteArray expected = readFile(path);
    // An empty expected file is reported as missing, so an exporter that writes nothing cannot
    // match one.
    QVERIFY2(!expected.isEmpty(), qPrintable(QStringLiteral("missing golden file ") + path));
    expected.replace(TodayPlaceholder, today());
    QVERIFY2(actual == expected, qPrintable(goldenName + QStringLiteral(": ") + firstDifference(actual, expected)));
}

// What one golden case exports: the exporter, made and set up as the export window would.
struct GoldenCase
{
    // The rows fill this struct by position, so a member put in between or moved shifts the values
    // in the braces. The first three members have no default and are given in every row.
    Exporter::Format format;
    Exporter::Type type;
    bool localeDoubles;   // the chain has the locale-number proxy (every format but CSV)
    bool detailed = false;
    QList<int> columns = {0, 1, 2, 3, 4, 5};
    bool panelMarking = false;
    bool customService = false;
    bool followsDefaultLocale = false; // the file's numbers are in the default locale, not the system's
};

} // namespace

// QTest::addColumn and QFETCH need GoldenCase as a metatype, and the macro has to stand at global
// scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(GoldenCase)

class TestExportGolden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportMatchesGoldenFile_data();
    void exportMatchesGoldenFile();
    void q2mPanelBlockAsDocumented();
    void cellTextFollowsSystemLocale_data();
    void cellTextFollowsSystemLocale();
    void brisolPriceFollowsDefaultLocale();
};

// A failure here keeps the other tests from running, so a wrongly set up locale shows as one clear
// message and not as a row of differing files.
void TestExportGolden::initTestCase()
{
    // The variable must be set to "fr" or "c": unset, it reads as empty text, which equals neither
    // tag.
    const QByteArray expected = qgetenv("SUMALS_EXPECTED_LOCALE");
    QVERIFY2(localeTag().toUtf8() == expected,
             qPrintable(QStringLiteral("system locale %1 does not match %2")
                            .arg(QLocale::system().name(), QString::fromUtf8(expected))));
}

void TestExportGolden::exportMatchesGoldenFile_data()
{
    using namespace Exporter;
    QTest::addColumn<GoldenCase>("setup");
    QTest::addColumn<QString>("golden");

    QTest::newRow("csv of panels") << GoldenCase{Csv, Panels, false} << "csv-panels";
    QTest::newRow("csv of panels, detailed") << GoldenCase{Csv, Panels, false, true} << "csv-panels-detailed";
    // The columns 4, 0, 3 are out of order and incomplete, so the expected file depends on both
    // the choice and the order given to setColumns.
    QTest::newRow("csv of the study, columns reordered") << GoldenCase{Csv, Study, false, false, {4, 0, 3}}
                                                         << "csv-study";
    QTest::newRow("text of panels, detailed") << GoldenCase{Text, Panels, true, true} << "text-panels-detailed";
    QTest::newRow("text of the study") << GoldenCase{Text, Study, true} << "text-study";
    QTest::newRow("varesk of panels") << GoldenCase{Varesk, Panels, true} << "varesk-panels";
    QTest::newRow("varesk of the study") << GoldenCase{Varesk, Study, true} << "varesk-study";
    // The marking and service flags come after columns in the struct; setting them by name leaves
    // the default columns in place.
    GoldenCase keld{Keld, Panels, true};
    keld.panelMarking = true;
    keld.customService = true;
    QTest::newRow("keld with marking and services") << keld << "keld";
    GoldenCase brisol{KeldBrisol, Panels, true};
    brisol.followsDefaultLocale = true;
    QTest::newRow("keld brisol") << brisol << "keld-brisol";
    QTest::newRow("q2m") << GoldenCase{Q2M, Panels, true} << "q2m";
}

void TestExportGolden::exportMatchesGoldenFile()
{
    QFETCH(GoldenCase, setup);
    QFETCH(QString, golden);

    auto sample = makeExportStudy();
    auto grouped = makeGroupedModel();
    auto small = makeSmallModel();
    ExportChain chain(setup.localeDoubles);

    std::unique_ptr<AbstractExporter> exporter = makeExporter(setup.format, setup.type);
    // Exporters with the PanelGroup flag take the list of panels and, further down, a second
    // model. The others get the grouped model alone.
    if (exporter->options().testFlag(AbstractExporter::PanelGroup))
        exporter->setPanels(exportPanels(*sample));
    exporter->setColumns(setup.columns);
    exporter->setUserOption(SumalSettings::Detailed, setup.detailed);
    exporter->setUserOption(SumalSettings::PanelMarking, setup.panelMarking);
    exporter->setUserOption(SumalSettings::CustomService, setup.customService);
    // The cast gives null for the other formats, so the service values reach the KELD exporter
    // alone. The customService option is a separate switch, set just above.
    if (auto* keld = dynamic_cast<Exporter::KeldExporter*>(exporter.get()))
        keld->setCustomServices({{2, 0}, {1, 5}});
    exporter->setProxyModel(chain.outermost());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.") + exporter->extension());
    QList<QAbstractItemModel*> models{grouped.get()};
    if (exporter->options().testFlag(AbstractExporter::PanelGroup))
        models.append(small.get());
    QVERIFY(exporter->doExport(file, models, sample->user()));
    // Tag and extension complete the name: "keld-brisol" becomes "keld-brisol.fr." plus the
    // extension when the default locale is French, whatever the system's language.
    const QString tag = setup.followsDefaultLocale ? defaultLocaleTag() : localeTag();
    compareWithGolden(readFile(file), golden + u'.' + tag + u'.' + exporter->extension());
}

// The expected text stands in the code, so rewriting the golden files cannot change it. The
// quantity 2 and the name "Panel A" set here must come back in the SPA line, and the empty model
// list shows that the block is built from the panel itself.
void TestExportGolden::q2mPanelBlockAsDocumented()
{
    auto sample = makeExportStudy();
    KorvoPanel* panel = sample->panels().at(0);
    panel->setName(QStringLiteral("Panel A"));
    panel->setQuantity(2);
    Exporter::Q2MExporter exporter;
    exporter.setPanels({panel});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q2m.csv"));
    QVERIFY(exporter.doExport(file, {}, sample->user()));

    // The delivery cost reads "12,5" under a French system locale and "12.5" under C; the rest of
    // the text is the same in both.
    const QByteArray decimal = QLocale::system().decimalPoint().toUtf8();
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Product Code;Parent SPA;SPA Name;Quantity;Description;Builder;Comment\n"
                                "QDR Group 1;;;;;;\n"
                                "2;;;;;;\n"
                                "SPA;;QDR1;2;Panel A;;\n"
                                "P1;QDR1;;3;;;\n"
                                "COST-ADDITIONAL;QDR1;;0;Costo Acq extra;;\n"
                                "COST-DELIVERY;QDR1;;12"
                                + decimal
                                + "5;Costo di trasporto;;\n"
                                  "COST-CONSUMABLE;QDR1;;0;Costo mat. di consumo;;\n"
                                  "LABOUR-EXTRA;QDR1;;90;MDO extra;;\n";
    QCOMPARE(readFile(file), expected);
}

void TestExportGolden::cellTextFollowsSystemLocale_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("decimals");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("c");

    // Without a decimals value two decimals are written. The next rows show rounding (1234.75 with
    // 0 decimals gives 1235) and that whole numbers ignore the decimals and get no group
    // separators, also beyond 32 bits.
    QTest::newRow("double, no decimals given") << QVariant(1234.5) << QVariant() << "1234,50" << "1,234.50";
    QTest::newRow("double, 0 decimals") << QVariant(1234.75) << QVariant(0) << "1235" << "1,235";
    QTest::newRow("double, 3 decimals") << QVariant(-1234567.25) << QVariant(3) << "-1234567,250" << "-1,234,567.250";
    QTest::newRow("float") << QVariant(2.5f) << QVariant(1) << "2,5" << "2.5";
    QTest::newRow("int") << QVariant(1234567) << QVariant(3) << "1234567" << "1234567";
    QTest::newRow("long long") << QVariant(qlonglong(9876543210)) << QVariant() << "9876543210" << "9876543210";
    QTest::newRow("text keeps its blanks") << QVariant(QStringLiteral(" 1 234,5 ")) << QVariant()
                                           << " 1 234,5 " << " 1 234,5 ";
    QTest::newRow("no value") << QVariant() << QVariant() << "" << "";
}

void TestExportGolden::cellTextFollowsSystemLocale()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, decimals);
    QFETCH(QString, french);
    QFETCH(QString, c);

    auto model = makeCellModel(QStringLiteral("value"), {value});
    // cellText takes the number of decimals from the column's header, not from the cell, so the
    // value is put there first; an invalid variant stands for a header that says nothing.
    model->setHeaderData(0, Qt::Horizontal, decimals, SumalsRoles::HeaderDecimalsRole);
    QCOMPARE(AbstractExporter::cellText(model->index(0, 0)), localeTag() == u"fr" ? french : c);
}

// The cells follow the system locale, the KELD Brisol net price the application's default one:
// with the default set to the other locale, each keeps its own.
void TestExportGolden::brisolPriceFollowsDefaultLocale()
{
    const QLocale previous;
    const bool french = localeTag() == u"fr";
    // The default becomes the opposite of the system's language, so a number that followed the
    // wrong locale would show the wrong decimal separator.
    QLocale::setDefault(french ? QLocale::c() : QLocale(QLocale::French, QLocale::France));
    // The guard also runs when a QVERIFY leaves the test early; without it the changed default
    // would reach whatever runs next in this process.
    auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });

    auto sample = makeExportStudy();
    auto small = makeSmallModel();
    ExportChain chain(false);
    QTemporaryDir dir;

    Exporter::KeldBrisolExporter brisol;
    brisol.setPanels({sample->panels().at(0)});
    brisol.setProxyModel(chain.outermost());
    QVERIFY(brisol.doExport(dir.filePath(QStringLiteral("b.csv")), {small.get()}, sample->user()));
    // With a French system the default is now C, so the price has a point and four decimals; with
    // a C system it has a comma.
    const QByteArray price = french ? "|1234.5000|" : "|1234,5000|";
    QVERIFY2(readFile(dir.filePath(QStringLiteral("b.csv"))).contains(price), price.constData());

    Exporter::CsvExporter csv(Exporter::Study);
    // With column 3 as the only one, the cell fills a whole line, so the search can include the
    // line breaks on both sides.
    csv.setColumns({3});
    csv.setProxyModel(chain.outermost());
    QVERIFY(csv.doExport(dir.filePath(QStringLiteral("c.csv")), {small.get()}, sample->user()));
    const QByteArray cell = french ? "\n0,845\n" : "\n0.845\n";
    QVERIFY2(readFile(dir.filePath(QStringLiteral("c.csv"))).contains(cell), cell.constData());
}

QTEST_GUILESS_MAIN(TestExportGolden)
#include "tst_ExportGolden.moc"
