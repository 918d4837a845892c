#pragma once

#include "ZipPackage.h"

#include <QXlsx/ReadLimits.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QXmlStreamReader;

namespace QXlsx {

class Workbook;
class Worksheet;

// Reads an .xlsx file into a Workbook: the package's relationships lead to the workbook part,
// its sheets in order and its shared strings and styles. Cells keep text (shared, inline and
// formula strings, with the format's "_xHHHH_" escapes undone), numbers, booleans and the
// number format and alignment of their style. Within ReadLimits only; XML with a document type
// declaration is refused, so no entity is ever expanded.
class WorkbookReader
{
public:
    explicit WorkbookReader(const ReadLimits &limits);

    bool read(const QString &fileName, Workbook *workbook);
    QString errorString() const { return m_error; }

private:
    struct Relationship
    {
        QString type;     // the relationship type URI
        QString target;   // the target part's name within the package
    };
    using Relationships = QHash<QString, Relationship>;

    bool readRelationships(const QString &sourcePart, Relationships *out);
    bool readSharedStrings(const QString &partName);
    bool readStyles(const QString &partName, Workbook *workbook);
    // A cell as read, before it is put in its sheet.
    struct ReadCell
    {
        int row;
        int column;
        QVariant value;
        int format;
    };

    bool readWorksheet(const QString &partName, Worksheet *sheet);
    bool readCell(QXmlStreamReader &xml, const QString &partName, int row, int column, std::vector<ReadCell> *cells);
    bool countCell();

    bool loadXml(const QString &partName);
    bool xmlFailed(QXmlStreamReader &xml, const QString &partName);
    bool fail(const QString &message);

    ReadLimits m_limits;
    ZipPackage m_package;
    QByteArray m_xml;             // the part being parsed
    QStringList m_sharedStrings;
    QList<int> m_styleFormats;    // cell style index -> Workbook format index
    qint64 m_cells = 0;
    QString m_error;
};

} // namespace QXlsx
