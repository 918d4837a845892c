/*
 * Passes a source model through unchanged, except that text under the decoration role is turned
 * into an icon. Both data() and multiData() go through shown(), so they give the same result, and
 * iconFor() keeps each icon it has made by name.
 */
#include "IconFromStringProxyModel.h"

#include <QFileInfo>

IconFromStringProxyModel::IconFromStringProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant IconFromStringProxyModel::data(const QModelIndex &index, int role) const
{
    return shown(role, QIdentityProxyModel::data(index, role));
}

void IconFromStringProxyModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (!sourceModel() || !index.isValid())
        return;
    // Lets the source fill all roles in one call; only the decoration entry is then converted in
    // place.
    sourceModel()->multiData(mapToSource(index), roleDataSpan);
    for (QModelRoleData &roleData : roleDataSpan) {
        if (roleData.role() == Qt::DecorationRole)
            roleData.setData(shown(Qt::DecorationRole, roleData.data()));
    }
}

QVariant IconFromStringProxyModel::shown(int role, const QVariant &value) const
{
    // Decorations that are already icons, pixmaps or colours are left as they are.
    if (role != Qt::DecorationRole || value.typeId() != QMetaType::QString)
        return value;

    const QString name = value.toString();
    if (name.isEmpty())
        return QVariant();
    return iconFor(name);
}

void IconFromStringProxyModel::sort(int column, Qt::SortOrder order)
{
    // The proxy keeps the source's row order, so sorting has to happen in the source, where other
    // views of it see the change too.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

QIcon IconFromStringProxyModel::iconFor(const QString &name) const
{
    auto it = m_icons.constFind(name);
    if (it != m_icons.constEnd())
        return *it;

    // A leading colon marks a Qt resource, so ":/a.png" is loaded as a file, while "edit-copy" is
    // looked up in the icon theme.
    const bool isPath = name.startsWith(QLatin1Char(':')) || QFileInfo(name).isAbsolute();
    const QIcon icon = isPath ? QIcon(name) : QIcon::fromTheme(name);
    // An icon that could not be found is kept as well, so its name is not looked up again at each
    // repaint.
    m_icons.insert(name, icon);
    return icon;
}
