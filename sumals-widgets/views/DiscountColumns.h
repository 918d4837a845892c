#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>

#include <optional>

class DiscountSettings;

// What the two discount models share: their four columns (family code, family label, default
// percent, current study's percent), titles, flags, alignments and how an edited percent is read.
namespace DiscountColumns {

enum Column : int { Code = 0, Label = 1, DefaultPercent = 2, CurrentPercent = 3, Count = 4 };

int columnCount(const QModelIndex &parent);
bool isPercentColumn(int column);
// The base flags, plus editable for the percent columns.
Qt::ItemFlags flags(Qt::ItemFlags base, const QModelIndex &index);
// The translated title of a section, in the model's translation context; empty for a section
// without one.
QString title(const char *context, int section);
// Cells: left and vertically centred for the label, centred otherwise (the latter as an int).
QVariant cellAlignment(int column);
// The settings a percent column edits: the default ones for column 2, the current study's for
// column 3, none for the others.
DiscountSettings *settingsOf(int column, DiscountSettings *defaultSettings, DiscountSettings *currentSettings);
// An alignment handed out as a Qt::Alignment or as an int.
Qt::Alignment alignmentOf(const QVariant &value);
// The percent of an edit: a number as it is, a text read in the system locale (0 when it is
// not a number). None for a value that cannot be stored (not finite, or of another type).
std::optional<double> editedPercent(const QVariant &value);

} // namespace DiscountColumns
