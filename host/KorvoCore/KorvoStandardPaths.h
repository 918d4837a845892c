#pragma once

#include <QHash>
#include <QString>

// The user's folders as the host remembers them: numbered user folders (3 is the last export
// folder) and look-ups of named folders inside them.
class KorvoStandardPaths
{
public:
    // Settings files of the host's settings store, by number.
    enum KorvoSettingsFile : int {
        ReportViewsSettingsFile = 25,
        StudyExportSettingsFile = 26,
    };

    // Numbered user folders.
    enum UserFolder : int {
        ExportFolder = 3,
        // The installation's data (the order-form templates' folder "Bon_commandes" lies in it).
        InstallationDataFolder = 5,
        // Where the host's cache generators keep their cache files.
        CacheFolder = 6,
    };

    KorvoStandardPaths();

    // The folder remembered under id, or an empty text when none is.
    QString userFolder(int id) const;
    void setUserFolder(int id, const QString &folder);

    // The path of the folder name inside user folder location. With create set, the folder is
    // made when missing. An empty text when location is unknown or the folder does not exist.
    QString findFolderInLocation(const QString &name, int location, bool create) const;

private:
    QHash<int, QString> m_folders;
};
