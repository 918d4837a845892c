#include "DiscountColumns.h"

#include "SumalsModuleConstants.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace DiscountColumns {

int columnCount(const QModelIndex &parent)
{
    return parent.isValid() ? 0 : Count;
}

bool isPercentColumn(int column)
{
    return column == DefaultPercent || column == CurrentPercent;
}

Qt::ItemFlags flags(Qt::ItemFlags base, const QModelIndex &index)
{
    return isPercentColumn(index.column()) ? base | Qt::ItemIsEditable : base;
}

QString title(const char *context, int section)
{
    const char *id = discountColumnTextIds.value(section, nullptr);
    return id ? QCoreApplication::translate(context, id) : QString();
}

QVariant cellAlignment(int column)
{
    if (column == Label)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return int(Qt::AlignHCenter | Qt::AlignVCenter);
}

DiscountSettings *settingsOf(int column, DiscountSettings *defaultSettings, DiscountSettings *currentSettings)
{
    switch (column) {
    case DefaultPercent:
        return defaultSettings;
    case CurrentPercent:
        return currentSettings;
    default:
        return nullptr;
    }
}

Qt::Alignment alignmentOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Qt::Alignment>())
        return value.value<Qt::Alignment>();
    return Qt::Alignment(value.toInt());
}

std::optional<double> editedPercent(const QVariant &value)
{
    double percent = 0.0;
    switch (value.typeId()) {
    case QMetaType::QString:
        // The editor's validator lets only numbers through; anything else is stored as 0.
        percent = QLocale::system().toDouble(value.toString().trimmed());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A number as the locale proxy hands it over: already read, so it is not read again
        // (its text in C notation would not read back in a locale with a decimal comma).
        percent = value.toDouble();
        break;
    default:
        return std::nullopt;
    }
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

} // namespace DiscountColumns
