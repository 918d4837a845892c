#pragma once

#include "sumalswidgets_export.h"

#include <QSortFilterProxyModel>
#include <QString>

// Keeps the rows of one brand of a report table, with or without its factory-assembled
// products, for the brand's printed table.
//
// Reads SumalsRoles::BrandRole (296) and SumalsRoles::ReferenceRole (277) on column 0 of each
// source row. A row passes when its brand equals brand() (case-sensitive, whole text) and,
// unless factory references are included, its reference does not begin with "900". The test
// applies at every level: a child row shows only under a kept parent. Serves nothing of its own.
//
//   source (brand, reference)    brand "Merval", factory references excluded
//   Merval  A9F74216             Merval  A9F74216
//   Tarlon  LX1234
//   Merval  900100
//
// Defaults: the empty brand (only rows without brand text pass), factory references included.
class SUMALSWIDGETS_EXPORT SumalRowsFilterPrintProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    SumalRowsFilterPrintProxy();
    explicit SumalRowsFilterPrintProxy(QObject *parent);

    QString brand() const;
    // Each setter filters the rows again at once.
    void setBrand(const QString &brand);
    void setIncludeFactoryReferences(bool include);

    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_brand;
    bool m_includeFactoryReferences = true;
};
