#pragma once

#include "KorvoStandardPaths.h"
#include "KorvoStudy.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class KorvoContourAndCountry;
class KorvoSettings;
class UserReferenceManager;

// The user's context: the current study, the settings store, the standard paths, the price list,
// the module plug-ins and the export preferences.
//
// Settings: with a settings folder, each settings file is an ini file "settings-<file>.ini" in it;
// without one, settings live in memory. Either way they last as long as the user object, so two
// user objects never see each other's values unless they share a folder.
class KorvoUser : public QObject
{
    Q_OBJECT
public:
    explicit KorvoUser(const QString &settingsFolder = QString(), QObject *parent = nullptr);
    ~KorvoUser() override;

    // The store of one settings file (25 report views, 26 a study's export window), made on
    // first use and owned by the user.
    KorvoSettings *settings(int file);
    KorvoStandardPaths *standardPaths() { return &m_standardPaths; }
    UserReferenceManager *referenceManager() const { return m_referenceManager; }

    // The current study; the user does not own it. A study made current belongs to the user
    // (KorvoObject::user()) also when it is no child object of the user.
    KorvoStudy *study() const { return m_study; }
    void setStudy(KorvoStudy *study);

    // The module plug-ins attached to the user, in the order they were added. They become
    // children of the user.
    QList<QObject *> pluginsQObjects() const { return m_plugins; }
    void addPlugin(QObject *plugin);
    KorvoContourAndCountry *contourAndCountry() const { return m_contourAndCountry; }
    // Set while the host unloads the modules' plug-ins: they must not be looked up then.
    bool isUnloadingPlugins() const { return m_unloadingPlugins; }
    void setUnloadingPlugins(bool unloading) { m_unloadingPlugins = unloading; }

    // Export preferences: open each exported file; the host runs its end-to-end tests.
    bool openExportedFiles() const { return m_openExportedFiles; }
    void setOpenExportedFiles(bool open) { m_openExportedFiles = open; }
    bool isInE2EMode() const { return m_e2eMode; }
    void setInE2EMode(bool e2e) { m_e2eMode = e2e; }

private:
    QString m_settingsFolder;
    QHash<int, KorvoSettings *> m_settings;
    KorvoStandardPaths m_standardPaths;
    UserReferenceManager *m_referenceManager;
    KorvoContourAndCountry *m_contourAndCountry;
    QPointer<KorvoStudy> m_study;
    QList<QObject *> m_plugins;
    bool m_openExportedFiles = false;
    bool m_e2eMode = false;
    bool m_unloadingPlugins = false;
};
