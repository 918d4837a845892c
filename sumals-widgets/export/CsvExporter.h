#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// Report tables as CSV for spreadsheets: UTF-8 with a byte-order mark, ";" between cells,
// numbers in the system locale. Per model: with PanelGroup the panel's name and quantity, then
// the header line of the chosen columns, the rows, and an empty line.
//
// A cell or header holding ";", a blank or a line break, or beginning with a double quote, is
// enclosed in double quotes, its quotes doubled; any other cell, one with a quote after its
// start included, is written as it is. So every cell reads back as it was written.
class CsvExporter : public AbstractExporter
{
public:
    explicit CsvExporter(Type type);

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;

    static QString quoteCell(const QString& cell);
    static void appendQuoted(QString& line, QStringView cell);
};

} // namespace Exporter
