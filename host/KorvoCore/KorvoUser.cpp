/*
 * Ties together the objects that live as long as the user: settings stores made on demand, the
 * managers made in the constructor and the adopted plug-ins. The current study is only referenced.
 */
#include "KorvoUser.h"

#include "KorvoContourAndCountry.h"
#include "KorvoSettings.h"
#include "KorvoStudy.h"
#include "UserReferenceManager.h"

#include <QDir>

KorvoUser::KorvoUser(const QString &settingsFolder, QObject *parent)
    : QObject(parent)
    , m_settingsFolder(settingsFolder)
    , m_referenceManager(new UserReferenceManager(this))
    , m_contourAndCountry(new KorvoContourAndCountry(this))
{
}

KorvoUser::~KorvoUser() = default;

KorvoSettings *KorvoUser::settings(int file)
{
    // A reference into the hash: a missing entry is inserted as null, and the assignment below
    // fills it in place, so later calls with the same number return the same store.
    KorvoSettings *&store = m_settings[file];
    if (!store) {
        const QString ini = m_settingsFolder.isEmpty()
            ? QString()
            : QDir(m_settingsFolder).filePath(QStringLiteral("settings-%1.ini").arg(file));
        store = new KorvoSettings(file, ini, this);
    }
    return store;
}

void KorvoUser::setStudy(KorvoStudy *study)
{
    m_study = study;
    // The link is set but not taken back from the study that was current before; passing null only
    // clears m_study.
    if (study)
        study->m_user = this;
}

void KorvoUser::addPlugin(QObject *plugin)
{
    if (!plugin || m_plugins.contains(plugin))
        return;
    plugin->setParent(this);
    m_plugins.append(plugin);
    connect(plugin, &QObject::destroyed, this, [this](QObject *gone) { m_plugins.removeAll(gone); });
}
