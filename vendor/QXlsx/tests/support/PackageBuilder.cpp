/*
 * Builds small .xlsx packages from raw bytes, so tests decide exactly what each part holds.
 * minimalWorkbook() returns an ordered list of part names and contents, replacePart() can then
 * change an entry, and writePackage() zips the list. Nothing checks or escapes the contents on the
 * way, so broken XML reaches the file as given.
 */
#include "PackageBuilder.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace QXlsxTest {

bool writePackage(const QString &fileName, const Parts &parts, const QByteArray &password)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &[name, content] : parts) {
        QuaZipFile file(&zip);
        const bool opened = password.isEmpty()
            ? file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))
            : file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), password.constData(), 0);
        // A short write counts as a failure, like a failed open.
        if (!opened || file.write(content) != content.size())
            return false;
        // Closed before the next part, since a QuaZip archive has one entry open at a time.
        // Closing also finishes the compressed data, so the entry's error code is read only
        // afterwards.
        file.close();
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    // Writes the zip directory, without which the file is no readable package; its result is
    // therefore part of the answer.
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

Parts minimalWorkbook(const QByteArray &sheetData, const QByteArray &sharedStrings)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    Parts parts;
    // Types are given by extension only, so what a part is shows in the relationships and not
    // here.
    parts.append({QStringLiteral("[Content_Types].xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"});
    parts.append({QStringLiteral("_rels/.rels"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"" + relTypes + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                  "</Relationships>"});
    // The id rId1 is looked up in xl/_rels/workbook.xml.rels, where it means the worksheet. The
    // rId1 in _rels/.rels is a separate one, as ids count only within their own file.
    parts.append({QStringLiteral("xl/workbook.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + relTypes
                      + "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + relTypes + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // Tests for null, not for empty: an empty but non-null array still yields a shared string part
    // with no items. The same test guards the part itself below, and the two must agree, or the
    // relationship would point at nothing.
    if (!sharedStrings.isNull())
        rels += "<Relationship Id=\"rId2\" Type=\"" + relTypes + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    rels += "</Relationships>";
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    parts.append({QStringLiteral("xl/worksheets/sheet1.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData
                      + "</sheetData></worksheet>"});
    if (!sharedStrings.isNull())
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    return parts;
}

void replacePart(Parts *parts, const QString &name, const QByteArray &content)
{
    // The name must match exactly, case included; if no part has it, the list stays as it was and
    // nothing is reported.
    for (auto &part : *parts) {
        if (part.first == name)
            part.second = content;
    }
}

} // namespace QXlsxTest
