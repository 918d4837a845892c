#pragma once

#include <QString>

// The function of a reference in a panel (what it protects or switches).
class ReferenceFunctionInfos
{
public:
    QString reference;
    QString designation;
    QString brand;
};
