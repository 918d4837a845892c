#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// The KELD Brisol order lines: UTF-8 with a byte-order mark, one line per top-level row of each
// panel's table, fields separated by "|" and never quoted (the format has no quoting):
//
//   site|fabrication order|net price|contract|study|panel|"MOD_BSL"|panel quantity|reference|quantity
//
// The site is the study's Brisol reference without its "-"; the net price is in the default
// locale with four decimals; the quantity of the row is truncated to a whole number. A quantity
// that no int holds (not a number, infinite, out of range) fails the export, naming the panel
// and the reference, and nothing is written.
class KeldBrisolExporter : public AbstractExporter
{
public:
    KeldBrisolExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;
};

} // namespace Exporter
