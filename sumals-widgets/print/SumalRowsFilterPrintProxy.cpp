/*
 * Filters a report model down to the rows of one brand, with or without factory-assembled
 * products. Both criteria are read from the source row's column 0.
 */
#include "SumalRowsFilterPrintProxy.h"

#include "QtCompat.h"
#include "SumalsModuleConstants.h"
#include "SumalsRoles.h"

SumalRowsFilterPrintProxy::SumalRowsFilterPrintProxy()
    : SumalRowsFilterPrintProxy(nullptr)
{
}

SumalRowsFilterPrintProxy::SumalRowsFilterPrintProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QString SumalRowsFilterPrintProxy::brand() const
{
    return m_brand;
}

void SumalRowsFilterPrintProxy::setBrand(const QString &brand)
{
    // The member changes between the two calls so that the filter is applied again; rows may both
    // appear and disappear.
    QtCompat::beginFilterChange(this);
    m_brand = brand;
    QtCompat::endFilterChange(this, QtCompat::FilterDirection::Both);
}

void SumalRowsFilterPrintProxy::setIncludeFactoryReferences(bool include)
{
    QtCompat::beginFilterChange(this);
    m_includeFactoryReferences = include;
    QtCompat::endFilterChange(this, QtCompat::FilterDirection::Both);
}

bool SumalRowsFilterPrintProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_includeFactoryReferences
        && index.data(SumalsRoles::ReferenceRole).toString().startsWith(assembledProductReferencePrefix))
        return false;
    // The match is exact and case-sensitive. With no brand set, only rows whose brand is empty
    // pass.
    return index.data(SumalsRoles::BrandRole).toString() == m_brand;
}
