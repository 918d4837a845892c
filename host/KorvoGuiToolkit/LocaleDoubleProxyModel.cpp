/*
 * Formats doubles and floats on the way out of the source and parses typed text on the way back
 * in. data() and multiData() both pass each value through shown(), so the two give the same text,
 * and setData() reverses the step.
 */
#include "LocaleDoubleProxyModel.h"

#include <QLocale>

namespace {

bool isFloatingPoint(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool isTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

LocaleDoubleProxyModel::LocaleDoubleProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant LocaleDoubleProxyModel::data(const QModelIndex &index, int role) const
{
    return shown(index, role, QIdentityProxyModel::data(index, role));
}

void LocaleDoubleProxyModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    if (!sourceModel() || !index.isValid())
        return;
    sourceModel()->multiData(mapToSource(index), roleDataSpan);
    for (QModelRoleData &roleData : roleDataSpan)
        roleData.setData(shown(index, roleData.role(), roleData.data()));
}

QVariant LocaleDoubleProxyModel::shown(const QModelIndex &index, int role, const QVariant &value) const
{
    if (!isTextRole(role) || !isFloatingPoint(value))
        return value;

    QLocale locale = QLocale::system();
    if (role == Qt::EditRole)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value.toDouble(), 'f', decimals(index.column()));
}

bool LocaleDoubleProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The type is read through the base class because this class's data() already returns text,
    // which would never count as floating point.
    if (!isTextRole(role) || value.typeId() != QMetaType::QString
        || !isFloatingPoint(QIdentityProxyModel::data(index, role))) {
        return QIdentityProxyModel::setData(index, value, role);
    }

    // The text was made by data() above (or typed over it): read it in the same locale.
    bool ok = false;
    const double number = QLocale::system().toDouble(value.toString().trimmed(), &ok);
    if (!ok)
        return false;
    // Storing a double instead of the text keeps the cell's type, so that later reads still format
    // it and later edits are still parsed.
    return QIdentityProxyModel::setData(index, number, role);
}

void LocaleDoubleProxyModel::sort(int column, Qt::SortOrder order)
{
    if (sourceModel())
        sourceModel()->sort(column, order);
}

int LocaleDoubleProxyModel::decimals(int column) const
{
    const QVariant decimals = headerData(column, Qt::Horizontal, DecimalsRole);
    bool ok = false;
    const int value = decimals.toInt(&ok);
    // Zero is a valid count, so 12.6 shows as "13"; -1 or a text such as "many" falls back to the
    // default.
    return decimals.isValid() && ok && value >= 0 ? value : DefaultDecimals;
}
