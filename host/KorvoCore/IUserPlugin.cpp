/*
 * Defines the interface's virtual destructor out of line.
 */
#include "IUserPlugin.h"

IUserPlugin::~IUserPlugin() = default;
