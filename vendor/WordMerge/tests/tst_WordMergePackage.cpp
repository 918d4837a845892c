// Loading and saving the package: what is refused and how it is told, and what is copied.
#include "DocxBuilder.h"
#include "DocxReader.h"
#include "RecordSource.h"

#include "Document.h"
#include "MailMerge.h"
#include "MergeError.h"
#include "Package.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DocxBuilder;
using WordMerge::Document;
using WordMerge::MergeError;

namespace {

// Works on its own copy, so the caller's list is unchanged. A part that exists gets the new data
// at its old place; an unknown name is added at the end.
Parts withPart(Parts parts, const QString& name, const QByteArray& data)
{
    for (auto& part : parts) {
        if (part.first == name) {
            part.second = data;
            return parts;
        }
    }
    parts.append({name, data});
    return parts;
}

// A name that is not in the list leaves the parts as they were.
Parts withoutPart(Parts parts, const QString& name)
{
    parts.removeIf([&](const auto& part) { return part.first == name; });
    return parts;
}

// Puts `body` into the document element without checking it, so that a test can pass XML that is
// malformed or nested too deep.
QByteArray documentXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
           "wordprocessingml/2006/main\"><w:body>" + body + "</w:body></w:document>";
}

// The error message of loading `path`, or an empty text when it loads.
QString loadError(const QString& path)
{
    try {
        // Loading happens in the constructor, so its exception is the whole result; the document
        // itself is dropped at once.
        Document document(path);
    } catch (const MergeError& error) {
        return error.message();
    }
    return {};
}

} // namespace

// The tests write packages from lists of named parts, load and save them with Document, and
// compare either the error message or the parts read back.
class TestWordMergePackage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // Each row is the whole content of a file and a piece of the message that loading it must
    // give. Most start from one good package and spoil a single thing, so that no other fault can
    // be the reason.
    void refusedTemplates_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const Parts good = docxParts(textParagraph(QStringLiteral("x")));
        const QByteArray goodZip = zip(good);

        QTest::newRow("not a zip") << QByteArray("plain text, no zip") << QStringLiteral("not a zip package");
        // A zip has its directory of entries at the end, so the first half alone has entries but
        // no directory to find them by.
        QTest::newRow("cut in half") << goodZip.left(goodZip.size() / 2) << QStringLiteral("not a zip package");
        QByteArray flipped = goodZip;
        // A byte inside the first entry's compressed data: its CRC no longer matches.
        flipped[60] = char(flipped.at(60) ^ 0x55);
        QTest::newRow("corrupt entry") << flipped << QStringLiteral("corrupt");
        // This row and the next give the same message for two causes: here nothing points to the
        // main part, there the pointer leads to a part that is not in the package.
        QTest::newRow("no package relationships") << zip(withoutPart(good, QStringLiteral("_rels/.rels")))
                                                  << QStringLiteral("not a Word document: no main document part");
        QTest::newRow("main part missing") << zip(withoutPart(good, QStringLiteral("word/document.xml")))
                                           << QStringLiteral("not a Word document: no main document part");
        QTest::newRow("malformed document part")
            << zip(withPart(good, QStringLiteral("word/document.xml"), documentXml("<w:p><w:r></w:p>")))
            << QStringLiteral("part word/document.xml: malformed XML at line 1");
        // The declaration itself is well-formed XML. It has to be refused for what it is, as
        // entities declared in it could be expanded to a great size.
        QTest::newRow("document type declaration")
            << zip(withPart(good, QStringLiteral("word/document.xml"),
                            "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]><w:document/>"))
            << QStringLiteral("part word/document.xml: document type declarations are not allowed");
        // A kilobyte of nested paragraphs overflowed the stack of the merge.
        QTest::newRow("elements nested too deep")
            << zip(withPart(good, QStringLiteral("word/document.xml"), documentXml(QByteArray("<w:p>").repeated(20000) + QByteArray("</w:p>").repeated(20000))))
            << QStringLiteral("part word/document.xml: elements nested deeper than 1000 levels");
        // As many extra entries as the limit allows, on top of the parts already there, take the
        // package over it.
        Parts many = good;
        for (int i = 0; i < WordMerge::Package::maxEntries; ++i)
            many.append({QStringLiteral("extra/%1.bin").arg(i), QByteArray("x")});
        QTest::newRow("too many entries") << zip(many) << QStringLiteral("more than 1000 entries");
        // Compresses to a few kilobytes, but would unpack beyond the bound of one entry.
        QTest::newRow("entry beyond the size bound")
            << zip(withPart(good, QStringLiteral("word/media/big.bin"), QByteArray(WordMerge::Package::maxEntryBytes + 1, '\0')))
            << QStringLiteral("entry word/media/big.bin is larger than 33554432 bytes");
    }

    void refusedTemplates()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        // The file is named after the row, `cut in half` giving cut-in-half.docx, so each row has
        // a file of its own.
        const QString path = m_dir.filePath(QStringLiteral("%1.docx").arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(writeFile(path, file));
        const QString message = loadError(path);
        // Whatever the reason, the message must first say what was tried and on which file.
        QVERIFY2(message.startsWith(QStringLiteral("load %1: ").arg(path)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    void missingTemplate()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.docx"));
        // Compared as a whole, as the path and the reason are both known here.
        QCOMPARE(loadError(path), QStringLiteral("load %1: no such file").arg(path));
    }

    void untouchedPartsAreCopied()
    {
        QByteArray binary(4096, '\0');
        // The bytes run through all 256 values, since 7 and 256 have no common factor. Any change
        // of text encoding or line ends on the way would show.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 7);
        // Odd but valid XML in a part the merge has no business with: it must come back as is.
        const QByteArray styles = "<?xml version='1.0'?>\r\n<w:styles xmlns:w=\"http://schemas.openxmlformats.org/"
                                  "wordprocessingml/2006/main\">  <w:style/>\n</w:styles>";
        // The header holds no field, so a merge has nothing to do in it. Only the main part has
        // one.
        Parts parts = docxParts(paragraph(simpleField(QStringLiteral("A"))), textParagraph(QStringLiteral("plain header")));
        parts.append({QStringLiteral("word/media/image1.png"), binary});
        parts.append({QStringLiteral("word/styles.xml"), styles});
        const QString in = m_dir.filePath(QStringLiteral("parts.docx"));
        const QString out = m_dir.filePath(QStringLiteral("parts-out.docx"));
        QVERIFY(writeFile(in, zip(parts)));

        Document document(in);
        document.mailMerge().execute({QStringLiteral("A")}, {QStringLiteral("value")});
        document.save(out);

        const DocxReader reader(out);
        QVERIFY(reader.isValid());
        QStringList names;
        for (const auto& [name, data] : parts) {
            names.append(name);
            // The main part is left out because the merge rewrites it; the others must match byte
            // for byte.
            if (name != QLatin1String("word/document.xml"))
                QVERIFY2(reader.part(name) == data, qPrintable(name));
        }
        // Compares the order as well as the names, so a part that was dropped, added or moved is
        // noticed.
        QCOMPARE(reader.partNames(), names);
        QCOMPARE(reader.text(), QStringLiteral("value"));
    }

    void partNamedByManyRelationshipsIsMergedOnce()
    {
        // A template of 10 KB whose relationships named one header 3,000 times was read into
        // 3,000 copies of it: over a minute and 15 GB for a header of 5,000 paragraphs. The main
        // part named once more was merged twice, the second time with the records used up,
        // and that second, empty copy was saved.
        QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        // The relationships differ in their ids but all lead to header1.xml. One more, of the
        // footer type, leads back to the main part.
        for (int i = 0; i < 3000; ++i)
            rels += "<Relationship Id=\"r" + QByteArray::number(i) + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>";
        rels += "<Relationship Id=\"main\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" Target=\"document.xml\"/></Relationships>";
        const QString body = paragraph(regionStart(QStringLiteral("R")) + simpleField(QStringLiteral("A")) + regionEnd(QStringLiteral("R")));
        const Parts parts = withPart(docxParts(body, paragraph(simpleField(QStringLiteral("A"))).repeated(50)),
                                     QStringLiteral("word/_rels/document.xml.rels"), rels);
        const QString in = m_dir.filePath(QStringLiteral("many-rels.docx"));
        const QString out = m_dir.filePath(QStringLiteral("many-rels-out.docx"));
        QVERIFY(writeFile(in, zip(parts)));
        Document document(in);
        // The source can be read through only once, so a second merge of the main part would find
        // no records. Expecting `a1a2` shows that the region was filled once.
        RecordSource source(QStringLiteral("R"), {{{QStringLiteral("A"), QStringLiteral("a1")}}, {{QStringLiteral("A"), QStringLiteral("a2")}}});
        document.mailMerge().executeWithRegions(source);
        // The header's fields lie outside any region, so they get their value from this plain
        // merge and not from the source.
        document.mailMerge().execute({QStringLiteral("A")}, {QStringLiteral("value")});
        document.save(out);
        const DocxReader reader(out);
        QCOMPARE(reader.text(), QStringLiteral("a1a2"));
        // The header has 50 paragraphs with one field each, and all must be filled in the copy
        // that was saved.
        QCOMPARE(reader.text(QStringLiteral("word/header1.xml")), QStringList(50, QStringLiteral("value")).join(QStringLiteral(" / ")));
        QVERIFY(reader.remainingFields().isEmpty());
    }

    void unmergedDocumentIsSavedAsItCame()
    {
        const Parts parts = docxParts(paragraph(run(QStringLiteral(" ")) + simpleField(QStringLiteral("A"))));
        const QString in = m_dir.filePath(QStringLiteral("same.docx"));
        const QString out = m_dir.filePath(QStringLiteral("same-out.docx"));
        QVERIFY(writeFile(in, zip(parts)));
        Document document(in);
        // No field is called `Other`, so the merge runs but changes nothing. Here the main part is
        // compared too, with its run of a single space, and must come back byte for byte.
        document.mailMerge().execute({QStringLiteral("Other")}, {QStringLiteral("x")});
        document.save(out);
        const DocxReader reader(out);
        for (const auto& [name, data] : parts)
            QVERIFY2(reader.part(name) == data, qPrintable(name));
    }

    void whiteSpaceRunsSurviveTheMerge()
    {
        const QString in = m_dir.filePath(QStringLiteral("space.docx"));
        const QString out = m_dir.filePath(QStringLiteral("space-out.docx"));
        // The space between the fields is a run of its own. An XML reader that drops text made
        // only of white space would turn the result into `ab`.
        QVERIFY(writeDocx(in, paragraph(simpleField(QStringLiteral("A")) + run(QStringLiteral(" ")) + simpleField(QStringLiteral("B")))));
        Document document(in);
        document.mailMerge().execute({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("a"), QStringLiteral("b")});
        document.save(out);
        QCOMPARE(DocxReader(out).text(), QStringLiteral("a b"));
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << m_dir.filePath(QStringLiteral("no/such/folder/out.docx")) << QString();
        QTest::newRow("not a docx name") << m_dir.filePath(QStringLiteral("out.pdf")) << QStringLiteral("only .docx files can be written");
    }

    void saveFailures()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        const QString in = m_dir.filePath(QStringLiteral("save.docx"));
        QVERIFY(writeDocx(in, textParagraph(QStringLiteral("x"))));
        Document document(in);
        // Stays empty when save does not throw, and the check for the prefix then fails.
        QString message;
        try {
            document.save(target);
        } catch (const MergeError& error) {
            message = error.message();
        }
        QVERIFY2(message.startsWith(QStringLiteral("save %1: ").arg(target)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // A save that fails must not leave anything under the target's name.
        QVERIFY(!QFile::exists(target));
    }

    void failedSaveKeepsTheOldFile()
    {
        const QString in = m_dir.filePath(QStringLiteral("keep.docx"));
        QVERIFY(writeDocx(in, textParagraph(QStringLiteral("x"))));
        // A folder by the name of the target: the replacement cannot be put in place.
        const QString target = m_dir.filePath(QStringLiteral("taken.docx"));
        // Makes the target a folder with something in it, which a file cannot replace.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        Document document(in);
        QVERIFY_THROWS_EXCEPTION(MergeError, document.save(target));
        // What stood under the target's name before the failed save must still be there.
        QVERIFY(QFileInfo(target + QStringLiteral("/inside")).isDir());
    }
};

// Defines a main function of its own, so this test has to be built as a separate program from any
// other with such a line.
QTEST_GUILESS_MAIN(TestWordMergePackage)
#include "tst_WordMergePackage.moc"
