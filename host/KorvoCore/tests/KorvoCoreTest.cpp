// The host core stand-in behaves as its callers expect: settings persist and stay apart per
// user, registered keys keep their record, deferred translations convert to text, host objects
// know the user they belong to.

#include "KorvoPanel.h"
#include "KorvoSettings.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "QStringWithArgsDeferedTranslation.h"

#include <QtTest>

// Runs each private slot as a separate test with its own users and folders; only the register of
// keys is shared between them, as it is static.
class KorvoCoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name without "_data" and runs that test once
    // per row, so both kinds of storage must pass the same checks.
    void settingsKeepValuesPerUserAndFile_data()
    {
        QTest::addColumn<bool>("onDisk");
        QTest::newRow("in memory") << false;
        QTest::newRow("in ini files") << true;
    }

    void settingsKeepValuesPerUserAndFile()
    {
        QFETCH(bool, onDisk);
        // Declared before the users so that the folders are removed only after the users and their
        // open ini files are gone.
        QTemporaryDir one, two;
        KorvoUser first(onDisk ? one.path() : QString());
        KorvoUser second(onDisk ? two.path() : QString());
        const QString key = QStringLiteral("SumalViewSortedSection_Material");

        // Nothing is stored yet, so the default -1 comes back; 3 is written next, a value that
        // cannot be mistaken for the default.
        QCOMPARE(first.settings(25)->valueForUnregisteredKey(key, -1, QStringLiteral("d")).toInt(), -1);
        first.settings(25)->setValueForUnregisteredKey(key, 3);
        QCOMPARE(first.settings(25)->valueForUnregisteredKey(key, -1, QStringLiteral("d")).toInt(), 3);
        // The same key in file 26 is still unset, which shows that the file number separates
        // values within one user.
        QCOMPARE(first.settings(26)->valueForUnregisteredKey(key, -1, QStringLiteral("d")).toInt(), -1);
        // The second user has its own memory or folder, so the 3 written by the first must not
        // appear here.
        QCOMPARE(second.settings(25)->valueForUnregisteredKey(key, -1, QStringLiteral("d")).toInt(), -1);
    }

    void iniSettingsOutliveTheUserObject()
    {
        QTemporaryDir folder;
        const QString key = QStringLiteral("SumalViewSortedOrder_Material");
        // The user is a temporary and is destroyed at the end of this statement, so the value can
        // survive only in the ini file.
        KorvoUser(folder.path()).settings(25)->setValueForUnregisteredKey(key, 1);
        KorvoUser again(folder.path());
        // The default 0 differs from the stored 1, so a lost value would fail the comparison.
        QCOMPARE(again.settings(25)->valueForUnregisteredKey(key, 0, QStringLiteral("d")).toInt(), 1);
    }

    void registeredKeyKeepsItsFirstRecord()
    {
        const auto *key = KorvoSettings::registerKey(QStringLiteral("tst.key"), KorvoStandardPaths::KorvoSettingsFile(25), "first");
        // File and description both differ from the first call, to show that neither replaces what
        // was recorded.
        const auto *again = KorvoSettings::registerKey(QStringLiteral("tst.key"), std::nullopt, "second");
        // Compares addresses: the very same record must come back, not an equal copy.
        QCOMPARE(again, key);
        QCOMPARE(key->description, QStringLiteral("first"));
        QCOMPARE(KorvoSettings::registeredKey(QStringLiteral("tst.key")), key);
        QCOMPARE(KorvoSettings::registeredKey(QStringLiteral("tst.other")), nullptr);

        KorvoUser user;
        // Registering a key stores no value, so the default is returned until setValue() is
        // called.
        QCOMPARE(user.settings(25)->value(key, false).toBool(), false);
        user.settings(25)->setValue(key, true);
        QCOMPARE(user.settings(25)->value(key, false).toBool(), true);
    }

    void deferredTranslationConvertsToText()
    {
        // No translator is installed, so the key itself serves as the translated text and its
        // markers are filled.
        const QStringWithArgsDeferedTranslation text(QStringLiteral("IDS_PANEL %1 of %2"), {QStringLiteral("2"), QStringLiteral("3")});
        const QVariant v = text.toVariant();
        // The variant must still hold the deferred type; had it been turned into text here, the
        // translation would no longer be deferred.
        QCOMPARE(v.metaType(), QMetaType::fromType<QStringWithArgsDeferedTranslation>());
        QVERIFY(v.canConvert<QString>());
        // Goes through the registered converter, while the next check uses the class's own
        // conversion operator.
        QCOMPARE(v.toString(), QStringLiteral("IDS_PANEL 2 of 3"));
        QCOMPARE(QString(text), QStringLiteral("IDS_PANEL 2 of 3"));
    }

    void standardPathsFindFolders()
    {
        QTemporaryDir root;
        KorvoUser user;
        KorvoStandardPaths *paths = user.standardPaths();
        // Location 3 has no folder yet, so even with create set there is nowhere to make "cache"
        // and the result is empty.
        QCOMPARE(paths->findFolderInLocation(QStringLiteral("cache"), 3, true), QString());
        paths->setUserFolder(3, root.path());
        QCOMPARE(paths->userFolder(3), root.path());
        // The base is known now, but the folder is missing and must not be made without create.
        QCOMPARE(paths->findFolderInLocation(QStringLiteral("cache"), 3, false), QString());
        QCOMPARE(paths->findFolderInLocation(QStringLiteral("cache"), 3, true), QDir(root.path()).filePath(QStringLiteral("cache")));
    }

    // Objects inside a study belong to the study's user, whether the study is a child object
    // of the user or only its current study.
    void objectsKnowTheirUser()
    {
        auto user = std::make_unique<KorvoUser>();
        // First case: the study is a child object of the user, and an object inside it finds the
        // user too.
        auto *child = new KorvoStudy(user.get());
        auto *inChild = new KorvoObject(child);
        QCOMPARE(child->user(), user.get());
        QCOMPARE(inChild->user(), user.get());

        // A plain QObject that owns the second study, so no chain of parents leads from that study
        // to a user.
        QObject documents;
        auto *apart = new KorvoStudy(&documents);
        auto *panel = new KorvoPanel;
        apart->addPanel(panel);
        auto *inPanel = new KorvoObject(panel);
        // The panel is already in the study, but neither has a user until the study is made
        // current.
        QCOMPARE(apart->user(), nullptr);
        QCOMPARE(inPanel->user(), nullptr);
        user->setStudy(apart);
        QCOMPARE(apart->user(), user.get());
        QCOMPARE(inPanel->user(), user.get());
        // Another study made current later leaves the first one with its user.
        user->setStudy(child);
        QCOMPARE(inPanel->user(), user.get());

        KorvoObject loose;
        QCOMPARE(loose.user(), nullptr);
        // Deletes the child study as well, while the other one lives on under documents; its
        // objects must then report no user instead of a stale pointer.
        user.reset();
        QCOMPARE(inPanel->user(), nullptr);
    }
};

// Starts a core application without a GUI, so the tests run where there is no display.
QTEST_GUILESS_MAIN(KorvoCoreTest)
#include "KorvoCoreTest.moc"
