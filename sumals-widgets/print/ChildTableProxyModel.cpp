/*
 * Maps row and column numbers one to one between a flat table and the children of a single source
 * row, so that only the parent has to be added or dropped. Source signals drive the proxy's own:
 * insertions, removals and data changes under the shown parent are passed on with unchanged row
 * numbers, while moves, layout and column changes become full resets. Each "about to" signal opens
 * a change that its counterpart closes, so both handlers of a pair must reach the same decision.
 * The persistent parent index together with m_hasParent tells a deleted parent from one that was
 * never given.
 */
#include "ChildTableProxyModel.h"

ChildTableProxyModel::ChildTableProxyModel()
    : ChildTableProxyModel(nullptr)
{
}

ChildTableProxyModel::ChildTableProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

ChildTableProxyModel::ChildTableProxyModel(QAbstractProxyModelPrivate &dd, QObject *parent)
    : QAbstractProxyModel(dd, parent)
{
}

ChildTableProxyModel::~ChildTableProxyModel() = default;

void ChildTableProxyModel::setSourceModel(QAbstractItemModel *model, const QModelIndex &parent)
{
    beginResetModel();
    // The old connections have to go first. Otherwise a former source would still drive this
    // proxy, and setting the same model twice would begin and end each insertion twice.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // The qualified call is needed: an unqualified one would reach the override below, which calls
    // back into this method without end.
    QAbstractProxyModel::setSourceModel(model);
    // An index of another model is treated like an invalid one, so the source's top-level rows are
    // shown.
    m_sourceParent = model && parent.model() == model ? QPersistentModelIndex(parent) : QPersistentModelIndex();
    m_hasParent = m_sourceParent.isValid();
    if (model)
        connect_source(model);
    // Comes last because views ask for rows and columns again at this point and must find the new
    // parent and m_hasParent in place.
    endResetModel();
}

void ChildTableProxyModel::setSourceModel(QAbstractItemModel *model)
{
    setSourceModel(model, QModelIndex());
}

bool ChildTableProxyModel::parent_lost() const
{
    // A persistent index turns invalid when its row is deleted, and an invalid index also stands
    // for the top level. Without m_hasParent the table would jump from the deleted row's children
    // to the top-level rows.
    return m_hasParent && !m_sourceParent.isValid();
}

bool ChildTableProxyModel::is_shown_parent(const QModelIndex &sourceParent) const
{
    // When the top level is shown both sides are invalid indexes, which compare equal, so
    // top-level changes match as well.
    return !parent_lost() && sourceParent == QModelIndex(m_sourceParent);
}

void ChildTableProxyModel::connect_source(QAbstractItemModel *model)
{
    // These changes reset the whole table even if they happen under another parent. A reset of the
    // source also invalidates the persistent parent, so a table of children stays empty afterwards
    // until setSourceModel() is called again.
    auto reset = [this] { beginResetModel(); };
    auto endReset = [this] { endResetModel(); };
    m_connections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, reset)
                  << connect(model, &QAbstractItemModel::modelReset, this, endReset)
                  << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, reset)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, reset)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, reset)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, endReset)
                  << connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, reset)
                  << connect(model, &QAbstractItemModel::columnsMoved, this, endReset)
                  << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, reset)
                  << connect(model, &QAbstractItemModel::rowsMoved, this, endReset);

    // Insertions under other parents are not announced, since they change no row here; the
    // persistent index follows by itself if the shown parent is shifted.
    m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                             [this](const QModelIndex &p, int first, int last) {
                                 if (is_shown_parent(p))
                                     beginInsertRows(QModelIndex(), first, last);
                             })
                  << connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &p) {
                         if (is_shown_parent(p))
                             endInsertRows();
                     });

    // The removal of the shown parent itself (or of one of its ancestors) empties the table.
    auto removesParent = std::make_shared<bool>(false);
    // The decision is made before the removal and kept in a flag shared by both handlers, because
    // by the time rowsRemoved arrives the persistent index is invalid and its ancestors can no
    // longer be walked.
    m_connections << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                             [this, removesParent](const QModelIndex &p, int first, int last) {
                                 if (is_shown_parent(p)) {
                                     beginRemoveRows(QModelIndex(), first, last);
                                     return;
                                 }
                                 // Climbs from the shown parent to the root. With the parent at
                                 // top-level row 2 and rows 1 to 3 removed from the root, the
                                 // first step matches. When the top level is shown the loop does
                                 // not run.
                                 for (QModelIndex a = m_sourceParent; a.isValid(); a = a.parent()) {
                                     if (a.parent() == p && a.row() >= first && a.row() <= last) {
                                         *removesParent = true;
                                         beginResetModel();
                                         return;
                                     }
                                 }
                             })
                  << connect(model, &QAbstractItemModel::rowsRemoved, this,
                             [this, removesParent](const QModelIndex &p) {
                                 if (*removesParent) {
                                     *removesParent = false;
                                     endResetModel();
                                 } else if (is_shown_parent(p)) {
                                     endRemoveRows();
                                 }
                             });

    // Both corners of a change share one parent, so testing the first is enough for both to map to
    // valid indexes.
    m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                                 if (is_shown_parent(topLeft.parent()))
                                     emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
                             })
                  << connect(model, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

QModelIndex ChildTableProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    // Row and column alone identify a cell, as the table has one level and one source parent, so
    // the index carries no internal data.
    return createIndex(row, column);
}

QModelIndex ChildTableProxyModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ChildTableProxyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel() || parent_lost())
        return 0;
    return sourceModel()->rowCount(m_sourceParent);
}

int ChildTableProxyModel::columnCount(const QModelIndex &) const
{
    // Counts the columns of the source's top level, not of the shown parent, to agree with the
    // sections served by headerData().
    return sourceModel() ? sourceModel()->columnCount() : 0;
}

QModelIndex ChildTableProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || parent_lost())
        return QModelIndex();
    return sourceModel()->index(proxyIndex.row(), proxyIndex.column(), m_sourceParent);
}

QModelIndex ChildTableProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || !is_shown_parent(sourceIndex.parent()))
        return QModelIndex();
    return createIndex(sourceIndex.row(), sourceIndex.column());
}

QVariant ChildTableProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return QVariant();
    // The base class finds the source section through a cell of row 0, which an empty table does
    // not have, so horizontal sections are asked from the source directly.
    if (orientation == Qt::Horizontal)
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}
