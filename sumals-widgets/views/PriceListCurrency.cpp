/*
 * Checks the user and its reference manager before the call, then flattens the optional currency.
 */
#include "PriceListCurrency.h"

#include "KorvoUser.h"
#include "UserReferenceManager.h"

QString priceListCurrency(const KorvoUser *user)
{
    if (!user || !user->referenceManager())
        return QString();
    return user->referenceManager()->priceListCurrency().value_or(QString());
}
