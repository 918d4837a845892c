#pragma once

#include "KRearrangeColumnsProxyModel.h"
#include "sumalswidgets_export.h"

// Shows the printed columns of a report table (the source columns given to setSourceColumns,
// in that order) with the look of a printed table: every other row on a light band and a blue
// horizontal header text.
//
// Serves Qt::BackgroundRole: SumalPrintHelper::alternateRowColor() (#F7F7F8) on even rows,
// counted from 0, white on odd ones. Serves Qt::ForegroundRole of the horizontal header:
// SumalPrintHelper::blue() (#316A98). Every other role, and the vertical header, is the
// source's at the mapped column.
//
//   row  background        source columns a b c, setSourceColumns({2, 0})   header c a (blue)
//   0    #F7F7F8
//   1    white
//   2    #F7F7F8
class SUMALSWIDGETS_EXPORT SumalPrintProxy : public KRearrangeColumnsProxyModel
{
    Q_OBJECT
public:
    SumalPrintProxy();
    explicit SumalPrintProxy(QObject *parent);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
