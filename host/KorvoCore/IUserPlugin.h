#pragma once

class KorvoUser;

// What a module's plug-in attached to the user offers the host: the user it belongs to.
class IUserPlugin
{
public:
    virtual ~IUserPlugin();

    // The user the plug-in is attached to, or null while it is attached to none.
    virtual KorvoUser *user() const = 0;
};
