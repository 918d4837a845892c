// Mail merge on templates built here: the forms of fields, the kinds of regions, nesting, the
// answers a data source can give and the clean-up options, read back from the saved .docx.
#include "DocxBuilder.h"
#include "DocxReader.h"
#include "LibreOfficeCheck.h"
#include "RecordSource.h"

#include "Document.h"
#include "MailMerge.h"
#include "MergeError.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DocxBuilder;
using WordMerge::CleanupOption;
using WordMerge::CleanupOptions;
using WordMerge::Document;
using WordMerge::IMailMergeDataSource;
using WordMerge::MailMerge;

namespace {

using FieldMaker = QString (*)(const QString&);
using MergeSteps = std::function<void(MailMerge&)>;

// Names the parameter types, so that callers can pass braced lists: std::make_unique alone cannot
// deduce a type from them.
std::unique_ptr<RecordSource> records(const QString& table, const QList<QVariantHash>& list,
                                      RecordSource::Children children = {})
{
    return std::make_unique<RecordSource>(table, list, std::move(children));
}

} // namespace

// QTest runs the private slots as tests; a slot ending in `_data` fills the table of rows for the
// test of the same name. Most tests hand a template body and a merge to merged() and check the
// DocxReader it returns. The tests that expect an exception open a Document themselves, as there
// is no saved file to read back.
class TestWordMerge : public QObject
{
    Q_OBJECT

private:
    // One folder for all tests and rows, removed with the test object. File names within it must
    // therefore differ from test to test.
    QTemporaryDir m_dir;
    // Number of the latest document written by merged(); lastPath() builds its name from it.
    int m_count = 0;

    // Writes a template with `body`, merges it with `steps`, saves it and reads it back.
    DocxReader merged(const QString& body, const MergeSteps& steps, const QString& header = {})
    {
        // The count goes up before it is used, so the first call writes doc1-template.docx and
        // doc1.docx. The suffix keeps the template apart from the result.
        const QString base = m_dir.filePath(QStringLiteral("doc%1").arg(++m_count));
        // QVERIFY returns from the function without a value, which does not compile in one that
        // returns a DocxReader; hence qFatal, which ends the whole run.
        if (!writeDocx(base + QStringLiteral("-template.docx"), body, header))
            qFatal("cannot write the template");
        Document document(base + QStringLiteral("-template.docx"));
        // The steps work on the open document, so options set in them apply to the merge they then
        // run. They are finished before the save, which is why the lambdas can capture a test's
        // locals by reference.
        steps(document.mailMerge());
        document.save(base + QStringLiteral(".docx"));
        return DocxReader(base + QStringLiteral(".docx"));
    }

    // Names a file only after a call of merged(), and then the result of the latest one. Before
    // the first call it would give doc0.docx, which is never written.
    QString lastPath() const { return m_dir.filePath(QStringLiteral("doc%1.docx").arg(m_count)); }

private slots:
    // The same template sentence is merged with each way of writing a field. The casts turn the
    // functions into the exact type of the column, which QTest compares with the type of each
    // cell.
    void plainFieldsInEveryForm_data()
    {
        QTest::addColumn<FieldMaker>("field");
        QTest::newRow("simple field") << FieldMaker(simpleField);
        QTest::newRow("complex field") << FieldMaker(complexField);
        QTest::newRow("complex field split over runs") << FieldMaker(splitField);
    }

    void plainFieldsInEveryForm()
    {
        QFETCH(FieldMaker, field);
        // The field is called `Name` and the merge passes `name`: names must match without regard
        // to case. The runs on both sides show that only the field is replaced.
        const DocxReader doc = merged(paragraph(run(QStringLiteral("Hello ")) + field(QStringLiteral("Name")) + run(QStringLiteral("!"))),
                                      [](MailMerge& merge) { merge.execute({QStringLiteral("name")}, {QStringLiteral("World")}); });
        QVERIFY2(doc.isValid(), qPrintable(doc.error()));
        QCOMPARE(doc.text(), QStringLiteral("Hello World!"));
        QVERIFY(doc.remainingFields().isEmpty());
        // The value keeps the format of the field's shown result.
        QVERIFY(doc.part(QStringLiteral("word/document.xml"))
                    .contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">World</w:t></w:r>"));
    }

    // The record decides the answer: a missing key is an unknown field, an invalid QVariant a
    // field without a value, and anything else is turned into text. `fieldsLeft` lists the merge
    // fields that must still be in the saved document.
    void sourceAnswers_data()
    {
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fieldsLeft");
        // GetValue returns false here, so the field keeps its shown result, the name in angle
        // quotes, and is still found as a field afterwards.
        QTest::newRow("unknown field stays") << QVariantHash{} << QStringLiteral("[\u00ABF\u00BB]") << QStringList{QStringLiteral("F")};
        QTest::newRow("no value removes the field") << QVariantHash{{QStringLiteral("F"), QVariant()}} << QStringLiteral("[]") << QStringList{};
        QTest::newRow("empty text removes the field") << QVariantHash{{QStringLiteral("F"), QString()}} << QStringLiteral("[]") << QStringList{};
        QTest::newRow("markup characters are text") << QVariantHash{{QStringLiteral("F"), QStringLiteral("a & <b> \"c\"")}}
                                                    << QStringLiteral("[a & <b> \"c\"]") << QStringList{};
        // A carriage return with a line feed counts as one break: the value has two breaks and the
        // text read back has two as well, not three. The reader gives a break as a newline and a
        // tab as a tab.
        QTest::newRow("line breaks and tabs") << QVariantHash{{QStringLiteral("F"), QStringLiteral("one\ntwo\r\nthree\tfour")}}
                                              << QStringLiteral("[one\ntwo\nthree\tfour]") << QStringList{};
        // The page break must arrive as a break in the document, which the reader gives back as a
        // form feed.
        QTest::newRow("page break") << QVariantHash{{QStringLiteral("F"), WordMerge::pageBreak()}} << QStringLiteral("[\f]") << QStringList{};
        QTest::newRow("numbers as text") << QVariantHash{{QStringLiteral("F"), 42}} << QStringLiteral("[42]") << QStringList{};
        // U+0001 is not allowed in XML 1.0, so letting it through would make the saved part
        // unreadable. The literal is in two pieces because `\x01b` would be read as the single
        // character 0x1b.
        QTest::newRow("control characters dropped") << QVariantHash{{QStringLiteral("F"), QStringLiteral("a\x01" "b")}}
                                                    << QStringLiteral("[ab]") << QStringList{};
    }

    void sourceAnswers()
    {
        QFETCH(QVariantHash, record);
        QFETCH(QString, text);
        QFETCH(QStringList, fieldsLeft);
        // A region inside one paragraph: the runs between the marks repeat.
        const QString body = paragraph(regionStart(QStringLiteral("R")) + run(QStringLiteral("[")) + splitField(QStringLiteral("F"))
                                       + run(QStringLiteral("]")) + regionEnd(QStringLiteral("R")));
        const DocxReader doc = merged(body, [&](MailMerge& merge) {
            // One record, so the brackets appear once. An empty hash is still a record: the region
            // is filled, but the source knows none of its fields.
            RecordSource source(QStringLiteral("R"), {record});
            merge.executeWithRegions(source);
        });
        // Checked first, as the reader's error says more about an unreadable file than a
        // difference in text would.
        QVERIFY2(doc.isValid(), qPrintable(doc.error()));
        QCOMPARE(doc.text(), text);
        QCOMPARE(doc.remainingFields(), fieldsLeft);
    }

    // The region begins in the first cell of a row and ends in its last, so the whole row is what
    // repeats. The template says `Materiel` and the source `materiel`: region names, too, must
    // match in any case.
    void tableRowRegionRepeatsRows()
    {
        const QString body = table({{textParagraph(QStringLiteral("Ref")), textParagraph(QStringLiteral("Qty"))},
                                    {paragraph(regionStart(QStringLiteral("Materiel")) + complexField(QStringLiteral("Ref"))),
                                     paragraph(splitField(QStringLiteral("Qty")) + regionEnd(QStringLiteral("Materiel")))}})
            + textParagraph(QStringLiteral("after"));
        const DocxReader doc = merged(body, [](MailMerge& merge) {
            RecordSource source(QStringLiteral("materiel"), {{{QStringLiteral("Ref"), QStringLiteral("A")}, {QStringLiteral("Qty"), 1}},
                                                             {{QStringLiteral("Ref"), QStringLiteral("B")}, {QStringLiteral("Qty"), 2}},
                                                             {{QStringLiteral("Ref"), QStringLiteral("C")}, {QStringLiteral("Qty"), 3}}});
            merge.executeWithRegions(source);
        });
        // The heading row lies outside the region and stays single: one heading and three records
        // make four rows.
        QCOMPARE(doc.tableRows(0), (QStringList{QStringLiteral("Ref | Qty"), QStringLiteral("A | 1"), QStringLiteral("B | 2"),
                                                QStringLiteral("C | 3")}));
        QCOMPARE(doc.paragraphs().last(), QStringLiteral("after"));
    }

    // With the marks in different rows, the rows from one to the other repeat as a block. Two
    // records give a1, b1, a2, b2 and not a1, a2, b1, b2, and the row after the region appears
    // once at the end.
    void rowRegionOverSeveralRows()
    {
        const QString body = table({{paragraph(regionStart(QStringLiteral("R")) + simpleField(QStringLiteral("A")))},
                                    {paragraph(simpleField(QStringLiteral("B")) + regionEnd(QStringLiteral("R")))},
                                    {textParagraph(QStringLiteral("total"))}});
        const DocxReader doc = merged(body, [](MailMerge& merge) {
            RecordSource source(QStringLiteral("R"), {{{QStringLiteral("A"), QStringLiteral("a1")}, {QStringLiteral("B"), QStringLiteral("b1")}},
                                                      {{QStringLiteral("A"), QStringLiteral("a2")}, {QStringLiteral("B"), QStringLiteral("b2")}}});
            merge.executeWithRegions(source);
        });
        QCOMPARE(doc.tableRows(0), (QStringList{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("a2"), QStringLiteral("b2"),
                                                QStringLiteral("total")}));
    }

    // Here the marks are in different paragraphs, so both paragraphs repeat together for each
    // record. Two records make four paragraphs between `before` and `after`; the reader joins
    // paragraphs with a slash between spaces.
    void paragraphRegionRepeatsParagraphs()
    {
        const QString body = textParagraph(QStringLiteral("before"))
            + paragraph(regionStart(QStringLiteral("Marque")) + run(QStringLiteral("Brand ")) + complexField(QStringLiteral("Name")))
            + paragraph(run(QStringLiteral("line ")) + simpleField(QStringLiteral("N")) + regionEnd(QStringLiteral("Marque")))
            + textParagraph(QStringLiteral("after"));
        const DocxReader doc = merged(body, [](MailMerge& merge) {
            RecordSource source(QStringLiteral("Marque"), {{{QStringLiteral("Name"), QStringLiteral("X")}, {QStringLiteral("N"), 1}},
                                                           {{QStringLiteral("Name"), QStringLiteral("Y")}, {QStringLiteral("N"), 2}}});
            merge.executeWithRegions(source);
        });
        QCOMPARE(doc.text(), QStringLiteral("before / Brand X / line 1 / Brand Y / line 2 / after"));
    }

    void regionWithoutRecordsIsRemoved()
    {
        // The same region appears once as a table row and once within a paragraph, as the two lose
        // different things when no record comes. The source does answer to the region's name,
        // which makes this another case than a region without a source.
        const QString body = textParagraph(QStringLiteral("before"))
            + table({{paragraph(regionStart(QStringLiteral("R")) + simpleField(QStringLiteral("A")) + regionEnd(QStringLiteral("R")))}})
            + paragraph(regionStart(QStringLiteral("R")) + run(QStringLiteral("text")) + regionEnd(QStringLiteral("R")))
            + textParagraph(QStringLiteral("after"));
        const DocxReader doc = merged(body, [](MailMerge& merge) {
            // Both regions share the source; it is exhausted by the first.
            RecordSource source(QStringLiteral("R"), {});
            merge.executeWithRegions(source);
        });
        // The table lost its only row, so it went too (a table without rows is not valid).
        QCOMPARE(doc.tableCount(), 0);
        // The region within one paragraph took its runs away and left the paragraph.
        QCOMPARE(doc.text(), QStringLiteral("before /  / after"));
    }

    // The outer region spans a paragraph, a table and another paragraph, and the inner region is
    // the table's row. `childForSecond` says whether the second outer record gets a source for the
    // inner region; the options decide what becomes of that region when it gets none.
    void nestedRegionsPerParentRecord_data()
    {
        QTest::addColumn<bool>("childForSecond");
        QTest::addColumn<CleanupOptions>("options");
        QTest::addColumn<QString>("text");
        // Each outer record gives its name, its inner rows and the paragraph of the page break.
        // The first has rows A and B and a form feed; the second has row C and an empty paragraph,
        // as its page break field has no value.
        const QString full = QStringLiteral("P1 / A / B / \f / P2 / C /  / end");
        QTest::newRow("every record has its child") << true << CleanupOptions(CleanupOption::None) << full;
        // The inner row goes from the second copy and takes its table along, so P2 is followed
        // directly by the empty paragraph.
        QTest::newRow("missing child, region removed") << false << CleanupOptions(CleanupOption::RemoveUnusedRegions)
                                                       << QStringLiteral("P1 / A / B / \f / P2 /  / end");
        // The inner region stays as it was in the template, marks and field included. The three
        // shown results stand in one paragraph and so have no separator between them.
        QTest::newRow("missing child, region kept") << false << CleanupOptions(CleanupOption::None)
                                                    << QStringLiteral("P1 / A / B / \f / P2 / \u00ABTableStart:Materiel\u00BB\u00ABRef\u00BB\u00ABTableEnd:Materiel\u00BB /  / end");
    }

    void nestedRegionsPerParentRecord()
    {
        QFETCH(bool, childForSecond);
        QFETCH(CleanupOptions, options);
        QFETCH(QString, text);
        const QString body = paragraph(regionStart(QStringLiteral("Tableau")) + complexField(QStringLiteral("Name")))
            + table({{paragraph(regionStart(QStringLiteral("Materiel")) + splitField(QStringLiteral("Ref")) + regionEnd(QStringLiteral("Materiel")))}})
            + paragraph(simpleField(QStringLiteral("PageBreak")) + regionEnd(QStringLiteral("Tableau")))
            + textParagraph(QStringLiteral("end"));
        // Collects the record index of each request for an inner source, to show when and how
        // often the merge asks.
        QList<int> askedFor;
        const DocxReader doc = merged(body, [&](MailMerge& merge) {
            merge.setCleanupOptions(options);
            // The return type is spelled out because the returns differ, a null pointer in one and
            // a RecordSource pointer in the others; without it the lambda would not compile.
            const auto children = [&](const QString& table, int record) -> std::unique_ptr<IMailMergeDataSource> {
                askedFor.append(record);
                // A null pointer means that there is no source for this region, which is not the
                // same as a source without records.
                if (table != QLatin1String("Materiel") || (record == 1 && !childForSecond))
                    return nullptr;
                if (record == 0)
                    return records(table, {{{QStringLiteral("Ref"), QStringLiteral("A")}}, {{QStringLiteral("Ref"), QStringLiteral("B")}}});
                return records(table, {{{QStringLiteral("Ref"), QStringLiteral("C")}}});
            };
            // The last record answers PageBreak with no value: no break after it.
            RecordSource source(QStringLiteral("Tableau"),
                                {{{QStringLiteral("Name"), QStringLiteral("P1")}, {QStringLiteral("PageBreak"), WordMerge::pageBreak()}},
                                 {{QStringLiteral("Name"), QStringLiteral("P2")}, {QStringLiteral("PageBreak"), QVariant()}}},
                                children);
            merge.executeWithRegions(source);
        });
        QVERIFY2(doc.isValid(), qPrintable(doc.error()));
        QCOMPARE(doc.text(), text);
        // One request per outer record, in order. The second is made even in the rows where it is
        // answered with a null pointer.
        QCOMPARE(askedFor, (QList<int>{0, 1}));
        // The condition reads as (child given or region kept) ? 2 : 1. Each outer record has its
        // own copy of the table, and the second copy is lost only when its child is missing and
        // unused regions are removed.
        QCOMPARE(doc.tableCount(), childForSecond || !options.testFlag(CleanupOption::RemoveUnusedRegions) ? 2 : 1);
    }

    void unusedTopLevelRegions_data()
    {
        QTest::addColumn<CleanupOptions>("options");
        QTest::addColumn<QString>("text");
        // B's marks share its paragraph: the runs go, the paragraph stays.
        QTest::newRow("removed") << CleanupOptions(CleanupOption::RemoveUnusedRegions) << QStringLiteral("a1 / ");
        // The test strips the region marks from the text before comparing, so only the shown
        // result of field B is expected here.
        QTest::newRow("kept") << CleanupOptions(CleanupOption::None) << QStringLiteral("a1 / \u00ABB\u00BB");
    }

    void unusedTopLevelRegions()
    {
        QFETCH(CleanupOptions, options);
        QFETCH(QString, text);
        // Regions and the fields in them share their names on purpose: the mark of region A must
        // not be taken for field A. The source answers to A only, which leaves B unused.
        const QString body = paragraph(regionStart(QStringLiteral("A")) + simpleField(QStringLiteral("A")) + regionEnd(QStringLiteral("A")))
            + paragraph(regionStart(QStringLiteral("B")) + simpleField(QStringLiteral("B")) + regionEnd(QStringLiteral("B")));
        const DocxReader doc = merged(body, [&](MailMerge& merge) {
            merge.setCleanupOptions(options);
            RecordSource source(QStringLiteral("A"), {{{QStringLiteral("A"), QStringLiteral("a1")}}});
            merge.executeWithRegions(source);
        });
        // The region marks of a kept region are fields too; the text shows their results.
        QCOMPARE(doc.text().remove(QRegularExpression(QStringLiteral("\u00ABTable(Start|End):B\u00BB"))), text);
    }

    // An empty text in a list stands for a row without text. The template has two such rows after
    // the merge, one empty from the start and one emptied by it; the option may remove only the
    // second.
    void emptyTableRows_data()
    {
        QTest::addColumn<CleanupOptions>("options");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("removed") << CleanupOptions(CleanupOption::RemoveEmptyTableRows)
                                 << QStringList{QStringLiteral("head"), QString(), QStringLiteral("x")};
        QTest::newRow("kept") << CleanupOptions(CleanupOption::None)
                              << QStringList{QStringLiteral("head"), QString(), QString(), QStringLiteral("x")};
    }

    void emptyTableRows()
    {
        QFETCH(CleanupOptions, options);
        QFETCH(QStringList, rows);
        // The second row is empty in the template: it held no field, so it always stays.
        const QString body = table({{textParagraph(QStringLiteral("head"))},
                                    {paragraph(QString())},
                                    {paragraph(simpleField(QStringLiteral("Empty")))},
                                    {paragraph(complexField(QStringLiteral("Full")))}});
        const DocxReader doc = merged(body, [&](MailMerge& merge) {
            merge.setCleanupOptions(options);
            // Names and values are paired by position. `Empty` gets no value, so its row is left
            // blank, while `Full` keeps its row. This also shows that the clean-up works for
            // execute, not just for merges with regions.
            merge.execute({QStringLiteral("Empty"), QStringLiteral("Full")}, {QVariant(), QStringLiteral("x")});
        });
        QCOMPARE(doc.tableRows(0), rows);
    }

    void plainMergeLeavesRegionsAndFillsHeaders()
    {
        // The same field stands outside the region, within it and in the header. A plain merge
        // must fill the first and the last and leave the one in the region, which belongs to a
        // merge with regions.
        const QString body = paragraph(simpleField(QStringLiteral("Title")))
            + paragraph(regionStart(QStringLiteral("R")) + simpleField(QStringLiteral("Title")) + regionEnd(QStringLiteral("R")));
        const DocxReader doc = merged(
            body, [](MailMerge& merge) { merge.execute({QStringLiteral("Title")}, {QStringLiteral("T")}); },
            paragraph(run(QStringLiteral("Page of ")) + splitField(QStringLiteral("Title"))));
        QCOMPARE(doc.paragraphs().first(), QStringLiteral("T"));
        // The marks are merge fields themselves, so an untouched region with one field leaves
        // three, in document order.
        QCOMPARE(doc.remainingFields(), (QStringList{QStringLiteral("TableStart:R"), QStringLiteral("Title"), QStringLiteral("TableEnd:R")}));
        QCOMPARE(doc.text(QStringLiteral("word/header1.xml")), QStringLiteral("Page of T"));
    }

    void manyRegionsWithFieldsBetweenThem()
    {
        // A template of 24 KB with 20,000 such paragraphs took minutes, as
        // every field was looked for in every region.
        constexpr int paragraphs = 20000;
        // Every paragraph has four merge fields: two marks, one field between them and one after
        // them. Only the last is filled, and a search through all regions for each field would
        // make the work grow with the square of the paragraphs.
        const QString one = paragraph(regionStart(QStringLiteral("R")) + run(QStringLiteral("[")) + simpleField(QStringLiteral("F"))
                                      + run(QStringLiteral("]")) + regionEnd(QStringLiteral("R")) + simpleField(QStringLiteral("F")));
        const DocxReader doc = merged(one.repeated(paragraphs),
                                      [](MailMerge& merge) { merge.execute({QStringLiteral("F")}, {QStringLiteral("out")}); });
        // The plain merge fills the fields between the regions and leaves those within them.
        const QStringList texts = doc.paragraphs();
        // The set below drops duplicates and with them the number of paragraphs, so the number is
        // checked on its own.
        QCOMPARE(texts.size(), paragraphs);
        // All paragraphs must be alike: the set then has exactly one text, with the field in the
        // region still shown by its name and the one after it filled with `out`.
        QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()), QSet<QString>{QStringLiteral("\u00ABTableStart:R\u00BB[\u00ABF\u00BB]\u00ABTableEnd:R\u00BBout")});
        // Two marks and one inner field remain in each paragraph, 60,000 in all.
        QCOMPARE(doc.remainingFields().size(), 3 * paragraphs);
    }

    void fieldsWithinOtherFields_data()
    {
        // A complex field is a run with `begin`, the instruction, `separate`, the shown result and
        // `end`. The pieces are kept apart here so that the rows can put one field inside another
        // or leave out its end.
        const QString begin = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>");
        const QString separate = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>");
        const QString end = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
        const QString instruction = QStringLiteral("<w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD A </w:instrText></w:r>");
        const QString shown = run(QStringLiteral("[A]"));
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // A field in the instruction of another: neither is a merge field of its own.
        QTest::newRow("field in a field") << paragraph(begin + instruction + begin + instruction + separate + shown + end + separate
                                                       + shown + end)
                                          << QStringLiteral("[A][A]");
        // Three levels, the innermost beginning after a first inner one has ended.
        QTest::newRow("fields in a field, one after the other")
            << paragraph(begin + instruction + begin + instruction + end + begin + instruction + end + separate + shown + end)
            << QStringLiteral("[A]");
        // The outer field is closed before the last one begins, so that one stands alone and is
        // filled. If the merge lost count of the open fields, it would be skipped as an inner one.
        QTest::newRow("a field after a field holding another") << paragraph(begin + instruction + begin + instruction + end + separate
                                                                          + shown + end + complexField(QStringLiteral("A")))
                                                               << QStringLiteral("[A]value");
        // 100,000 fields begun and never ended took seconds, each beginning
        // marking all the fields open before it. Nothing after them is a field of its own.
        QTest::newRow("fields that never end") << paragraph(begin.repeated(100000) + complexField(QStringLiteral("A")))
                                               << QStringLiteral("\u00ABA\u00BB");
    }

    void fieldsWithinOtherFields()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        // The merge has a value for A in every row, so `value` in the text marks a field taken as
        // standing alone, and a shown result one left as it was.
        const DocxReader doc = merged(body, [](MailMerge& merge) { merge.execute({QStringLiteral("A")}, {QStringLiteral("value")}); });
        QVERIFY2(doc.isValid(), qPrintable(doc.error()));
        QCOMPARE(doc.text(), text);
    }

    // One name with no value for it must be refused with a MergeError rather than merged in part.
    void executeNeedsOneValuePerName()
    {
        const QString path = m_dir.filePath(QStringLiteral("lists.docx"));
        QVERIFY(writeDocx(path, paragraph(simpleField(QStringLiteral("A")))));
        Document document(path);
        QVERIFY_THROWS_EXCEPTION(WordMerge::MergeError, document.mailMerge().execute({QStringLiteral("A")}, {}));
    }

    void endlessSourceIsStopped()
    {
        // MoveNext never returns false, so the merge can end only by a bound of its own. Without
        // one this test would not return.
        class Endless : public IMailMergeDataSource
        {
        public:
            QString get_TableName() const override { return QStringLiteral("R"); }
            bool MoveNext() override { return true; }
            bool GetValue(const QString&, QVariant&) override { return false; }
            std::unique_ptr<IMailMergeDataSource> GetChildDataSource(const QString&) override { return nullptr; }
        };
        const QString path = m_dir.filePath(QStringLiteral("endless.docx"));
        QVERIFY(writeDocx(path, paragraph(regionStart(QStringLiteral("R")) + run(QStringLiteral("x")) + regionEnd(QStringLiteral("R")))));
        Document document(path);
        Endless source;
        QVERIFY_THROWS_EXCEPTION(WordMerge::MergeError, document.mailMerge().executeWithRegions(source));
    }

    // Puts nested regions, a page break and two clean-up options into one document, to see whether
    // LibreOffice can convert the result. Without soffice on the search path the test fails; it is
    // not skipped.
    void libreOfficeOpensMergedDocument()
    {
        const QString body = textParagraph(QStringLiteral("Order"))
            + paragraph(regionStart(QStringLiteral("Tableau")) + complexField(QStringLiteral("Name")))
            + table({{textParagraph(QStringLiteral("Ref"))}, {paragraph(regionStart(QStringLiteral("Materiel")) + splitField(QStringLiteral("Ref"))
                                                                        + regionEnd(QStringLiteral("Materiel")))}})
            + paragraph(simpleField(QStringLiteral("PageBreak")) + regionEnd(QStringLiteral("Tableau")));
        const DocxReader doc = merged(body, [](MailMerge& merge) {
            merge.setCleanupOptions(CleanupOption::RemoveUnusedRegions | CleanupOption::RemoveEmptyTableRows);
            RecordSource source(QStringLiteral("Tableau"),
                                {{{QStringLiteral("Name"), QStringLiteral("P1")}, {QStringLiteral("PageBreak"), WordMerge::pageBreak()}},
                                 {{QStringLiteral("Name"), QStringLiteral("P2")}}},
                                [](const QString& table, int record) -> std::unique_ptr<IMailMergeDataSource> {
                                    // Only the first record has a source for the inner region. The
                                    // second goes without, so the removal of an unused region is
                                    // part of the document LibreOffice gets.
                                    if (record == 0)
                                        return records(table, {{{QStringLiteral("Ref"), QStringLiteral("R-1")}}});
                                    return nullptr;
                                });
            merge.executeWithRegions(source);
        });
        QVERIFY(doc.isValid());
        QString error;
        // lastPath() is the document just written by merged(), so no other merge may come in
        // between. The PDF goes into the same folder under the same base name.
        QVERIFY2(!convertWithLibreOffice(lastPath(), m_dir.path(), &error).isEmpty(), qPrintable(error));
    }
};

// Makes the main function with a QCoreApplication, so no display is needed. The moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWordMerge)
#include "tst_WordMerge.moc"
