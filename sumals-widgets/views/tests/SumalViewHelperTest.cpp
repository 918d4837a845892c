// The status-bar view menu: its entries as the user sees them, the signals of the user's
// choices, the settings it reads (and never writes) and its retranslation.

#include "KeyTranslator.h"
#include "KorvoMenu.h"
#include "KorvoSettings.h"
#include "KorvoUser.h"
#include "SumalViewHelper.h"
#include "SumalsModuleConstants.h"
#include "SumalsTreeModel.h"
#include "ViewSettingsSumal.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Selects the settings store on the user. The tests that seed values and those that check nothing
// was written both go through this number.
constexpr int ViewSettingsFile = 25;

// Texts by key, installed for each test. The %1 in two of them is filled with a view or grouping
// name: "Show %1" with "material" gives "Show material".
const QHash<QString, QString> EnglishTexts = {
    {QStringLiteral("IDS_SECTION_AFFICHAGE"), QStringLiteral("Display")},
    {QStringLiteral("IDS_SECTION_REGLAGES"), QStringLiteral("Settings")},
    {QStringLiteral("IDS_PREFERENCES_AFFICHAGE_DE"), QStringLiteral("Show %1")},
    {QStringLiteral("IDS_PREFERENCES_PAR"), QStringLiteral("by %1")},
    {QStringLiteral("IDS_GARDER_ORDRE_TABLEAUX"), QStringLiteral("Keep panel order")},
    {QStringLiteral("IDS_PARAMETRES_IMPRESSION_DU_SUMAL"), QStringLiteral("Print settings")},
    {QStringLiteral("IDS_MATERIEL"), QStringLiteral("material")},
    {QStringLiteral("IDS_FAMILLE"), QStringLiteral("family")},
    {QStringLiteral("IDS_MARQUE"), QStringLiteral("brand")},
    {QStringLiteral("IDS_TABLEAU"), QStringLiteral("panel")},
};

// Leaves out the keep-order, print and settings-section keys, while the display section does have
// a French text. That "[Display]" still appears after retranslation therefore shows that section
// titles are not renewed.
const QHash<QString, QString> FrenchTexts = {
    {QStringLiteral("IDS_PREFERENCES_AFFICHAGE_DE"), QStringLiteral("Affichage %1")},
    {QStringLiteral("IDS_PREFERENCES_PAR"), QStringLiteral("par %1")},
    {QStringLiteral("IDS_MATERIEL"), QStringLiteral("matériel")},
    {QStringLiteral("IDS_FAMILLE"), QStringLiteral("famille")},
    {QStringLiteral("IDS_MARQUE"), QStringLiteral("marque")},
    {QStringLiteral("IDS_TABLEAU"), QStringLiteral("tableau")},
    {QStringLiteral("IDS_SECTION_AFFICHAGE"), QStringLiteral("Affichage")},
};

// A view named "IDS_MATERIEL" grouped by family (7), brand (2) or panel (8), and a view with a
// single grouping, which gets no sub-menu.
struct Views
{
    // The first argument is the name. It is itself a text key, so menus show "material" while
    // signals and settings keys carry the untranslated name.
    ViewSettingsSumal material{QStringLiteral("IDS_MATERIEL"), QStringLiteral("chiffrage_materiel")};
    ViewSettingsSumal single{QStringLiteral("Single"), QStringLiteral("chiffrage_main_oeuvre")};

    Views()
    {
        material.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                                  {QStringLiteral("IDS_MARQUE"), {}, QStringLiteral("Brand")},
                                  {QStringLiteral("IDS_TABLEAU"), {}, QStringLiteral("Panel")}});
        single.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")}});
    }
    // Returns pointers to the two members, so this object must outlive their use.
    QList<ViewSettingsSumal *> list() { return {&material, &single}; }
};

// The menu as the user reads it: "[section]", "text" or "text*" when checked, a sub-menu as
// "title(entry,entry*)".
QString describe(const QMenu *menu)
{
    // Entries are joined with spaces, so spaces inside a text become underscores first. A sub-menu
    // is described recursively and its separating spaces then turn into commas: "by family"
    // checked and "by brand" give "by_family*,by_brand".
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        // Sections are separators that carry a text, so they are told apart before the sub-menu
        // and plain entry cases.
        if (action->isSeparator()) {
            entries << QLatin1Char('[') + action->text() + QLatin1Char(']');
        } else if (const QMenu *sub = action->menu()) {
            // The title is copied because replace changes the string in place.
            entries << QString(sub->title()).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('(') + describe(sub).replace(QLatin1Char(' '), QLatin1Char(',')) + QLatin1Char(')');
        } else {
            entries << action->text().replace(QLatin1Char(' '), QLatin1Char('_')) + (action->isChecked() ? QStringLiteral("*") : QString());
        }
    }
    return entries.join(QLatin1Char(' '));
}

// Searches depth first for an exact text and returns the first match, or nullptr if there is none.
// An action is compared before its sub-menu is entered.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *found = entry(action->menu(), text))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// The tests look at the helper from outside, through the finished menu, its signals and the user's
// settings.
class SumalViewHelperTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so every fill starts with the English texts.
    void init()
    {
        m_texts = std::make_unique<SumalsTest::KeyTranslator>("SumalViewHelper", EnglishTexts);
        QCoreApplication::installTranslator(m_texts.get());
    }
    // Destroying a translator also removes it from the application, so no texts carry over into
    // the next test.
    void cleanup() { m_texts.reset(); }

    void menuEntries_data();
    void menuEntries();
    void choosingAGroupingSignalsItsColumn();
    void keepPanelOrderSignalsItsNewState();
    void printSettingsEntrySignals();
    void helperWithoutUserReadsTheDefaults();
    void retranslateRetitlesEveryFill();
    void retranslateSkipsAMenuDestroyedSince();

private:
    std::unique_ptr<SumalsTest::KeyTranslator> m_texts;
};

// An invalid QVariant stands for a value that is not stored. The expected strings have no entry
// for the view named "Single", since one grouping offers no choice.
void SumalViewHelperTest::menuEntries_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QVariant>("storedGroup");
    QTest::addColumn<QVariant>("storedKeepOrder");
    QTest::addColumn<QString>("entries");

    const QString panel = panelViewGroupSelectedKeyPrefix;
    const QString study = studyViewGroupSelectedKeyPrefix;
    QTest::newRow("panel views, nothing stored: family (7) checked, no keep-order entry")
        << panel << QVariant() << QVariant()
        << "[Display] Show_material(by_family*,by_brand,by_panel) [Settings] Print_settings";
    QTest::newRow("study views, nothing stored: keep-order entry unchecked")
        << study << QVariant() << QVariant()
        << "[Display] Show_material(by_family*,by_brand,by_panel) Keep_panel_order [Settings] Print_settings";
    QTest::newRow("stored brand (2) and keep order")
        << study << QVariant(int(SumalsTreeModel::Brand)) << QVariant(true)
        << "[Display] Show_material(by_family,by_brand*,by_panel) Keep_panel_order* [Settings] Print_settings";
    // 42 matches none of the three groupings. The family default applies to a missing value only,
    // so an unknown one leaves all entries unchecked.
    QTest::newRow("stored value of no grouping: nothing checked")
        << panel << QVariant(42) << QVariant()
        << "[Display] Show_material(by_family,by_brand,by_panel) [Settings] Print_settings";
}

void SumalViewHelperTest::menuEntries()
{
    QFETCH(QString, prefix);
    QFETCH(QVariant, storedGroup);
    QFETCH(QVariant, storedKeepOrder);
    QFETCH(QString, entries);
    KorvoUser user;
    Views views;
    // The values must be stored before the fill, which sets the check marks. The grouping key
    // joins prefix and view name, so panel and study views keep separate choices, while the
    // keep-order key has no prefix.
    if (storedGroup.isValid())
        user.settings(ViewSettingsFile)->setValueForUnregisteredKey(prefix + views.material.name(), storedGroup);
    if (storedKeepOrder.isValid())
        user.settings(ViewSettingsFile)->setValueForUnregisteredKey(studyKeepPanelOrderKey, storedKeepOrder);
    KorvoMenu menu;
    SumalViewHelper helper;

    helper.fillStatusBarMenu(&user, &menu, views.list(), prefix);

    QCOMPARE(describe(&menu), entries);
}

void SumalViewHelperTest::choosingAGroupingSignalsItsColumn()
{
    KorvoUser user;
    Views views;
    KorvoMenu menu;
    SumalViewHelper helper;
    helper.fillStatusBarMenu(&user, &menu, views.list(), panelViewGroupSelectedKeyPrefix);
    QSignalSpy chosen(&helper, &SumalViewHelper::groupColumnSelected);

    entry(&menu, QStringLiteral("by brand"))->trigger();

    // Family was checked by default and loses its mark when brand is chosen. A single signal shows
    // that this unchecking is not reported as a choice of its own.
    QCOMPARE(chosen.size(), 1);
    // The signal names the view by its key, not by the translated "material", so it does not
    // depend on the language.
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("IDS_MATERIEL"));
    QCOMPARE(chosen.at(0).at(1).toInt(), int(SumalsTreeModel::Brand));
    QVERIFY(!entry(&menu, QStringLiteral("by family"))->isChecked());
    // The host stores the choice; the helper writes nothing.
    const QString key = panelViewGroupSelectedKeyPrefix + views.material.name();
    // -99 is the fallback passed for an absent key and matches no grouping, so getting it back
    // means that nothing was stored.
    QCOMPARE(user.settings(ViewSettingsFile)->valueForUnregisteredKey(key, -99, QString()).toInt(), -99);
}

void SumalViewHelperTest::keepPanelOrderSignalsItsNewState()
{
    KorvoUser user;
    Views views;
    KorvoMenu menu;
    SumalViewHelper helper;
    // The spy is attached before the fill, so the zero count below proves that building the menu
    // does not itself report a change.
    QSignalSpy toggled(&helper, &SumalViewHelper::keepPanelOrderChanged);
    helper.fillStatusBarMenu(&user, &menu, views.list(), studyViewGroupSelectedKeyPrefix);
    QCOMPARE(toggled.size(), 0);
    QAction *keepOrder = entry(&menu, QStringLiteral("Keep panel order"));

    keepOrder->trigger();
    keepOrder->trigger();

    // The entry starts unchecked, so two triggers report true and then false.
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(toggled.at(1).at(0).toBool(), false);
    QCOMPARE(user.settings(ViewSettingsFile)->valueForUnregisteredKey(studyKeepPanelOrderKey, -99, QString()).toInt(), -99);
}

void SumalViewHelperTest::printSettingsEntrySignals()
{
    KorvoUser user;
    KorvoMenu menu;
    SumalViewHelper helper;
    // The view list is empty, which shows that the print entry does not depend on any view.
    helper.fillStatusBarMenu(&user, &menu, {}, panelViewGroupSelectedKeyPrefix);
    QSignalSpy print(&helper, &SumalViewHelper::printSettingsActionTriggered);

    entry(&menu, QStringLiteral("Print settings"))->trigger();

    QCOMPARE(print.size(), 1);
}

void SumalViewHelperTest::helperWithoutUserReadsTheDefaults()
{
    Views views;
    KorvoMenu menu;
    SumalViewHelper helper;

    helper.fillStatusBarMenu(nullptr, &menu, views.list(), studyViewGroupSelectedKeyPrefix);
    // A null menu must be tolerated as well. The first menu is compared only after this call, so
    // the call must also leave it unchanged.
    helper.fillStatusBarMenu(nullptr, nullptr, views.list(), studyViewGroupSelectedKeyPrefix);

    QCOMPARE(describe(&menu),
             QStringLiteral("[Display] Show_material(by_family*,by_brand,by_panel) Keep_panel_order [Settings] Print_settings"));
}

void SumalViewHelperTest::retranslateRetitlesEveryFill()
{
    KorvoUser user;
    Views views;
    // Copies the groupings but takes a name without a text in either table, so "Other" must appear
    // unchanged inside the translated title.
    ViewSettingsSumal other = views.material;
    other.setName(QStringLiteral("Other"));
    KorvoMenu panelMenu;
    KorvoMenu studyMenu;
    SumalViewHelper helper;
    helper.fillStatusBarMenu(&user, &panelMenu, views.list(), panelViewGroupSelectedKeyPrefix);
    // One helper fills two menus under different prefixes, so it has to remember both and not just
    // the latest.
    helper.fillStatusBarMenu(&user, &studyMenu, {&other}, studyViewGroupSelectedKeyPrefix);

    SumalsTest::KeyTranslator french("SumalViewHelper", FrenchTexts);
    // Qt asks the most recently installed translator first, so French wins over the English one
    // that init installed. The existing menus are renewed by the explicit retranslate call.
    QCoreApplication::installTranslator(&french);
    helper.retranslate();

    // Sections and the toolkit's own actions are left as they were.
    QCOMPARE(describe(&panelMenu),
             QStringLiteral("[Display] Affichage_matériel(par_famille*,par_marque,par_tableau) [Settings] Print_settings"));
    QCOMPARE(describe(&studyMenu),
             QStringLiteral("[Display] Affichage_Other(par_famille*,par_marque,par_tableau) Keep_panel_order [Settings] Print_settings"));
}

void SumalViewHelperTest::retranslateSkipsAMenuDestroyedSince()
{
    KorvoUser user;
    Views views;
    KorvoMenu kept;
    SumalViewHelper helper;
    {
        // This menu is destroyed at the end of the block while the helper lives on, so retranslate
        // must notice that it is gone and still reach the later menu.
        KorvoMenu gone;
        helper.fillStatusBarMenu(&user, &gone, views.list(), panelViewGroupSelectedKeyPrefix);
    }
    ViewSettingsSumal other = views.material;
    other.setName(QStringLiteral("Other"));
    helper.fillStatusBarMenu(&user, &kept, {&other}, panelViewGroupSelectedKeyPrefix);

    SumalsTest::KeyTranslator french("SumalViewHelper", FrenchTexts);
    QCoreApplication::installTranslator(&french);
    helper.retranslate();

    // Position 0 is the display section, so the view's sub-menu is at position 1.
    QCOMPARE(kept.actions().at(1)->menu()->title(), QStringLiteral("Affichage Other"));
}

// Supplies main with an application object, which the menus and translators need.
QTEST_MAIN(SumalViewHelperTest)
#include "SumalViewHelperTest.moc"
