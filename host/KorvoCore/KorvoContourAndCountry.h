#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The user's market (contour and country), which carries market-wide plug-ins of the modules.
class KorvoContourAndCountry : public QObject
{
    Q_OBJECT
public:
    explicit KorvoContourAndCountry(QObject *parent = nullptr);
    ~KorvoContourAndCountry() override;

    // The plug-ins by module name. The plug-ins are children of this object.
    QHash<QString, QObject *> pluginsQObjects() const { return m_plugins; }
    void addPlugin(const QString &module, QObject *plugin);

private:
    QHash<QString, QObject *> m_plugins;
};
