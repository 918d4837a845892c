// The order forms written from templates built here, read back as a user sees them: the panel
// records with their page breaks, the brand records and their order, the material rows, the
// priced fields, the study form's plain fields, and the failure paths. Every form produced is
// also opened by LibreOffice.
#include "OrderFormFixture.h"

#include "DocxBuilder.h"
#include "DocxReader.h"
#include "ExportFixture.h"
#include "KeyTranslator.h"
#include "LibreOfficeCheck.h"
#include "SampleStudy.h"

#include "BrandDataSource.h"
#include "MaterialDataSource.h"
#include "OrderFormExporter.h"
#include "OrderFormStudyExporter.h"
#include "PanelDataSource.h"

#include "DataProxyModel.h"
#include "KorvoPanel.h"
#include "KorvoStandardPaths.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "MailMerge.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "UserReferenceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>

using namespace OrderFormTest;
using SumalsTest::ReportRow;
using SumalsTest::makeReportModel;

namespace {

// Counts only files lying directly in the temporary folder. Subfolders are left out, so a
// QTemporaryDir and the forms written into it do not change the number.
int tempFileCount()
{
    return int(QDir(QDir::tempPath()).entryList(QDir::Files).size());
}

// Keeps the order of the document, so comparing the result with a list checks the sequence and the
// number of paragraphs as well as their text.
QStringList paragraphsStartingWith(const DocxReader& doc, const QString& prefix)
{
    QStringList found;
    for (const QString& paragraph : doc.paragraphs()) {
        if (paragraph.startsWith(prefix))
            found.append(paragraph);
    }
    return found;
}

// A study table: a header without brand, then Beta, Alpha, Gamma, a total of Beta and Beta.
std::unique_ptr<QStandardItemModel> makeBrandTable()
{
    // The total carries the brand Beta like a material row does, so its kind alone tells the two
    // apart. A source that selected rows by brand only would print it as a third Beta line.
    ReportRow total{GroupRow::Total, QStringLiteral("G"), {QStringLiteral("Total")}};
    total.roles.insert(SumalsRoles::BrandRole, QStringLiteral("Beta"));
    return makeReportModel(QList<ReportRow>{ReportRow{GroupRow::Header, QStringLiteral("G"), {QStringLiteral("G")}},
                                            materialRow(QStringLiteral("B-1"), 1, 1.0, QStringLiteral("Beta")),
                                            materialRow(QStringLiteral("A-1"), 2, 2.0, QStringLiteral("Alpha")),
                                            materialRow(QStringLiteral("G-1"), 3, 3.0, QStringLiteral("Gamma")), total,
                                            materialRow(QStringLiteral("B-2"), 4, 4.0, QStringLiteral("Beta"))},
                           materialColumns());
}

// Each value names the one thing that failures() breaks before it exports. The two template
// failures take effect when the template folder is built, the others in the switch.
enum class Failure {
    TemplateMissing,
    CorruptTemplate,
    UnwritableTarget,
    NoStudyPlugin,
    PanelWithoutPlugin,
    PanelWithoutCosting,
    NoModels,
    FewerPanelsThanModels,
    NoUser,
};

} // namespace

// Lets Failure travel through the QVariant-based test table used by addColumn and QFETCH. The
// macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Failure)

class TestOrderFormExporter : public QObject
{
    Q_OBJECT

private:
    SumalsTest::KeyTranslator m_texts{"QObject", englishTexts()};
    // Lives as long as the test object, so forms written by early tests are still on disk for the
    // LibreOffice check. The folder is removed with the object.
    QTemporaryDir m_out;
    // Paths recorded by produced() and read by libreOfficeOpensEveryForm(). A form that is read
    // with DocxReader directly would miss that last check.
    QStringList m_produced;

    // Names must differ between tests and between data rows that produce a form. With a shared
    // name a later form would overwrite an earlier one, and LibreOffice would see only the last.
    QString outFile(const QString& name)
    {
        return m_out.filePath(name + QStringLiteral(".docx"));
    }

    // Reads a produced form back and keeps it for the LibreOffice check at the end.
    DocxReader produced(const QString& path)
    {
        m_produced.append(path);
        return DocxReader(path);
    }

private slots:
    void initTestCase() { QCoreApplication::installTranslator(&m_texts); }

    void declaredValues_data()
    {
        QTest::addColumn<bool>("studyForm");
        QTest::addColumn<int>("options");
        QTest::newRow("panel form: panel group and chooser") << false << 3;
        // Without options the export window exports at once.
        QTest::newRow("study form: no options") << true << 0;
    }

    void declaredValues()
    {
        QFETCH(bool, studyForm);
        QFETCH(int, options);
        // Both exporters are driven through the base class, so one test body covers the two forms.
        std::unique_ptr<Exporter::AbstractExporter> exporter;
        if (studyForm)
            exporter = std::make_unique<Exporter::OrderFormStudyExporter>();
        else
            exporter = std::make_unique<Exporter::OrderFormExporter>();
        QCOMPARE(exporter->windowTitle(), QStringLiteral("IDS_BON_DE_COMMANDE"));
        QCOMPARE(exporter->filter(), QStringLiteral("Word (*.docx)"));
        QCOMPARE(exporter->extension(), QStringLiteral("docx"));
        QCOMPARE(exporter->baseName(), QStringLiteral("IDS_BON_DE_COMMANDE"));
        // The option flags are cast to int to match the plain number held in the data column.
        QCOMPARE(int(exporter->options()), options);
    }

    void threePanelsGiveThreeRecords()
    {
        const auto sample = makeOrderFormStudy();
        const TemplateFolder templates(sample->user());
        Exporter::OrderFormExporter exporter;
        exporter.setPanels(sample->panels());
        // Models and panels are paired by position: the first model holds the material of the
        // first panel, so both lists have to keep the same order.
        const QList<QAbstractItemModel*> models{sample->materialModel(0), sample->materialModel(1), sample->materialModel(2)};
        const QString file = outFile(QStringLiteral("panels"));
        QVERIFY(exporter.doExport(file, models, sample->user()));

        const DocxReader doc = produced(file);
        QVERIFY2(doc.isValid(), qPrintable(doc.error()));
        // The totals 1,000, 2,000 and 3,000 differ per panel, so a record that repeated or swapped
        // a panel would show up here.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Total wired and mounted")),
                 (QStringList{QStringLiteral("Total wired and mounted: 1,000.00 EUR"), QStringLiteral("Total wired and mounted: 2,000.00 EUR"),
                              QStringLiteral("Total wired and mounted: 3,000.00 EUR")}));
        // A page break after each panel but the last.
        QCOMPARE(doc.paragraphs().count(QStringLiteral("\f")), 2);
        // The form ends in an empty paragraph and not in a page break, so no blank page follows
        // the last panel.
        QCOMPARE(doc.paragraphs().last(), QString());
        // Per panel its brands, Z before A.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Material of ")),
                 (QStringList{QStringLiteral("Material of Tarlon"), QStringLiteral("Material of Merval"),
                              QStringLiteral("Material of Tarlon"), QStringLiteral("Material of Merval"),
                              QStringLiteral("Material of Tarlon"), QStringLiteral("Material of Merval")}));
        // Each brand section names its panel: two sections per panel.
        QStringList headings;
        // Each panel has the two brands Tarlon and Merval, so its heading is expected twice in a
        // row, which makes six headings for three panels.
        for (const char* panel : {"Main board", "Lighting board", "Loose devices"}) {
            const QString heading = QStringLiteral("Sample study / %1 / Prices of March 2027").arg(QLatin1String(panel));
            headings << heading << heading;
        }
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Sample study / ")), headings);
        // Table 0 belongs to the first brand section, Tarlon on the main board. The header row
        // comes first, and cells are joined by a bar. Quantities appear as whole numbers, net
        // totals with two decimals.
        QCOMPARE(doc.tableRows(0), (QStringList{QStringLiteral("Reference | Quantity | Total net"), QStringLiteral("CAB010 | 1 | 4.20"),
                                                QStringLiteral("LX1234 | 2 | 24.80"), QStringLiteral("LX0090 | 24 | 20.40")}));
        // Each panel shows its own amount for the brand. A study-wide sum would print 63.00 three
        // times instead.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Net purchase Merval")),
                 (QStringList{QStringLiteral("Net purchase Merval: 10.50 EUR"), QStringLiteral("Net purchase Merval: 21.00 EUR"),
                              QStringLiteral("Net purchase Merval: 31.50 EUR")}));
        // No merge field is left over, so the data sources knew each field that the panel template
        // holds.
        QVERIFY(doc.remainingFields().isEmpty());
    }

    void panelRecordsAndPageBreaks()
    {
        // Owns the models, while the list below holds plain pointers to them. It has to outlive
        // the data source that reads through that list.
        std::vector<std::unique_ptr<QStandardItemModel>> tables;
        QList<QAbstractItemModel*> models;
        for (int i = 0; i < 3; ++i) {
            tables.push_back(makeReportModel(QList<ReportRow>{}, materialColumns()));
            models.append(tables.back().get());
        }
        // The panels are null and so is the third argument: counting the records and placing the
        // page breaks must work without looking into a panel.
        const QList<KorvoPanel*> panels{nullptr, nullptr, nullptr};
        // The source receives the addresses of both lists, so they are named variables that stay
        // in place until the end of the test.
        Exporter::PanelDataSource source(&models, &panels, nullptr);
        QStringList breaks;
        // The source starts before its first record, so MoveNext() is called once before a value
        // is read.
        while (source.MoveNext()) {
            QVariant value;
            // GetValue() must succeed for the last panel too, only with an invalid value.
            // Returning false would mean that the field is unknown, and the template's placeholder
            // would stay in the document.
            QVERIFY(source.GetValue(QStringLiteral("PageBreak"), value));
            breaks.append(value.isValid() ? value.toString() : QStringLiteral("none"));
        }
        QCOMPARE(breaks, (QStringList{WordMerge::pageBreak(), WordMerge::pageBreak(), QStringLiteral("none")}));
        // A further call past the end still reports no record, so the source does not start over.
        QVERIFY(!source.MoveNext());
    }

    void brandsInDescendingOrder()
    {
        const auto sample = makeOrderFormStudy();
        sample->studyPlugin()->setNetPurchaseBrand(QStringLiteral("Gamma"), 3.0);
        const TemplateFolder templates(sample->user());
        const auto table = makeBrandTable();
        Exporter::OrderFormStudyExporter exporter;
        const QString file = outFile(QStringLiteral("brands"));
        QVERIFY(exporter.doExport(file, {table.get()}, sample->user()));

        const DocxReader doc = produced(file);
        // The table meets the brands as Beta, Alpha, Gamma and Beta again. The form lists each
        // once in descending order, and the header row without a brand opens no section.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Material of ")),
                 (QStringList{QStringLiteral("Material of Gamma"), QStringLiteral("Material of Beta"), QStringLiteral("Material of Alpha")}));
        const QString head = QStringLiteral("Reference | Quantity | Total net");
        // Tables follow the order of the sections, so table 0 is Gamma, table 1 Beta and table 2
        // Alpha.
        QCOMPARE(doc.tableRows(0), (QStringList{head, QStringLiteral("G-1 | 3 | 3.00")}));
        // The total row of Beta is no material record.
        QCOMPARE(doc.tableRows(1), (QStringList{head, QStringLiteral("B-1 | 1 | 1.00"), QStringLiteral("B-2 | 4 | 4.00")}));
        QCOMPARE(doc.tableRows(2), (QStringList{head, QStringLiteral("A-1 | 2 | 2.00")}));
        // Only the first three matches are brand lines. The study's own line, "Net purchase of
        // material", starts with the same words and comes later in the form.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Net purchase ")).mid(0, 3),
                 (QStringList{QStringLiteral("Net purchase Gamma: 3.00 EUR"), QStringLiteral("Net purchase Beta: ??? EUR"),
                              QStringLiteral("Net purchase Alpha: ??? EUR")}));
    }

    void pricedFields_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("EUR") << QStringLiteral("??? EUR");
        QTest::newRow("zero within 1e-12") << 1e-13 << QStringLiteral("EUR") << QStringLiteral("??? EUR");
        // An amount above the limit is a real price even when two decimals round it to 0.00.
        QTest::newRow("just above 1e-12") << 1e-11 << QStringLiteral("EUR") << QStringLiteral("0.00 EUR");
        // Being below zero does not make an amount missing: the test for zero goes by its distance
        // from zero, and a credit of 2.50 is printed with its sign.
        QTest::newRow("negative") << -2.5 << QStringLiteral("EUR") << QStringLiteral("-2.50 EUR");
        QTest::newRow("group separators") << 1234567.891 << QStringLiteral("EUR") << QStringLiteral("1,234,567.89 EUR");
        // The blank between amount and currency remains when there is no currency, so the expected
        // text ends in a space.
        QTest::newRow("no currency") << 0.0 << QString() << QStringLiteral("??? ");
        // A currency holding a place marker is text: it is not filled in again.
        QTest::newRow("place marker in the currency") << 5.0 << QStringLiteral("%1") << QStringLiteral("5.00 %1");
    }

    void pricedFields()
    {
        QFETCH(double, amount);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        const auto sample = makeOrderFormStudy();
        // A null string in the data row stands for a price list without currency and is passed on
        // as an empty optional, not as an empty text.
        sample->user()->referenceManager()->setPriceListCurrency(currency.isNull() ? std::nullopt : std::optional<QString>(currency));
        sample->studyPlugin()->setNetPurchaseBrand(QStringLiteral("Alpha"), amount);
        const auto table = makeReportModel(QList<ReportRow>{materialRow(QStringLiteral("A-1"), 1, 1.0, QStringLiteral("Alpha"))},
                                           materialColumns());
        // The source is asked directly, without a template or a document. Its table has one Alpha
        // row, so the first record is the brand whose amount was set above.
        Exporter::BrandDataSource source(table.get(), sample->studyPlugin(), nullptr);
        QVERIFY(source.MoveNext());
        QVariant value;
        QVERIFY(source.GetValue(QStringLiteral("NetAchatMaterielBrandPrice"), value));
        QCOMPARE(value.toString(), text);
    }

    void studyFormPlainFields()
    {
        const auto sample = makeOrderFormStudy();
        sample->studyPlugin()->setTotalMonteCable(99.0);
        // The middle warning is empty. It must vanish from the form altogether and not leave a
        // blank line between the other two.
        sample->studyPlugin()->setWarnings({QStringWithArgsDeferedTranslation(QStringLiteral("Check the earthing")),
                                            QStringWithArgsDeferedTranslation(QString()),
                                            QStringWithArgsDeferedTranslation(QStringLiteral("Missing price"))});
        const TemplateFolder templates(sample->user());
        // The table's amount sits on its first row, a spacer that the export chain removes.
        ReportRow spacer{GroupRow::Spacer, QStringLiteral("G")};
        spacer.roles.insert(SumalsRoles::NetPurchaseAmountRole, 1234.5);
        const auto table = makeReportModel(QList<ReportRow>{spacer, materialRow(QStringLiteral("A-1"), 1, 1.0, QStringLiteral("Alpha"))},
                                           materialColumns());
        // Declared before the exporter, which is given a pointer to its outermost model, so the
        // chain is destroyed after the exporter.
        ExportTest::ExportChain chain(false);
        Exporter::OrderFormStudyExporter exporter;
        // With the chain in place the spacer is filtered out of the exported rows. The expected
        // 1,234.50 therefore shows that the amount is read from the table itself.
        exporter.setProxyModel(chain.outermost());
        const QString file = outFile(QStringLiteral("study"));
        QVERIFY(exporter.doExport(file, {table.get()}, sample->user()));

        const DocxReader doc = produced(file);
        const QStringList paragraphs = doc.paragraphs();
        // The plain fields close the study form, after the brand sections. The warnings share one
        // paragraph: a line break first, then each non-empty warning followed by its own line
        // break.
        QCOMPARE(paragraphs.mid(paragraphs.size() - 3),
                 (QStringList{QStringLiteral("Net purchase of material: 1,234.50 EUR"), QStringLiteral("Total wired and mounted: 99.00 EUR"),
                              QStringLiteral("\nCheck the earthing\nMissing price\n")}));
        QCOMPARE(paragraphs.first(), QStringLiteral("Order form"));
        QVERIFY(doc.remainingFields().isEmpty());
    }

    void studyNameAndPriceDate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("validity");
        QTest::addColumn<QString>("line");
        // The price date shows month and year only: 2 November 2027 gives "Prices of November
        // 2027".
        QTest::newRow("named, with a date") << QStringLiteral("Depot 4") << QDate(2027, 11, 2) << QStringLiteral("Depot 4 / Prices of November 2027");
        // Without a date the source does not know the field: it stays as the template shows it.
        QTest::newRow("unnamed, no date") << QString() << QDate() << QStringLiteral("Untitled / \u00ABDateTarif\u00BB");
    }

    void studyNameAndPriceDate()
    {
        QFETCH(QString, name);
        QFETCH(QDate, validity);
        QFETCH(QString, line);
        const auto sample = makeOrderFormStudy();
        sample->study()->setName(name);
        // An invalid QDate in the data row stands for a price list without a date and becomes an
        // empty optional.
        sample->user()->referenceManager()->setPriceListValidity(validity.isValid() ? std::optional<QDate>(validity) : std::nullopt);
        const TemplateFolder templates(sample->user());
        const auto table = makeBrandTable();
        Exporter::OrderFormStudyExporter exporter;
        // The flag turns into 1 or 0, so the two rows write names-1 and names-0 and both forms
        // remain for the LibreOffice check.
        const QString file = outFile(QStringLiteral("names-") + QString::number(validity.isValid()));
        QVERIFY(exporter.doExport(file, {table.get()}, sample->user()));
        // Paragraph 0 is the title "Order form"; the line with study name and price date comes
        // directly after it.
        QCOMPARE(produced(file).paragraphs().at(1), line);
    }

    // A host may keep its studies elsewhere than under the user object: the forms still find
    // the user of the study, with its currency and tariff date.
    void studyApartFromItsUser_data()
    {
        QTest::addColumn<bool>("studyForm");
        QTest::addColumn<QString>("heading");
        QTest::newRow("panel form") << false << QStringLiteral("Sample study / Main board / Prices of March 2027");
        QTest::newRow("study form") << true << QStringLiteral("Sample study / Prices of March 2027");
    }

    void studyApartFromItsUser()
    {
        QFETCH(bool, studyForm);
        QFETCH(QString, heading);
        const auto sample = makeOrderFormStudy();
        // The study gets the same figures that the first panel has, 1,000.00 and 10.50, so both
        // forms can share the expected texts below.
        sample->studyPlugin()->setTotalMonteCable(1000.0);
        sample->studyPlugin()->setNetPurchaseBrand(QStringLiteral("Merval"), 10.5);
        // Destroyed first, with the study.
        QObject documents;
        // The study now hangs under another object, so walking up its parents no longer leads to
        // the user.
        sample->study()->setParent(&documents);
        // Checks the setup itself: the user must still know its study after the move, otherwise
        // the exports below would fail for a different reason.
        QCOMPARE(sample->user()->study(), sample->study());
        const TemplateFolder templates(sample->user());
        const QString file = outFile(QStringLiteral("apart-") + QString::number(studyForm));
        if (studyForm) {
            Exporter::OrderFormStudyExporter exporter;
            QVERIFY(exporter.doExport(file, {sample->studyMaterialModel()}, sample->user()));
        } else {
            Exporter::OrderFormExporter exporter;
            // One panel goes with the one model exported below, so the panel form yields a single
            // record and its total appears once.
            exporter.setPanels({sample->panels().at(0)});
            QVERIFY(exporter.doExport(file, {sample->materialModel(0)}, sample->user()));
        }

        const DocxReader doc = produced(file);
        // value(0) gives an empty string when no paragraph matches, so the comparison fails with a
        // message where at(0) would stop the whole test program.
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Sample study / ")).value(0), heading);
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Total wired and mounted")),
                 QStringList{QStringLiteral("Total wired and mounted: 1,000.00 EUR")});
        QCOMPARE(paragraphsStartingWith(doc, QStringLiteral("Net purchase Merval")),
                 QStringList{QStringLiteral("Net purchase Merval: 10.50 EUR")});
    }

    void materialFieldsFromColumnIds()
    {
        // Two columns share the id "ref", one has no id, and "price" asks for three decimals. The
        // field names come from the ids, not from the titles.
        QList<SumalsTest::ReportColumn> columns{{QStringLiteral("ref"), QStringLiteral("First")},
                                                {QString(), QStringLiteral("No id")},
                                                {QStringLiteral("ref"), QStringLiteral("Second")},
                                                {QStringLiteral("price"), QStringLiteral("Price"), 3}};
        ReportRow row = SumalsTest::item({QStringLiteral("first"), QStringLiteral("free"), QStringLiteral("second"), 1234.5});
        // The source below is made for the brand Alpha, so the row needs this role to become one
        // of its records.
        row.roles.insert(SumalsRoles::BrandRole, QStringLiteral("Alpha"));
        const auto table = makeReportModel(QList<ReportRow>{row}, columns);
        Exporter::MaterialDataSource source(table.get(), QStringLiteral("Alpha"));
        QVERIFY(source.MoveNext());
        QVariant value;
        QVERIFY(source.GetValue(QStringLiteral("ref"), value));
        // When two columns have the same id, the later one supplies the value: "second", not
        // "first".
        QCOMPARE(value.toString(), QStringLiteral("second"));
        QVERIFY(source.GetValue(QStringLiteral("price"), value));
        // The column's own precision applies, so 1234.5 is written with three decimals as
        // 1,234.500.
        QCOMPARE(value.toString(), QStringLiteral("1,234.500"));
        // The column without an id cannot be reached through an empty field name.
        QVERIFY(!source.GetValue(QString(), value));
        // A column's title is not a field name, even though a column titled "First" exists.
        QVERIFY(!source.GetValue(QStringLiteral("First"), value));
        QVERIFY(!source.MoveNext());
    }

    void failures_data()
    {
        QTest::addColumn<bool>("studyForm");
        QTest::addColumn<Failure>("failure");
        // The warning is a regular expression searched for within the message, so a characteristic
        // part of the text is enough.
        QTest::addColumn<QString>("warning");
        QTest::newRow("panel form, template missing") << false << Failure::TemplateMissing << QStringLiteral("no template bon_commande");
        QTest::newRow("panel form, corrupt template") << false << Failure::CorruptTemplate << QStringLiteral("failed: load .*not a zip");
        QTest::newRow("panel form, target not writable") << false << Failure::UnwritableTarget << QStringLiteral("failed: save .*");
        QTest::newRow("panel form, no study plug-in") << false << Failure::NoStudyPlugin << QStringLiteral("no report plug-in");
        // The message counts panels from 1: the plug-in removed is that of index 1, which is
        // reported as panel 2.
        QTest::newRow("panel form, panel without plug-in") << false << Failure::PanelWithoutPlugin << QStringLiteral("panel 2 has no report");
        QTest::newRow("panel form, panel without costing") << false << Failure::PanelWithoutCosting << QStringLiteral("no material costing");
        QTest::newRow("panel form, no models") << false << Failure::NoModels << QStringLiteral("no panel to export");
        // Two panels are left for three models, so the model at index 2 is the first without a
        // partner.
        QTest::newRow("panel form, fewer panels than models") << false << Failure::FewerPanelsThanModels << QStringLiteral("no panel for model 2");
        // The study is looked up through the user, so a missing user is reported as a missing
        // current study.
        QTest::newRow("panel form, no user") << false << Failure::NoUser << QStringLiteral("no current study");
        QTest::newRow("study form, template missing") << true << Failure::TemplateMissing << QStringLiteral("no template bon_commande_affaire");
        QTest::newRow("study form, corrupt template") << true << Failure::CorruptTemplate << QStringLiteral("failed: load .*not a zip");
        QTest::newRow("study form, target not writable") << true << Failure::UnwritableTarget << QStringLiteral("failed: save .*");
        QTest::newRow("study form, no study plug-in") << true << Failure::NoStudyPlugin << QStringLiteral("no report plug-in");
        QTest::newRow("study form, no models") << true << Failure::NoModels << QStringLiteral("no table to export");
    }

    void failures()
    {
        QFETCH(bool, studyForm);
        QFETCH(Failure, failure);
        QFETCH(QString, warning);
        const auto sample = makeOrderFormStudy();
        const QByteArray corrupt = "this is no Word document";
        // Both templates get the same treatment, so a template failure hits whichever form the row
        // exports. An empty byte array means that the template is not there at all.
        const TemplateFolder templates(sample->user(), failure == Failure::TemplateMissing ? QByteArray()
                                                       : failure == Failure::CorruptTemplate ? corrupt : panelTemplate(),
                                       failure == Failure::TemplateMissing ? QByteArray()
                                       : failure == Failure::CorruptTemplate ? corrupt : studyTemplate());
        // These are copies of the sample's lists, so a case can shorten or clear them without
        // touching the sample.
        QList<KorvoPanel*> panels = sample->panels();
        QList<QAbstractItemModel*> models{sample->materialModel(0), sample->materialModel(1), sample->materialModel(2)};
        if (studyForm)
            models = {sample->studyMaterialModel()};
        KorvoUser* user = sample->user();
        QString file = outFile(QStringLiteral("failed"));
        switch (failure) {
        case Failure::UnwritableTarget:
            // The parent folder does not exist, so the merge itself succeeds and only the final
            // save fails.
            file = m_out.filePath(QStringLiteral("no/such/folder/failed.docx"));
            break;
        case Failure::NoStudyPlugin:
            delete sample->studyPlugin();
            break;
        case Failure::PanelWithoutPlugin:
            // The first panel stays intact, so the exporter has to check the panels beyond the
            // first one.
            delete sample->panelPlugin(1);
            break;
        case Failure::PanelWithoutCosting:
            sample->panelPlugin(2)->setCostingMaterial(nullptr);
            break;
        case Failure::NoModels:
            models.clear();
            break;
        case Failure::FewerPanelsThanModels:
            panels = panels.mid(0, 2);
            break;
        case Failure::NoUser:
            user = nullptr;
            break;
        // The two template failures need nothing here, because the template folder was already
        // built with them.
        default:
            break;
        }
        std::unique_ptr<Exporter::AbstractExporter> exporter;
        if (studyForm)
            exporter = std::make_unique<Exporter::OrderFormStudyExporter>();
        else
            exporter = std::make_unique<Exporter::OrderFormExporter>();
        exporter->setPanels(panels);

        // Counted after the setup and directly before the export, so only files left behind by the
        // call itself can change the number.
        const int copiesBefore = tempFileCount();
        // Has to come before the call. It also makes the warning compulsory: the test fails if no
        // message matches the pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QVERIFY(!exporter->doExport(file, models, user));
        // A failed export must leave nothing under the target name, not even a partly written
        // form.
        QVERIFY(!QFile::exists(file));
        // The template's temporary copy went with the call.
        QCOMPARE(tempFileCount(), copiesBefore);
    }

    // The templates the project ships with its sample host fill completely from the sample
    // study: every field they hold is one the data sources know.
    void shippedTemplatesLeaveNoField()
    {
        const auto sample = makeOrderFormStudy();
        // Points the user at the shipped templates in place of a folder built by the test. This
        // happens before the first export, so both forms are made from them.
        sample->user()->standardPaths()->setUserFolder(KorvoStandardPaths::InstallationDataFolder,
                                                      QStringLiteral(SUMALS_SAMPLE_TEMPLATES_DIR));
        Exporter::OrderFormExporter panelForm;
        panelForm.setPanels(sample->panels());
        const QString panels = outFile(QStringLiteral("shipped-panels"));
        QVERIFY(panelForm.doExport(panels, {sample->materialModel(0), sample->materialModel(1), sample->materialModel(2)},
                                   sample->user()));
        Exporter::OrderFormStudyExporter studyForm;
        const QString study = outFile(QStringLiteral("shipped-study"));
        QVERIFY(studyForm.doExport(study, {sample->studyMaterialModel()}, sample->user()));
        for (const QString& file : {panels, study}) {
            // Read through produced(), so the shipped templates also take part in the LibreOffice
            // check.
            const DocxReader doc = produced(file);
            QVERIFY2(doc.isValid(), qPrintable(doc.error()));
            QCOMPARE(doc.remainingFields(), QStringList());
            QCOMPARE(doc.paragraphs().first(), QStringLiteral("Order form"));
        }
    }

    // Qt Test runs the slots in the order of their declaration, so this one has to stay last: it
    // checks the forms that the tests before it have collected.
    void libreOfficeOpensEveryForm()
    {
        // An empty list would let the loop below pass without checking a single form, so it counts
        // as a failure.
        QVERIFY(!m_produced.isEmpty());
        const QString pdfs = m_out.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(pdfs));
        for (const QString& file : std::as_const(m_produced)) {
            QString error;
            // A conversion counts as successful when it returns a non-empty result. On failure the
            // message names the form and adds the error text.
            QVERIFY2(!convertWithLibreOffice(file, pdfs, &error).isEmpty(), qPrintable(file + QStringLiteral(": ") + error));
        }
    }
};

// Runs under a QCoreApplication without a GUI, so nothing in these tests may need a window or a
// screen.
QTEST_GUILESS_MAIN(TestOrderFormExporter)
#include "tst_OrderFormExporter.moc"
