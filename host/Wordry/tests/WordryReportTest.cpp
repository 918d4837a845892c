/*
 * Builds small reports and checks them in two ways: through the text document that the report
 * exposes, and, for page breaks, through a PDF printed to a temporary folder. The PDF's pages are
 * counted by searching its raw bytes, so that count does not depend on the report's own. Each test
 * makes its own report, and no state passes between them.
 */
#include "WordryAutoTableElement.h"
#include "WordryReport.h"
#include "WordryTableElement.h"
#include "WordryTextElement.h"

#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The number of pages of a PDF file as its page objects count them.
int pdfPages(const QString &file)
{
    QFile pdf(file);
    // -1 can equal no real page count, so an unreadable file fails the comparison.
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    // The last class keeps out "/Type /Pages", the page tree node, which would otherwise add to
    // the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns each byte into one character, so binary data in the file cannot upset the
    // search.
    return int(QString::fromLatin1(pdf.readAll()).count(page));
}

} // namespace

class WordryReportTest : public QObject
{
    Q_OBJECT

private slots:
    void pageBreaksMakePages_data();
    void pageBreaksMakePages();
    void autoTableIsBuiltAtOnce();
    void elementsFollowOneAnother();
};

void WordryReportTest::pageBreaksMakePages_data()
{
    QTest::addColumn<bool>("breakBeforeTable");
    QTest::newRow("before a paragraph") << false;
    QTest::newRow("before a table") << true;
}

void WordryReportTest::pageBreaksMakePages()
{
    QFETCH(bool, breakBeforeTable);
    Wordry::Report report;
    report.addElement(Wordry::TextElement(QStringLiteral("first page")));
    report.addPageBreak();
    if (breakBeforeTable) {
        Wordry::TableElement table;
        table.cell(0, 0).addElement(Wordry::TextElement(QStringLiteral("second page")));
        report.addElement(table);
    } else {
        report.addElement(Wordry::TextElement(QStringLiteral("second page")));
    }
    QCOMPARE(report.pageCount(), 2);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    {
        // The writer's scope ends before the file is read, because the PDF is completed only when
        // the writer is destroyed.
        QPdfWriter pdf(file);
        QVERIFY(report.print(&pdf));
    }
    QCOMPARE(pdfPages(file), 2);
}

void WordryReportTest::autoTableIsBuiltAtOnce()
{
    Wordry::Report report;
    {
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
        model.setData(model.index(1, 1), QStringLiteral("b2"));
        Wordry::AutoTableElement table(&model);
        table.setVerticalHeaderVisible(false);
        report.addElement(table);
    }
    // The model is gone; the document holds what it showed.
    const QList<QTextFrame *> frames = report.document().rootFrame()->childFrames();
    QCOMPARE(frames.size(), 1);
    auto *table = qobject_cast<QTextTable *>(frames.first());
    QVERIFY(table);
    // One header row and the model's two rows make 3.
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->format().headerRowCount(), 1);
    QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("B"));
    // The header shifts the rows by one, so model cell (1, 1) is at table row 2. The column stays
    // 1 because the vertical header is hidden.
    QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().text(), QStringLiteral("b2"));
}

void WordryReportTest::elementsFollowOneAnother()
{
    Wordry::Report report;
    Wordry::TextElement text(QStringLiteral("one"));
    report.addElement(text);
    text.setText(QStringLiteral("two"));
    report.addElement(text, Qt::AlignRight);
    report.addElement(Wordry::TextElement(QStringLiteral("three")));

    // Each element has a paragraph of its own; changing an element after adding it changes
    // nothing in the document.
    QCOMPARE(report.document().toPlainText(), QStringLiteral("one\ntwo\nthree"));
    // Blocks count from 0, so this is the paragraph of "two". The mask drops any vertical
    // alignment bits before the comparison.
    QCOMPARE(report.document().findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

QTEST_MAIN(WordryReportTest)
#include "WordryReportTest.moc"
