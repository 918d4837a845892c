/*
 * Keeps no percent of its own: reads and writes go straight to the brand's value in the settings
 * object that DiscountColumns assigns to the column. Cell access first passes checkIndex(), then a
 * role test, then the choice of settings, so a bad index or role never reaches the settings. The
 * model listens to no signal of the settings, so a percent changed there directly shows once a
 * view reads the cell again.
 */
#include "GlobalDiscountTableModel.h"

#include "DiscountColumns.h"
#include "DiscountSettings.h"
#include "SumalsRoles.h"

namespace {
constexpr char Context[] = "GlobalDiscountTableModel";
}

// The plug-in parameter stays unnamed; it is there so that the parameter list matches that of
// DiscountTableModel.
GlobalDiscountTableModel::GlobalDiscountTableModel(const QString &brand, SumalsUserPlugin *,
                                                   DiscountSettings *defaultSettings,
                                                   DiscountSettings *currentSettings, QObject *parent)
    : QAbstractTableModel(parent)
    , m_brand(brand)
    , m_defaultSettings(defaultSettings)
    , m_currentSettings(currentSettings)
{
}

GlobalDiscountTableModel::~GlobalDiscountTableModel() = default;

int GlobalDiscountTableModel::rowCount(const QModelIndex &parent) const
{
    // The cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : 1;
}

int GlobalDiscountTableModel::columnCount(const QModelIndex &parent) const
{
    return DiscountColumns::columnCount(parent);
}

QVariant GlobalDiscountTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return DiscountColumns::cellAlignment(index.column());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    if (!DiscountColumns::isPercentColumn(index.column()))
        return QVariant();
    const DiscountSettings *settings =
        DiscountColumns::settingsOf(index.column(), m_defaultSettings, m_currentSettings);
    // A null settings object reads as 0.0, which looks the same as a stored discount of zero.
    return settings ? settings->brandGlobalDiscount(m_brand) : 0.0;
}

bool GlobalDiscountTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // Columns 0 and 1 get no test of their own here: their refusal rests on settingsOf() returning
    // null for them.
    DiscountSettings *settings = DiscountColumns::settingsOf(index.column(), m_defaultSettings, m_currentSettings);
    const std::optional<double> percent = DiscountColumns::editedPercent(value);
    if (!settings || !percent)
        return false;

    settings->setBrandGlobalDiscount(m_brand, *percent);
    // Sent after the write, so that a view reading the cell in response gets the new percent.
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant GlobalDiscountTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    // No display text: the family table's header above carries the titles.
    if (role == Qt::TextAlignmentRole)
        return DiscountColumns::cellAlignment(section);
    if (role == SumalsRoles::HeaderDiscountTitleRole)
        return DiscountColumns::title(Context, section);
    return QVariant();
}

Qt::ItemFlags GlobalDiscountTableModel::flags(const QModelIndex &index) const
{
    return DiscountColumns::flags(QAbstractTableModel::flags(index), index);
}
