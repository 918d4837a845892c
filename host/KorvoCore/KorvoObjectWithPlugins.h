#pragma once

#include "KorvoObject.h"

#include <QList>

// A host object that carries plug-in objects of the host's modules. The plug-ins are its
// children: adding one re-parents it, and they die with the object.
class KorvoObjectWithPlugins : public KorvoObject
{
    Q_OBJECT
public:
    explicit KorvoObjectWithPlugins(QObject *parent = nullptr);
    ~KorvoObjectWithPlugins() override;

    void addPlugin(QObject *plugin);
    // The plug-ins in the order they were added (those since deleted left out).
    QList<QObject *> plugins() const;

private:
    QList<QObject *> m_plugins;
};
