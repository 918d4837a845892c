// What the library leaves registered with the host once it is loaded.

#include "SumalsModuleConstants.h"

#include "AdditionalProductInfos.h"
#include "CostingMaterial.h"
#include "CostingNaxo.h"
#include "CostingTransport.h"
#include "DiscountSettings.h"
#include "HorsCatalogueProductInfos.h"
#include "IccWithLock.h"
#include "KorvoObject.h"
#include "KorvoObjectRegistry.h"
#include "KorvoPanel.h"
#include "KorvoPanelHorsEnveloppe.h"
#include "KorvoSettings.h"
#include "KorvoStudy.h"
#include "ProductSegmentation.h"
#include "ReferenceFunctionInfos.h"
#include "ReferenceInfos.h"
#include "ReferenceRow.h"
#include "StudyReferenceManager.h"
#include "SumalsPanelPlugin.h"
#include "SumalsStudyPlugin.h"
#include "UserNotification.h"
#include "UserNotificationManager.h"

#include <QtTest>

#include <functional>
#include <type_traits>

namespace {

// One line of the expectation table. The class itself is hidden inside createAndCheck, so classes
// of unrelated types can share one list and one test function.
struct RegisteredClass
{
    const char *name;
    // Id of the pointer type T *, not of T; the registry's factories are looked up by it.
    int pointerTypeId;
    unsigned short version;
    // Creates the object through the registry, checks it is of the class and deletes it.
    std::function<bool()> createAndCheck;
};

template<typename T>
RegisteredClass entry(const char *name, unsigned short version)
{
    // Asking for the id registers the pointer metatype with Qt if nothing did so before. A valid
    // id therefore says nothing about a factory, which factoryAndVersion checks separately.
    const int id = QMetaType::fromType<T *>().id();
    return {name, id, version, [id, name] {
                auto *object = static_cast<T *>(KorvoObjectNS::korvoCreateObject(id));
                if (!object)
                    return false;
                bool right = true;
                // className() gives the dynamic class, so a factory that makes a base or sibling
                // class fails here, which the static_cast above would not notice. The parent has
                // to be null because the object is deleted below as the caller's own. For a class
                // not derived from QObject, being created is enough.
                if constexpr (std::is_base_of_v<QObject, T>)
                    right = qstrcmp(object->metaObject()->className(), name) == 0 && object->parent() == nullptr;
                delete object;
                return right;
            }};
}

// In the order of first registration.
const QList<RegisteredClass> &registeredClasses()
{
    // Built once, at first use. The order is part of the expectation:
    // factoriesInOrderOfFirstRegistration compares it position by position, so a new class belongs
    // where its registration first runs.
    static const QList<RegisteredClass> classes = {
        entry<KorvoObject>("KorvoObject", 0),
        entry<IccWithLock>("IccWithLock", 0),
        entry<KorvoPanel>("KorvoPanel", 8),
        entry<KorvoPanelHorsEnveloppe>("KorvoPanelHorsEnveloppe", 0),
        entry<StudyReferenceManager>("StudyReferenceManager", 1),
        entry<KorvoStudy>("KorvoStudy", 3),
        entry<ReferenceInfos>("ReferenceInfos", 0),
        entry<ReferenceFunctionInfos>("ReferenceFunctionInfos", 0),
        entry<HorsCatalogueProductInfos>("HorsCatalogueProductInfos", 0),
        entry<AdditionalProductInfos>("AdditionalProductInfos", 1),
        entry<ReferenceRow>("ReferenceRow", 0),
        entry<UserNotification>("UserNotification", 1),
        entry<UserNotificationManager>("UserNotificationManager", 0),
        entry<SumalsStudyPlugin>("SumalsStudyPlugin", 2),
        entry<SumalsPanelPlugin>("SumalsPanelPlugin", 4),
        entry<DiscountSettings>("DiscountSettings", 1),
        entry<CostingMaterial>("CostingMaterial", 0),
        entry<CostingNaxo>("CostingNaxo", 0),
        entry<ProductSegmentation>("ProductSegmentation", 0),
        entry<CostingTransport>("CostingTransport", 0),
    };
    return classes;
}

} // namespace

class SumalsRegistrationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factoryAndVersion_data()
    {
        QTest::addColumn<int>("index");
        // Rows carry the position in the table, and the test function fetches the entry again by
        // it.
        for (int i = 0; i < registeredClasses().size(); ++i)
            QTest::newRow(registeredClasses().at(i).name) << i;
    }

    void factoryAndVersion()
    {
        QFETCH(int, index);
        const RegisteredClass &c = registeredClasses().at(index);
        QVERIFY(KorvoObjectNS::korvoHasFactory(c.pointerTypeId));
        QVERIFY(c.createAndCheck());
        // The optional keeps version 0 apart from no version at all: for KorvoObject an empty
        // optional would not equal an optional holding 0.
        QCOMPARE(KorvoObjectNS::korvoObjectVersion(c.name), std::optional<unsigned short>(c.version));
    }

    void factoriesInOrderOfFirstRegistration()
    {
        QList<int> expected;
        for (const RegisteredClass &c : registeredClasses())
            expected.append(c.pointerTypeId);
        // Whole lists are compared, so a factory that the table lacks fails just as one that the
        // registry lacks.
        QCOMPARE(KorvoObjectNS::korvoRegisteredFactoryIds(), expected);
    }

    void metatypesKnownByName_data()
    {
        QTest::addColumn<QByteArray>("name");
        const QList<QByteArray> withPointers = {
            "KorvoPanel::SynoptiqueVisibility", "KorvoPanel::SynoptiqueFilter",
            "QFlags<KorvoPanel::PanelType>", "KorvoPanel::PanelType", "KorvoPanel::PanelState",
            "KorvoStudy::StudyState", "UserNotification::NotificationLevel",
            "QStringWithArgsDeferedTranslation",
        };
        // Each name is looked up in three spellings, for example "KorvoPanel::PanelType",
        // "KorvoPanel::PanelType*" and "const KorvoPanel::PanelType*", which makes 24 rows for the
        // eight names.
        for (const QByteArray &n : withPointers) {
            QTest::newRow(n.constData()) << n;
            QTest::newRow((n + "*").constData()) << n + "*";
            QTest::newRow(("const " + n + "*").constData()) << "const " + n + "*";
        }
        // The loop variable turns each literal into a QByteArray, so that n + "*" concatenates.
        // These four names are looked up in the two pointer spellings alone, not by the plain
        // name.
        for (const QByteArray n : {"qulonglong", "ViewSettingsColumn", "ViewSettingsGroupBy", "ViewSettingsSumal"}) {
            QTest::newRow((n + "*").constData()) << n + "*";
            QTest::newRow(("const " + n + "*").constData()) << "const " + n + "*";
        }
    }

    // A metatype is known by name only once something registered it.
    void metatypesKnownByName()
    {
        QFETCH(QByteArray, name);
        QVERIFY2(QMetaType::fromName(name).isValid(), name.constData());
    }

    void settingsKey()
    {
        const KorvoSettings::KeyRegistration *key =
            KorvoSettings::registeredKey(QStringLiteral("printDecomposeFactoryReferencesVisible"));
        // Has to come before the fields are read below, as an unknown key gives a null pointer.
        QVERIFY(key);
        // Compares addresses: the lookup by name must give the very registration that the constant
        // points to, not an equal copy.
        QCOMPARE(key, printDecomposeFactoryReferencesVisibleKey);
        QCOMPARE(key->file, std::optional<KorvoStandardPaths::KorvoSettingsFile>(KorvoStandardPaths::KorvoSettingsFile(25)));
        QCOMPARE(key->description, QStringLiteral("Is decompose factory references setting is visible in settings view"));
    }

    void discountColumnTexts()
    {
        QCOMPARE(discountColumnTextIds.size(), 4);
        QCOMPARE(discountColumnTextIds.value(0), "IDS_CODE_FAMILLE");
        QCOMPARE(discountColumnTextIds.value(1), "IDS_DESIGNATION");
        QCOMPARE(discountColumnTextIds.value(2), "IDS_REMISE_PAR_DEFAUT");
        QCOMPARE(discountColumnTextIds.value(3), "IDS_REMISE_ETUDE_COURANTE");
        // A column just past the end and a negative one both give a null pointer, so a caller must
        // be ready for a column without a text.
        QCOMPARE(discountColumnTextIds.value(4), nullptr);
        QCOMPARE(discountColumnTextIds.value(-1), nullptr);
    }

    void stringConstants()
    {
        // The expected texts are written out as literals, so an edit of a constant fails here. The
        // three names ending in KeyPrefix end in an underscore; studyKeepPanelOrderKey is a whole
        // key and has none.
        QCOMPARE(assembledProductReferencePrefix, QStringLiteral("900"));
        QCOMPARE(missingValuePlaceholder, QStringLiteral("???"));
        QCOMPARE(panelExportColumnsKeyPrefix, QStringLiteral("SumalExportColumns_"));
        QCOMPARE(studyExportColumnsKeyPrefix, QStringLiteral("SumalAffaireExportColumns_"));
        QCOMPARE(studyViewGroupSelectedKeyPrefix, QStringLiteral("SumalAffaireViewGroupSelected_"));
        QCOMPARE(studyKeepPanelOrderKey, QStringLiteral("SumalAffaireKeepPanelOrder"));
    }
};

QTEST_GUILESS_MAIN(SumalsRegistrationTest)
#include "SumalsRegistrationTest.moc"
