#pragma once

#include "Icc.h"

// An installation-conditions code and whether the user locked it against automatic change.
struct IccWithLock
{
    Icc icc;
    bool locked = false;
};
