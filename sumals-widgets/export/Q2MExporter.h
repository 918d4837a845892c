#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// The Q2M bill of the chosen panels: UTF-8 CSV with a byte-order mark, ";" between seven
// columns. Per panel with costing, a block grouped as "QDR<n>" (n its position from 1): the
// group lines, the panel line, one line per kept reference row and four cost lines; an empty
// line separates blocks. Numbers in the system locale without group separator, as short as
// exact ("2", "1,5").
//
// Product code and description are enclosed in double quotes, their quotes doubled, when they
// hold ";", a double quote or a line break.
class Q2MExporter : public AbstractExporter
{
public:
    Q2MExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;

    static QString csvEscape(const QString& field);
};

} // namespace Exporter
