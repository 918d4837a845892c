#pragma once

#include <QString>

// A product the user entered by hand, outside the price list.
class HorsCatalogueProductInfos
{
public:
    QString reference;
    QString designation;
    QString brand;
};
