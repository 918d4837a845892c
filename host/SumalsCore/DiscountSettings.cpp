#include "DiscountSettings.h"

DiscountSettings::DiscountSettings(QObject *parent)
    : QObject(parent)
{
}

DiscountSettings::~DiscountSettings() = default;
