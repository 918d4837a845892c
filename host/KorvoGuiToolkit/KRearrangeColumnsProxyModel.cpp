/*
 * Translates cells between a source model and a view of selected columns by changing only the
 * column number: row numbers and the tree's shape carry over, so no table of rows is stored.
 * index() and parent() build the proxy's indexes, mapToSource() and mapFromSource() convert them,
 * and all four look columns up in m_sourceColumns. connect_source() relays the source's signals:
 * row changes become the matching row signals, while column changes, like a new list or a new
 * source, become a full reset.
 */
#include "KRearrangeColumnsProxyModel.h"

#include <QPersistentModelIndex>

// A proxy index carries the internal pointer of the source index it shows. A proxy column whose
// source column does not exist borrows the pointer of the row's source column 0, so that its
// parent can still be found; it maps to no source index.

KRearrangeColumnsProxyModel::KRearrangeColumnsProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

KRearrangeColumnsProxyModel::~KRearrangeColumnsProxyModel() = default;

void KRearrangeColumnsProxyModel::setSourceColumns(const QList<int> &columns)
{
    // A reset, because each proxy column may now show another source column. It also invalidates
    // the persistent indexes that views and selections hold.
    beginResetModel();
    m_sourceColumns = columns;
    endResetModel();
}

int KRearrangeColumnsProxyModel::proxyColumnForSourceColumn(int sourceColumn) const
{
    // Finds the first match: with the list {1, 1} source column 1 gives 0, and an unlisted column
    // gives the -1 of indexOf().
    return int(m_sourceColumns.indexOf(sourceColumn));
}

int KRearrangeColumnsProxyModel::sourceColumnForProxyColumn(int proxyColumn) const
{
    if (proxyColumn < 0 || proxyColumn >= m_sourceColumns.size() || !sourceModel())
        return -1;
    const int column = m_sourceColumns.at(proxyColumn);
    // The list is stored as given, so each lookup tests the number against the source's current
    // top-level columns: with {0, 7} and four source columns, proxy column 1 gives -1.
    return column >= 0 && column < sourceModel()->columnCount() ? column : -1;
}

void KRearrangeColumnsProxyModel::setSourceModel(QAbstractItemModel *model)
{
    beginResetModel();
    // The old source is disconnected first, so that its later signals cannot start or end resets
    // and row changes here.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(model);
    if (model)
        connect_source(model);
    endResetModel();
}

void KRearrangeColumnsProxyModel::connect_source(QAbstractItemModel *model)
{
    // A source parent is shown at the proxy's column 0 of its row.
    auto proxyParent = [this](const QModelIndex &sourceParent) {
        if (!sourceParent.isValid())
            return QModelIndex();
        // The pointer must be the one index() stores for proxy column 0 of this row, because
        // QModelIndex compares it. The fallback to source column 0 matches the one made there.
        const QModelIndex anchor = sourceParent.siblingAtColumn(qMax(0, sourceColumnForProxyColumn(0)));
        return createIndex(sourceParent.row(), 0, anchor.internalPointer());
    };
    auto reset = [this] { beginResetModel(); };
    auto endReset = [this] { endResetModel(); };

    // The listed numbers stay as they are when source columns shift, so what they show changes:
    // with {1}, removing source column 0 brings up the former column 2. A reset covers that
    // without any mapping of ranges.
    m_connections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, reset)
                  << connect(model, &QAbstractItemModel::modelReset, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, reset)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, reset)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, reset)
                  << connect(model, &QAbstractItemModel::columnsMoved, this, endReset);

    // Rows have the same numbers on both sides, so ranges pass unchanged and only the parents are
    // translated. The begin call runs in the source's about-to signal, while the old rows still
    // exist, and the end call after the change.
    m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                             [this, proxyParent](const QModelIndex &p, int first, int last) {
                                 beginInsertRows(proxyParent(p), first, last);
                             })
                  << connect(model, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); })
                  << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                             [this, proxyParent](const QModelIndex &p, int first, int last) {
                                 beginRemoveRows(proxyParent(p), first, last);
                             })
                  << connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); })
                  << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                             [this, proxyParent](const QModelIndex &from, int first, int last, const QModelIndex &to, int row) {
                                 beginMoveRows(proxyParent(from), first, last, proxyParent(to), row);
                             })
                  << connect(model, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });

    m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
                             [this, proxyParent](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                                 const QList<int> &roles) {
                                 // A source column may be shown in several places or nowhere, so
                                 // the full width of the changed rows is reported instead of a
                                 // mapped range. Without columns there is no last column to name.
                                 const int columns = columnCount();
                                 if (columns == 0)
                                     return;
                                 const QModelIndex p = proxyParent(topLeft.parent());
                                 emit dataChanged(index(topLeft.row(), 0, p), index(bottomRight.row(), columns - 1, p), roles);
                             })
                  << connect(model, &QAbstractItemModel::headerDataChanged, this,
                             [this](Qt::Orientation orientation, int first, int last) {
                                 // Vertical sections are rows and keep their numbers. A horizontal
                                 // range has no contiguous counterpart here, so all sections are
                                 // reported.
                                 if (orientation == Qt::Vertical)
                                     emit headerDataChanged(orientation, first, last);
                                 else if (columnCount() > 0)
                                     emit headerDataChanged(orientation, 0, columnCount() - 1);
                             });

    // Persistent indexes follow their source rows through a layout change.
    auto sourceAnchors = std::make_shared<QList<QPersistentModelIndex>>();
    m_connections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this, sourceAnchors] {
        // Emitted before the list is read, so that persistent indexes which listeners create in
        // response are included.
        emit layoutAboutToBeChanged();
        sourceAnchors->clear();
        for (const QModelIndex &proxy : persistentIndexList()) {
            const int column = sourceColumnForProxyColumn(proxy.column());
            sourceAnchors->append(createSourceIndex(proxy.row(), column >= 0 ? column : 0, proxy.internalPointer()));
        }
    }) << connect(model, &QAbstractItemModel::layoutChanged, this, [this, sourceAnchors] {
        const QModelIndexList proxies = persistentIndexList();
        // Entries pair up by position with the list read before the change. Only the row and the
        // pointer come from the source; the proxy column is kept, which keeps two places of the
        // same source column apart. A source row that is gone leaves an invalid index.
        for (qsizetype i = 0; i < proxies.size() && i < sourceAnchors->size(); ++i) {
            const QModelIndex source = sourceAnchors->at(i);
            changePersistentIndex(proxies.at(i), source.isValid()
                                                     ? createIndex(source.row(), proxies.at(i).column(), source.internalPointer())
                                                     : QModelIndex());
        }
        sourceAnchors->clear();
        emit layoutChanged();
    });
}

// The result lies in source column 0, whichever columns are listed; index() moves on from there. A
// source model must be set, which index() checks before the call.
QModelIndex KRearrangeColumnsProxyModel::source_row_index(int row, const QModelIndex &proxyParent) const
{
    QModelIndex sourceParent;
    if (proxyParent.isValid()) {
        // The pointer in proxyParent belongs to its mapped source column, so the index is rebuilt
        // there and only then moved to column 0, where Qt models by convention keep the children
        // of a row.
        const int column = sourceColumnForProxyColumn(proxyParent.column());
        sourceParent = createSourceIndex(proxyParent.row(), column >= 0 ? column : 0, proxyParent.internalPointer())
                           .siblingAtColumn(0);
    }
    return sourceModel()->index(row, 0, sourceParent);
}

QModelIndex KRearrangeColumnsProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!sourceModel() || (parent.isValid() && parent.column() != 0) || row < 0 || column < 0
        || column >= columnCount(parent) || row >= rowCount(parent))
        return QModelIndex();
    const QModelIndex rowIndex = source_row_index(row, parent);
    const int sourceColumn = sourceColumnForProxyColumn(column);
    // With {2, 0}, proxy cell (1, 0) gets the pointer of source cell (1, 2).
    const QModelIndex source = sourceColumn >= 0 ? rowIndex.siblingAtColumn(sourceColumn) : rowIndex;
    return createIndex(row, column, source.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !sourceModel())
        return QModelIndex();
    const int column = sourceColumnForProxyColumn(child.column());
    const QModelIndex sourceParent = createSourceIndex(child.row(), column >= 0 ? column : 0, child.internalPointer()).parent();
    if (!sourceParent.isValid())
        return QModelIndex();
    const int firstColumn = sourceColumnForProxyColumn(0);
    // The result must equal what index() returns for the parent's row at column 0. With {2, 0}
    // that means the pointer of source column 2, although the source's own parent index usually
    // lies in column 0.
    const QModelIndex anchor = sourceParent.siblingAtColumn(firstColumn >= 0 ? firstColumn : 0);
    return createIndex(sourceParent.row(), 0, anchor.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::sibling(int row, int column, const QModelIndex &index) const
{
    return this->index(row, column, parent(index));
}

int KRearrangeColumnsProxyModel::rowCount(const QModelIndex &parent) const
{
    if (!sourceModel() || (parent.isValid() && parent.column() != 0))
        return 0;
    if (!parent.isValid())
        return sourceModel()->rowCount();
    const int column = sourceColumnForProxyColumn(0);
    const QModelIndex source = createSourceIndex(parent.row(), column >= 0 ? column : 0, parent.internalPointer());
    return sourceModel()->rowCount(source.siblingAtColumn(0));
}

int KRearrangeColumnsProxyModel::columnCount(const QModelIndex &parent) const
{
    if (!sourceModel() || (parent.isValid() && parent.column() != 0))
        return 0;
    // Counts list entries, including repeated ones and columns the source lacks: {0, 7} gives 2 at
    // every level.
    return int(m_sourceColumns.size());
}

bool KRearrangeColumnsProxyModel::hasChildren(const QModelIndex &parent) const
{
    // With an empty list the rows are still counted but have no cells, so three rows and no column
    // give false.
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

QModelIndex KRearrangeColumnsProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    const int column = sourceColumnForProxyColumn(proxyIndex.column());
    if (column < 0)
        return QModelIndex();
    return createSourceIndex(proxyIndex.row(), column, proxyIndex.internalPointer());
}

QModelIndex KRearrangeColumnsProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel())
        return QModelIndex();
    // Mapping back is not an exact reverse when a column is repeated: with {1, 1}, proxy column 1
    // maps to source column 1, which maps back to proxy column 0.
    const int column = proxyColumnForSourceColumn(sourceIndex.column());
    if (column < 0)
        return QModelIndex();
    return createIndex(sourceIndex.row(), column, sourceIndex.internalPointer());
}

QVariant KRearrangeColumnsProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return QVariant();
    if (orientation == Qt::Vertical)
        return sourceModel()->headerData(section, orientation, role);
    // Mapped by the column list, so that a table without rows keeps its header.
    const int column = sourceColumnForProxyColumn(section);
    return column >= 0 ? sourceModel()->headerData(column, orientation, role) : QVariant();
}
