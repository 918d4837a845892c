#pragma once

#include "KorvoStandardPaths.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

// One settings file of the host's settings store. Values live in memory, or in an ini file when
// the store was given one (KorvoUser does so when it has a settings folder); either way they
// persist for the life of the store. Keys come in two kinds: registered ones, announced at load
// with a file and a description, and unregistered ones, described at each read.
class KorvoSettings : public QObject
{
    Q_OBJECT
public:
    // A registered key. The record is owned by the host and lives until the process ends.
    struct KeyRegistration
    {
        QString key;
        std::optional<KorvoStandardPaths::KorvoSettingsFile> file;
        QString description;
    };

    // iniPath empty: values in memory only.
    explicit KorvoSettings(int file, const QString &iniPath = QString(), QObject *parent = nullptr);
    ~KorvoSettings() override;

    int file() const { return m_file; }

    QVariant valueForUnregisteredKey(const QString &key, const QVariant &defaultValue, const QString &description) const;
    void setValueForUnregisteredKey(const QString &key, const QVariant &value);

    QVariant value(const KeyRegistration *registration, const QVariant &defaultValue) const;
    void setValue(const KeyRegistration *registration, const QVariant &value);

    // Registration of a key, usually from a library's static initialisation. Registering a key
    // again returns the first record unchanged.
    static const KeyRegistration *registerKey(const QString &key,
                                              std::optional<KorvoStandardPaths::KorvoSettingsFile> file,
                                              const char *description);
    // The record of a registered key, or null.
    static const KeyRegistration *registeredKey(const QString &key);

private:
    QVariant read(const QString &key, const QVariant &defaultValue) const;
    void write(const QString &key, const QVariant &value);

    int m_file;
    std::unique_ptr<QSettings> m_ini;
    QHash<QString, QVariant> m_values;
};
