#pragma once

#include <QString>

// What the price list says of one reference: its designation and brand.
class ReferenceInfos
{
public:
    QString reference;
    QString designation;
    QString brand;
};
