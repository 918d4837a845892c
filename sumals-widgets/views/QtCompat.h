#pragma once

// What the library's proxies need of newer Qt releases, in a form that also builds with the
// Qt 6 release installed here.
//
// QtCompat::beginFilterChange(proxy) / endFilterChange(proxy, direction) bracket a change of a
// QSortFilterProxyModel's filter criteria: with Qt 6.9 and later they call the proxy's own
// beginFilterChange()/endFilterChange(Direction); before that, endFilterChange invalidates the
// rows' and/or columns' filter. Call them from inside the proxy's own member functions.

#include <QSortFilterProxyModel>
#include <QtGlobal>

namespace QtCompat {

enum class FilterDirection { Rows = 0x1, Columns = 0x2, Both = Rows | Columns };

namespace detail {
// Reaches the protected members of QSortFilterProxyModel; used only by the functions below.
struct FilterAccess : QSortFilterProxyModel
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    using QSortFilterProxyModel::beginFilterChange;
    using QSortFilterProxyModel::endFilterChange;
#else
    using QSortFilterProxyModel::invalidateColumnsFilter;
    using QSortFilterProxyModel::invalidateRowsFilter;
#endif
};
} // namespace detail

inline void beginFilterChange(QSortFilterProxyModel *proxy)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    (proxy->*(&detail::FilterAccess::beginFilterChange))();
#else
    Q_UNUSED(proxy)
#endif
}

inline void endFilterChange(QSortFilterProxyModel *proxy, FilterDirection direction = FilterDirection::Both)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    (proxy->*(&detail::FilterAccess::endFilterChange))(QSortFilterProxyModel::Direction(int(direction)));
#else
    if (int(direction) & int(FilterDirection::Rows))
        (proxy->*(&detail::FilterAccess::invalidateRowsFilter))();
    if (int(direction) & int(FilterDirection::Columns))
        (proxy->*(&detail::FilterAccess::invalidateColumnsFilter))();
#endif
}

} // namespace QtCompat
