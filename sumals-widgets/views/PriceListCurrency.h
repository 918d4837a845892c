#pragma once

#include <QString>

class KorvoUser;

// The currency symbol of the user's price list, or an empty text when the user, the price
// list or its currency is missing. Shown beside amounts by the costing widgets.
QString priceListCurrency(const KorvoUser *user);
