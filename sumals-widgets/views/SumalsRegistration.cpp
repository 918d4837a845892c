// Registration of the library with the host, run by static initialisation when the library is
// loaded (the library has no entry function): object factories and versions of the host and
// module classes the library creates or reads, the Qt metatypes of the host types that travel
// in signals and item data, the module constants and one settings key. Everything is defined
// in this one unit so that it runs in a fixed order; nothing is ever unregistered.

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
#include "KorvoStudy.h"
#include "ProductSegmentation.h"
#include "QStringWithArgsDeferedTranslation.h"
#include "ReferenceFunctionInfos.h"
#include "ReferenceInfos.h"
#include "ReferenceRow.h"
#include "StudyReferenceManager.h"
#include "SumalsPanelPlugin.h"
#include "SumalsStudyPlugin.h"
#include "UserNotification.h"
#include "UserNotificationManager.h"
#include "ViewSettingsColumn.h"
#include "ViewSettingsGroupBy.h"
#include "ViewSettingsSumal.h"

#include <QMetaType>

namespace {

// The factory goes under the metatype id of T*, then the version under the class name.
template<typename T, typename Make>
bool registerObject(const char *className, unsigned short version, Make make)
{
    // The returned T* becomes a void* holding the address of the T itself, so a receiver must cast
    // it back to exactly T* before converting to a base class. The lambda keeps its own copy of
    // make, which runs when the factory is called, not here, and nothing in this unit keeps or
    // deletes the object it creates.
    KorvoObjectNS::korvoRegisterFactory(QMetaType::fromType<T *>().id(), [make]() -> void * { return make(); });
    // The name is a separate literal that the compiler cannot check against T, so renaming a class
    // means changing both by hand.
    KorvoObjectNS::korvoRegisterObjectVersion(className, version);
    return true;
}

// Asking a QMetaType for its id registers the type with Qt if it is not registered yet, so the
// discarded call does the work. The comma fold makes these calls from left to right.
template<typename... T>
void registerMetaTypes()
{
    (QMetaType::fromType<T>().id(), ...);
}

// The type itself, T* and const T*.
template<typename T>
void registerWithPointers()
{
    // Qt treats the three forms as unrelated types: KorvoPanel::PanelState, for instance, takes
    // three ids, and registering the value alone would not make its pointers known by name.
    registerMetaTypes<T, T *, const T *>();
}

} // namespace

// The included header's extern declaration gives these const objects external linkage; without it
// they would be private to this unit. Columns run from 0 to 3, and value() for another column
// gives a null pointer.
const QHash<int, const char *> discountColumnTextIds = {
    {0, "IDS_CODE_FAMILLE"},
    {1, "IDS_DESIGNATION"},
    {2, "IDS_REMISE_PAR_DEFAUT"},
    {3, "IDS_REMISE_ETUDE_COURANTE"},
};

namespace {

// The lambda is called on the spot, and initialising the bool is what runs the registrations.
// Initialisation follows the order of definition within this unit, so this block runs after the
// column titles are built and before the string constants below.
const bool hostObjectsRegistered = [] {
    registerObject<KorvoObject>("KorvoObject", 0, [] { return new KorvoObject(nullptr); });

    // Pointer forms alone: this call registers neither the value type nor a factory.
    registerMetaTypes<uniqueIDType *, const uniqueIDType *>();
    registerWithPointers<KorvoPanel::SynoptiqueVisibility>();
    registerWithPointers<KorvoPanel::SynoptiqueFilter>();
    registerWithPointers<KorvoPanel::PanelTypes>();
    registerWithPointers<KorvoPanel::PanelType>();
    registerWithPointers<KorvoPanel::PanelState>();

    // The factory's object starts from a default-constructed Icc and false.
    registerObject<IccWithLock>("IccWithLock", 0, [] { return new IccWithLock{Icc(), false}; });
    registerObject<KorvoPanel>("KorvoPanel", 8, [] { return new KorvoPanel(nullptr); });
    registerObject<KorvoPanelHorsEnveloppe>("KorvoPanelHorsEnveloppe", 0, [] { return new KorvoPanelHorsEnveloppe(nullptr); });
    registerObject<StudyReferenceManager>("StudyReferenceManager", 1, [] { return new StudyReferenceManager(); });
    registerObject<KorvoStudy>("KorvoStudy", 3, [] { return new KorvoStudy(nullptr); });

    registerWithPointers<KorvoStudy::StudyState>();

    registerObject<ReferenceInfos>("ReferenceInfos", 0, [] { return new ReferenceInfos(); });
    registerObject<ReferenceFunctionInfos>("ReferenceFunctionInfos", 0, [] { return new ReferenceFunctionInfos(); });
    registerObject<HorsCatalogueProductInfos>("HorsCatalogueProductInfos", 0, [] { return new HorsCatalogueProductInfos(); });
    registerObject<AdditionalProductInfos>("AdditionalProductInfos", 1, [] { return new AdditionalProductInfos(); });

    // The three view settings classes get pointer metatypes here but no factory or version.
    registerMetaTypes<ViewSettingsColumn *, const ViewSettingsColumn *>();
    registerMetaTypes<ViewSettingsGroupBy *, const ViewSettingsGroupBy *>();
    registerMetaTypes<ViewSettingsSumal *, const ViewSettingsSumal *>();
    return true;
}();

} // namespace

// A reference such as "900123" matches, "1900" does not.
const QString assembledProductReferencePrefix = QStringLiteral("900");
const QString missingValuePlaceholder = QStringLiteral("???");
// These texts are part of the keys under which choices are saved, so changing one leaves earlier
// saved choices unfound. No panel prefix begins a study key, which keeps the two scopes apart.
const QString panelExportColumnsKeyPrefix = QStringLiteral("SumalExportColumns_");
const QString studyExportColumnsKeyPrefix = QStringLiteral("SumalAffaireExportColumns_");
const QString panelViewGroupSelectedKeyPrefix = QStringLiteral("SumalViewGroupSelected_");
const QString studyViewGroupSelectedKeyPrefix = QStringLiteral("SumalAffaireViewGroupSelected_");
const QString studyKeepPanelOrderKey = QStringLiteral("SumalAffaireKeepPanelOrder");

namespace {

// Runs once the constants above are built and before the settings key below is registered.
const bool moduleObjectsRegistered = [] {
    registerObject<ReferenceRow>("ReferenceRow", 0, [] { return new ReferenceRow(nullptr); });
    registerWithPointers<UserNotification::NotificationLevel>();
    registerObject<UserNotification>("UserNotification", 1, [] { return new UserNotification(nullptr); });
    registerObject<UserNotificationManager>("UserNotificationManager", 0, [] { return new UserNotificationManager(false, nullptr); });
    registerObject<SumalsStudyPlugin>("SumalsStudyPlugin", 2, [] { return new SumalsStudyPlugin(nullptr); });
    registerObject<SumalsPanelPlugin>("SumalsPanelPlugin", 4, [] { return new SumalsPanelPlugin(nullptr); });
    registerObject<DiscountSettings>("DiscountSettings", 1, [] { return new DiscountSettings(nullptr); });

    // Needed by value as well: the sort proxy recognises this type by its id in item data and then
    // compares the texts with the collator, as it does for a QString.
    registerWithPointers<QStringWithArgsDeferedTranslation>();

    registerObject<CostingMaterial>("CostingMaterial", 0, [] { return new CostingMaterial(nullptr); });
    registerObject<CostingNaxo>("CostingNaxo", 0, [] { return new CostingNaxo(nullptr); });
    return true;
}();

} // namespace

// The pointer is null until this initialiser has run. Static initialisers of other units may run
// earlier, so they must not read it.
const KorvoSettings::KeyRegistration *const printDecomposeFactoryReferencesVisibleKey = KorvoSettings::registerKey(
    QStringLiteral("printDecomposeFactoryReferencesVisible"),
    KorvoStandardPaths::KorvoSettingsFile(25),
    "Is decompose factory references setting is visible in settings view");

namespace {

// Last step of the fixed order, after the settings key is registered.
const bool lastObjectsRegistered = [] {
    registerObject<ProductSegmentation>("ProductSegmentation", 0, [] { return new ProductSegmentation(nullptr); });
    registerObject<CostingTransport>("CostingTransport", 0, [] { return new CostingTransport(); });
    return true;
}();

} // namespace
