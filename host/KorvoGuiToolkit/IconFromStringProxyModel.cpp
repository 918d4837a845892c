#include "IconFromStringProxyModel.h"

#include <QFileInfo>

IconFromStringProxyModel::IconFromStringProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant IconFromStringProxyModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role != Qt::DecorationRole || value.typeId() != QMetaType::QString)
        return value;

    const QString name = value.toString();
    if (name.isEmpty())
        return QVariant();
    return iconFor(name);
}

void IconFromStringProxyModel::sort(int column, Qt::SortOrder order)
{
    if (sourceModel())
        sourceModel()->sort(column, order);
}

QIcon IconFromStringProxyModel::iconFor(const QString &name) const
{
    auto it = m_icons.constFind(name);
    if (it != m_icons.constEnd())
        return *it;

    const bool isPath = name.startsWith(QLatin1Char(':')) || QFileInfo(name).isAbsolute();
    const QIcon icon = isPath ? QIcon(name) : QIcon::fromTheme(name);
    m_icons.insert(name, icon);
    return icon;
}
