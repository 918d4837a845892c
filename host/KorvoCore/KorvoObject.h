#pragma once

#include <QObject>
#include <QPointer>

class KorvoUser;

// The host's object id.
using uniqueIDType = quint64;

// Base of the host's persistent objects (studies, panels, plug-ins). Each gets an id unique
// within the process.
class KorvoObject : public QObject
{
    Q_OBJECT
public:
    explicit KorvoObject(QObject *parent = nullptr);
    ~KorvoObject() override;

    uniqueIDType uniqueID() const { return m_id; }

    // The user whose context the object belongs to: the user whose current study it is or lies
    // in, else its nearest ancestor that is a user; null when it belongs to none. A study need
    // not be a child object of its user.
    KorvoUser *user() const;

private:
    friend class KorvoUser;

    uniqueIDType m_id;
    // Set on a study when a user makes it its current study.
    QPointer<KorvoUser> m_user;
};
