#pragma once

#include <QString>

// A product added to a panel next to its devices (accessories, labour).
class AdditionalProductInfos
{
public:
    QString reference;
    QString designation;
    QString brand;
};
