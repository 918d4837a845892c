/*
 * Holds discount values together with the user they refer to, and makes them copyable although
 * QObject itself is not.
 */
#include "DiscountSettings.h"

#include "KorvoUser.h"
#include "UserReferenceManager.h"

DiscountSettings::DiscountSettings(QObject *parent)
    : QObject(parent)
{
}

DiscountSettings::DiscountSettings(const DiscountSettings &other, QObject *parent)
    : QObject(parent)
{
    *this = other;
}

// Copies the data members only; parent and connections stay as they are. A member added to the
// class must be added here too, as the copying constructor relies on this operator.
DiscountSettings &DiscountSettings::operator=(const DiscountSettings &other)
{
    if (this == &other)
        return *this;
    m_type = other.m_type;
    m_global = other.m_global;
    m_families = other.m_families;
    m_user = other.m_user;
    m_brandTypes = other.m_brandTypes;
    m_brandGlobal = other.m_brandGlobal;
    m_brandFamilies = other.m_brandFamilies;
    return *this;
}

DiscountSettings::~DiscountSettings() = default;

KorvoUser *DiscountSettings::user() const
{
    return m_user;
}

void DiscountSettings::setUser(KorvoUser *user)
{
    m_user = user;
}

bool DiscountSettings::isDiscountFamilyAllowed() const
{
    // The order guards the pointers: without a user or a reference manager the answer is false.
    return m_user && m_user->referenceManager() && m_user->referenceManager()->hasValidPriceList();
}
