#pragma once

#include "sumalswidgets_export.h"

#include <QSortFilterProxyModel>

// Hides the spacer rows of a report model, at every level, so that an export never writes the
// blank lines the report table shows between groups.
//
// Reads SumalsRoles::RowTypeRole on column 0 of each source row; rows of every other type
// (group headers, items, group totals) and rows without a row type pass. Without a source
// model every row is rejected. Dynamic sort and filter are on, so rows whose type changes are
// hidden or shown again at once. Cells are the source's, column for column: the table exporters
// read a row's cells from the source row it maps to, so this proxy must never change them.
//
//   before                 after
//   Header A               Header A
//     item a1                item a1
//   Total A                Total A
//   (spacer)               Header B
//   Header B                 item b1
//     item b1
class SUMALSWIDGETS_EXPORT SumalsRemoveSpacerProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SumalsRemoveSpacerProxyModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
