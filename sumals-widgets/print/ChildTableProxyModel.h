#pragma once

#include "sumalswidgets_export.h"

#include <QAbstractProxyModel>
#include <QPersistentModelIndex>

class QAbstractProxyModelPrivate;

// Shows the children of one row of a tree model as a flat table: the rows under the parent
// given to setSourceModel() become top-level rows, with the columns of the source's top level
// (the components of a factory-assembled product, say). No row has children.
//
//   source                      setSourceModel(model, index of "900100")
//   A9F74216                    component 1
//   900100                      component 2
//     component 1               component 3
//     component 2
//     component 3
//
// Reads and serves nothing of its own: data, flags and headers are the source's. The parent is
// kept as a persistent index; the proxy follows rows inserted, removed or moved under it and
// changes of their data, and has no rows once the parent row is gone. Without a source model
// it has neither rows nor columns.
class SUMALSWIDGETS_EXPORT ChildTableProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    ChildTableProxyModel();
    explicit ChildTableProxyModel(QObject *parent);
    ~ChildTableProxyModel() override;

    // Shows the children of parent (the source's top-level rows for an invalid parent).
    void setSourceModel(QAbstractItemModel *model, const QModelIndex &parent);
    // Shows the source's top-level rows.
    void setSourceModel(QAbstractItemModel *model) override;
    QModelIndex sourceParent() const { return m_sourceParent; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    // Horizontal sections are the source's top-level columns, so a row without children keeps
    // its header.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    ChildTableProxyModel(QAbstractProxyModelPrivate &dd, QObject *parent);

private:
    bool is_shown_parent(const QModelIndex &sourceParent) const;
    bool parent_lost() const;
    void connect_source(QAbstractItemModel *model);

    QPersistentModelIndex m_sourceParent;
    bool m_hasParent = false;
    QList<QMetaObject::Connection> m_connections;
};
