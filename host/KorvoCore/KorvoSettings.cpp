/*
 * Stores settings values under text keys, in an ini file or in a hash, and keeps a register of
 * announced keys. Both kinds of key end in read() and write(), which alone choose between file and
 * memory. The register is shared by the whole process, while values belong to one store.
 */
#include "KorvoSettings.h"

#include <QSettings>

#include <list>

namespace {
// Node-based so that handed-out records never move.
std::list<KorvoSettings::KeyRegistration> &keyRegistrations()
{
    // Made on the first call, so a library may register keys during its own static initialisation,
    // whatever the order in which libraries load.
    static std::list<KorvoSettings::KeyRegistration> records;
    return records;
}
} // namespace

KorvoSettings::KorvoSettings(int file, const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_file(file)
{
    // Whether m_ini is set decides the storage for the store's whole life; it is not changed
    // afterwards.
    if (!iniPath.isEmpty())
        m_ini = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

KorvoSettings::~KorvoSettings() = default;

QVariant KorvoSettings::read(const QString &key, const QVariant &defaultValue) const
{
    if (m_ini)
        return m_ini->value(key, defaultValue);
    return m_values.value(key, defaultValue);
}

void KorvoSettings::write(const QString &key, const QVariant &value)
{
    if (m_ini) {
        m_ini->setValue(key, value);
        // Writes the change out at once, so that another store opened on the same file can read
        // it.
        m_ini->sync();
    } else {
        m_values.insert(key, value);
    }
}

QVariant KorvoSettings::valueForUnregisteredKey(const QString &key, const QVariant &defaultValue,
                                                const QString &description) const
{
    Q_UNUSED(description)
    return read(key, defaultValue);
}

void KorvoSettings::setValueForUnregisteredKey(const QString &key, const QVariant &value)
{
    write(key, value);
}

QVariant KorvoSettings::value(const KeyRegistration *registration, const QVariant &defaultValue) const
{
    // Only the key of the record is used. Its file is not compared with this store's, so the
    // caller must pick the right store.
    return registration ? read(registration->key, defaultValue) : defaultValue;
}

void KorvoSettings::setValue(const KeyRegistration *registration, const QVariant &value)
{
    if (registration)
        write(registration->key, value);
}

const KorvoSettings::KeyRegistration *KorvoSettings::registerKey(const QString &key,
                                                                 std::optional<KorvoStandardPaths::KorvoSettingsFile> file,
                                                                 const char *description)
{
    // The first record wins even when file or description differ, which keeps pointers already
    // handed out valid and unchanged.
    if (const KeyRegistration *existing = registeredKey(key))
        return existing;
    keyRegistrations().push_back({key, file, QString::fromUtf8(description)});
    return &keyRegistrations().back();
}

const KorvoSettings::KeyRegistration *KorvoSettings::registeredKey(const QString &key)
{
    for (const KeyRegistration &r : keyRegistrations()) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}
