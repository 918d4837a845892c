#pragma once

#include <QObject>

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

private:
    uniqueIDType m_id;
};
