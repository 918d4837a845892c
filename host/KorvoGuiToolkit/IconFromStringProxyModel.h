#pragma once

#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>

// Turns a text in Qt::DecorationRole into an icon: a resource path (":/name") or a
// file path gives the icon of that image, any other text the theme icon of that
// name. A decoration that is not a text, and every other role, header data and
// sort(), pass to the source unchanged. Icons are kept per text, so that a column
// of equal names loads its image once.
class IconFromStringProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit IconFromStringProxyModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Reads every role of the span in one call to the source, then turns the decoration
    // as data() does.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant shown(int role, const QVariant &value) const;
    QIcon iconFor(const QString &name) const;

    mutable QHash<QString, QIcon> m_icons;
};
