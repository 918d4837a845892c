#pragma once

#include <QAbstractProxyModel>
#include <QList>

// Shows the rows of its source unchanged, with only the source columns given to
// setSourceColumns(), in that order; a source column may be listed more than once. Every
// role of a cell and of the horizontal header is the source's, read at the mapped column.
//
//   source columns  a b c d       setSourceColumns({2, 0})       proxy columns  c a
//
// Tree models are supported: each level shows the same columns. A listed column that the
// source does not have shows empty cells and an empty header. Without a source model, or
// before setSourceColumns(), the proxy has no column.
class KRearrangeColumnsProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit KRearrangeColumnsProxyModel(QObject *parent = nullptr);
    ~KRearrangeColumnsProxyModel() override;

    void setSourceColumns(const QList<int> &columns);
    QList<int> sourceColumns() const { return m_sourceColumns; }

    void setSourceModel(QAbstractItemModel *model) override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The proxy column of a source column (its first place in the list), or -1.
    int proxyColumnForSourceColumn(int sourceColumn) const;
    // The source column of a proxy column, or -1.
    int sourceColumnForProxyColumn(int proxyColumn) const;

private:
    // The source index of a proxy row's first listed column: the anchor of a proxy index.
    QModelIndex source_row_index(int row, const QModelIndex &proxyParent) const;
    void connect_source(QAbstractItemModel *model);

    QList<int> m_sourceColumns;
    QList<QMetaObject::Connection> m_connections;
};
