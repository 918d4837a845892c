#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Builds small .docx templates from WordprocessingML snippets (prefix "w"): what a test needs
// of a template, nothing more, so that each test shows the form of field or region it is about.
namespace DocxBuilder {

QString run(const QString& text);
QString paragraph(const QString& runs);
// A paragraph of plain text.
QString textParagraph(const QString& text);
// <w:fldSimple> showing «name».
QString simpleField(const QString& name);
// A complex field with its whole instruction in one run, showing «name» in bold.
QString complexField(const QString& name);
// A complex field whose instruction is cut into several runs, the name itself split in two.
QString splitField(const QString& name);
// The marks of a region: the start as a simple field, the end as a complex one.
QString regionStart(const QString& region);
QString regionEnd(const QString& region);
// A table; each row is a list of cell contents (paragraphs).
QString table(const QList<QStringList>& rows);

// The parts of a document with `body` (and, when given, a header part), in package order.
using Parts = QList<std::pair<QString, QByteArray>>;
Parts docxParts(const QString& body, const QString& header = {});
QByteArray zip(const Parts& parts);
QByteArray docx(const QString& body, const QString& header = {});
bool writeFile(const QString& path, const QByteArray& bytes);
bool writeDocx(const QString& path, const QString& body, const QString& header = {});

} // namespace DocxBuilder
