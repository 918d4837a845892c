/*
 * Checks each option before it indexes one of the two flag arrays, so an option outside the
 * enumeration reads as false and is ignored on writing.
 */
#include "SumalSettings.h"

namespace {

// An option added after CustomService must move this upper bound and OptionCount together.
bool isValid(SumalSettings::Option option)
{
    return option >= SumalSettings::Detailed && option <= SumalSettings::CustomService;
}

} // namespace

SumalSettings::SumalSettings(QObject *parent)
    : QObject(parent)
{
}

SumalSettings::~SumalSettings() = default;

bool SumalSettings::isOptionVisible(Option option) const
{
    return isValid(option) && m_visible[option];
}

void SumalSettings::setOptionVisible(Option option, bool visible)
{
    if (isValid(option))
        m_visible[option] = visible;
}

bool SumalSettings::defaultOptionValue(Option option) const
{
    return isValid(option) && m_default[option];
}

void SumalSettings::setDefaultOptionValue(Option option, bool value)
{
    if (isValid(option))
        m_default[option] = value;
}
