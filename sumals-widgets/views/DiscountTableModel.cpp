/*
 * Presents a brand's discount families as table rows: code, label, default percent and current
 * percent. Only the sorted code list is stored here; percents are read from and written to the two
 * shared settings objects on demand, so a change made there directly shows at the next repaint.
 * populate() builds the list from the user's references, and setBrandFamilyDiscounts() replaces
 * the default values and rebuilds it. Missing plug-in, user or references leave the table empty.
 */
#include "DiscountTableModel.h"

#include "DiscountColumns.h"
#include "DiscountSettings.h"
#include "KorvoUser.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "SumalsRoles.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"

#include <QSet>

#include <algorithm>

namespace {
constexpr char Context[] = "DiscountTableModel";

// Null when any link of the chain from plug-in to user is missing; callers test the result.
UserReferenceManager *referenceManager(const SumalsUserPlugin *plugin)
{
    KorvoUser *user = plugin ? plugin->user() : nullptr;
    return user ? user->referenceManager() : nullptr;
}
} // namespace

DiscountTableModel::DiscountTableModel(const QString &brand, SumalsUserPlugin *userPlugin,
                                       DiscountSettings *defaultSettings, DiscountSettings *currentSettings,
                                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_brand(brand)
    , m_userPlugin(userPlugin)
    , m_defaultSettings(defaultSettings)
    , m_currentSettings(currentSettings)
{
    populate();
}

DiscountTableModel::~DiscountTableModel() = default;

int DiscountTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_familyCodes.size());
}

int DiscountTableModel::columnCount(const QModelIndex &parent) const
{
    return DiscountColumns::columnCount(parent);
}

QVariant DiscountTableModel::data(const QModelIndex &index, int role) const
{
    // Also refuses a row beyond the list, which makes the at() below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const QString &code = m_familyCodes.at(index.row());

    if (role == Qt::TextAlignmentRole)
        return DiscountColumns::cellAlignment(index.column());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();

    switch (index.column()) {
    case DiscountColumns::Code:
        return code;
    case DiscountColumns::Label:
        return QStringWithArgsDeferedTranslation(familyLabelKey(code), {}, Context).toVariant();
    default:
        break;
    }
    if (!DiscountColumns::isPercentColumn(index.column()))
        return QVariant();
    const DiscountSettings *settings =
        DiscountColumns::settingsOf(index.column(), m_defaultSettings, m_currentSettings);
    // A family without a stored discount shows 0, so a row needs no entry in the settings.
    return settings ? settings->brandFamilyDiscounts(m_brand).value(code, 0.0) : 0.0;
}

bool DiscountTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    DiscountSettings *settings = DiscountColumns::settingsOf(index.column(), m_defaultSettings, m_currentSettings);
    const std::optional<double> percent = DiscountColumns::editedPercent(value);
    // Refusing here leaves the stored value untouched, and the view shows it again after the edit.
    if (!settings || !percent)
        return false;

    settings->setBrandFamilyDiscount(m_brand, m_familyCodes.at(index.row()), *percent);
    // DiscountTabWidget listens to this signal to enable or disable its reset and save actions.
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant DiscountTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Columns 2 and 3 are labelled by the header's own widgets (from the title role).
        if (section == DiscountColumns::Code || section == DiscountColumns::Label)
            return DiscountColumns::title(Context, section);
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(section == DiscountColumns::Label ? Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom)
                                                                     : Qt::Alignment(Qt::AlignHCenter | Qt::AlignBottom));
    // The header view asks for its titles by this role, which answers for the percent columns as
    // well.
    case SumalsRoles::HeaderDiscountTitleRole:
        return DiscountColumns::title(Context, section);
    default:
        return QVariant();
    }
}

Qt::ItemFlags DiscountTableModel::flags(const QModelIndex &index) const
{
    return DiscountColumns::flags(QAbstractTableModel::flags(index), index);
}

void DiscountTableModel::populate()
{
    // The reset brackets the change of the code list, so views drop their old indexes before the
    // rows change.
    beginResetModel();
    QSet<QString> codes;
    const UserReferenceManager *references = referenceManager(m_userPlugin);
    if (references) {
        // The map runs from manufacturer key to brand, and several keys may share a brand. With F1
        // = X, F2 = X and F3 = Y, the tab of X collects the codes of F1 and F2; the set keeps a
        // code found under both only once.
        const QHash<QString, QString> brands = m_userPlugin->familyDiscountMap();
        for (auto it = brands.cbegin(); it != brands.cend(); ++it) {
            if (it.value() != m_brand)
                continue;
            for (const QString &code : references->discountFamilyCodesForFabricant(it.key())) {
                if (!code.isEmpty())
                    codes.insert(code);
            }
        }
    }
    // A set has no fixed order, so the list is sorted to give the rows the same order each time.
    m_familyCodes = QStringList(codes.cbegin(), codes.cend());
    // QString's operator< compares UTF-16 code units: upper case before lower case.
    std::sort(m_familyCodes.begin(), m_familyCodes.end());
    endResetModel();
}

void DiscountTableModel::setBrandFamilyDiscounts(const QHash<QString, double> &discounts)
{
    // The values are stored before the reset, so the views that reload on it already read the new
    // ones. Only the default settings change; the current study's stay as they are.
    if (m_defaultSettings)
        m_defaultSettings->setBrandFamilyDiscounts(m_brand, discounts);
    populate();
}

QString DiscountTableModel::familyLabelKey(const QString &code) const
{
    const UserReferenceManager *references = referenceManager(m_userPlugin);
    const QString family = references ? references->priceListFamily() : QString();
    // The upper-casing covers the whole key: family "abc", brand "Xy" and code "k1" give
    // IDS_DISCOUNTS_FAMILY_ABC_XY_K1. Codes that differ only in case therefore share a label,
    // though they have separate rows.
    return (QStringLiteral("IDS_DISCOUNTS_FAMILY_") + family + u'_' + m_brand + u'_' + code).toUpper();
}
