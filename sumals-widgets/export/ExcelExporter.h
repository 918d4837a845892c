#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// Report tables as an .xlsx workbook: one sheet per panel with PanelGroup (the panel scope),
// otherwise one sheet named after the study. Row 1 holds the headers of the chosen columns;
// below, one sheet row per exported row, group headers and group totals included, with the
// detailed option a top-level row with children replaced by its children, depth first.
//
// Cells keep their types: text stays text, integers and doubles are numbers, the doubles with
// the column's decimals (header role HeaderDecimalsRole, 2 when absent) as the number format
// "#0.00…" (0 decimals: the general format). A value the workbook cannot hold as it is (NaN,
// an infinity, a date, ...) is written as its text. Every column of the model is 30 wide and
// the file opens on the first sheet.
//
// Sheet names are made valid and unique, so that no table lands on another's sheet: the
// characters a sheet name cannot hold ([]:*?/\ and control characters, an apostrophe first or
// last) become "_", a name is cut to 31 characters, an empty name becomes the translation of
// "IDS_SANS_NOM", and a name already taken (compared without regard to case) gets " (2)",
// " (3)", ... within those 31 characters.
class ExcelExporter : public AbstractExporter
{
public:
    explicit ExcelExporter(Type type);

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;
};

} // namespace Exporter
