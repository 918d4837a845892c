#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Hand-made .xlsx packages, for reading what no writer at hand produces: inline strings,
// cells without references, damaged and oversized parts.
namespace QXlsxTest {

using Parts = QList<QPair<QString, QByteArray>>;

// Zips the parts, in order, into fileName; with a password the entries are encrypted.
bool writePackage(const QString &fileName, const Parts &parts, const QByteArray &password = QByteArray());

// The parts of a one-sheet workbook (sheet "Data") whose <sheetData> holds sheetData; with
// sharedStrings, an <sst> part holding those <si> items.
Parts minimalWorkbook(const QByteArray &sheetData, const QByteArray &sharedStrings = QByteArray());

// Replaces the content of one part of a list made by minimalWorkbook.
void replacePart(Parts *parts, const QString &name, const QByteArray &content);

} // namespace QXlsxTest
