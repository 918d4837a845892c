/*
 * Draws the costing widgets with sample values and writes each as a PNG picture into the folder
 * "widgets" under the output folder. runCostingWidgetsDemo() first installs the English texts,
 * then calls one function per group of widgets, and each of these builds its widgets and hands
 * them to save(). save() applies the accent colour, lets the layouts settle, sets the size and
 * grabs the picture. The sample study is shared by the steps, and some of them change its
 * settings. The first failure ends the run, with an empty string as the result.
 */
#include "CostingWidgetsDemo.h"

#include "ConditionsCommercialesSettings.h"
#include "CostingLineWidget.h"
#include "CostingSettingsSubWindow.h"
#include "DiscountSettings.h"
#include "KeyTranslator.h"
#include "KorvoMenu.h"
#include "KorvoUser.h"
#include "SampleStudy.h"
#include "SumalsBannerWidget.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalViewHelper.h"
#include "SumalsModuleConstants.h"
#include "SumalsUserPlugin.h"
#include "TitleWidget.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// A fixed number of passes; settleLayouts() does not test whether anything is still pending.
constexpr int LayoutPasses = 5;

// What the host's translation files would give, for the contexts of the widgets shown.
std::vector<std::unique_ptr<SumalsTest::KeyTranslator>> englishTexts()
{
    // Held by pointer because Qt keeps the address of each installed translator, which therefore
    // must not change when the vector grows.
    std::vector<std::unique_ptr<SumalsTest::KeyTranslator>> texts;
    texts.push_back(std::make_unique<SumalsTest::KeyTranslator>("SumalViewHelper", QHash<QString, QString>{
        {QStringLiteral("IDS_SECTION_AFFICHAGE"), QStringLiteral("Display")},
        {QStringLiteral("IDS_SECTION_REGLAGES"), QStringLiteral("Settings")},
        {QStringLiteral("IDS_PREFERENCES_AFFICHAGE_DE"), QStringLiteral("Show %1")},
        {QStringLiteral("IDS_PREFERENCES_PAR"), QStringLiteral("by %1")},
        {QStringLiteral("IDS_GARDER_ORDRE_TABLEAUX"), QStringLiteral("Keep the panels' order")},
        {QStringLiteral("IDS_PARAMETRES_IMPRESSION_DU_SUMAL"), QStringLiteral("Print settings...")},
        {QStringLiteral("IDS_FAMILLE"), QStringLiteral("device family")},
        {QStringLiteral("IDS_MARQUE"), QStringLiteral("brand")},
        {QStringLiteral("IDS_TABLEAU"), QStringLiteral("panel")},
    }));
    // Qt looks a text up by its context as well as its key, so keys such as IDS_TAUX_HORAIRE and
    // IDS_MARGE_BRUTE stand both here and in the banner's table.
    texts.push_back(std::make_unique<SumalsTest::KeyTranslator>("CostingSettingsSubWindow", QHash<QString, QString>{
        {QStringLiteral("IDS_OPTIONS_CONDITIONS_COMMERCIAL"), QStringLiteral("Default commercial conditions")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_MATIERE"), QStringLiteral("Material")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_MAIN_OEUVRE"), QStringLiteral("Work force")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_TRANSPORT"), QStringLiteral("Transport")},
        {QStringLiteral("IDS_FOURNITURE_CABLAGES"), QStringLiteral("Wiring supplies")},
        {QStringLiteral("IDS_MARGE_BRUTE"), QStringLiteral("Gross margin")},
        {QStringLiteral("IDS_U_M_O"), QStringLiteral("Work-force units")},
        {QStringLiteral("IDS_TAUX_HORAIRE"), QStringLiteral("Hourly rate")},
        {QStringLiteral("IDS_ESTIMATION_FORFAITAIRE"), QStringLiteral("Lump-sum estimate")},
        {QStringLiteral("IDS_VALIDER"), QStringLiteral("Validate")},
        {QStringLiteral("IDS_ANNULER"), QStringLiteral("Cancel")},
    }));
    texts.push_back(std::make_unique<SumalsTest::KeyTranslator>("CostingLineWidget", QHash<QString, QString>{
        {QStringLiteral("IDS_NON_CALCULE"), QStringLiteral("not calculated")},
    }));
    // Markers such as %1 and %2 are kept in the English text, so that values can still be put in
    // after the lookup.
    texts.push_back(std::make_unique<SumalsTest::KeyTranslator>("SumalsBannerWidget", QHash<QString, QString>{
        {QStringLiteral("IDS_RECHERCHER_DANS_LA_LISTE"), QStringLiteral("Search the list")},
        {QStringLiteral("IDS_REMISES"), QStringLiteral("Discounts")},
        {QStringLiteral("IDS_CATALOGUE_MARQUE"), QStringLiteral("%1 catalogue")},
        {QStringLiteral("IDS_A_LA_FAMILLE"), QStringLiteral("Per family")},
        {QStringLiteral("IDS_MATIERES"), QStringLiteral("Material")},
        {QStringLiteral("IDS_FOURNITURE_CABLAGES"), QStringLiteral("Wiring supplies")},
        {QStringLiteral("IDS_MARGE_BRUTE"), QStringLiteral("Gross margin")},
        {QStringLiteral("IDS_MAIN_OEUVRE"), QStringLiteral("Work force")},
        {QStringLiteral("IDS_UMO_EN_CENTIEMES_HEURES"), QStringLiteral("Units (1/100 h)")},
        {QStringLiteral("IDS_TAUX_HORAIRE"), QStringLiteral("Hourly rate")},
        {QStringLiteral("IDS_TRANSPORT"), QStringLiteral("Transport")},
        {QStringLiteral("IDS_TOTAL_AFFAIRE"), QStringLiteral("Study total")},
        {QStringLiteral("IDS_FORFAIT_GLOBAL"), QStringLiteral("Lump sum")},
        {QStringLiteral("IDS_CADENCEMENT"), QStringLiteral("Deliveries")},
        {QStringLiteral("IDS_REINITIALISER_QUANTITES"), QStringLiteral("Quantities edited")},
        {QStringLiteral("IDS_REINITIALISER"), QStringLiteral("Reset")},
        {QStringLiteral("IDS_ACTUALISER_TARIF_EN_COURS"), QStringLiteral("Update the prices")},
        {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Prices of %1 %2")},
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2 excl. tax")},
        {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Net total:")},
    }));
    // Installing does not pass ownership to Qt. The caller has to keep the returned vector for as
    // long as texts are looked up, since a translator removes itself from the application when it
    // is destroyed.
    for (const auto &table : texts)
        QCoreApplication::installTranslator(table.get());
    return texts;
}

// The host's theme draws outlines and section titles in its accent colour, the palette's
// button colour.
void useHostTheme(QWidget &widget)
{
    // Works on a copy of the widget's palette, so the other colours stay as they were. The colour
    // is set for the active, inactive and disabled states alike.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, QColor(0x6a, 0x8c, 0xb4));
    widget.setPalette(palette);
}

// Carries out the layout requests of the changes made so far: a change deep in the widget
// reaches the outer layouts over several passes of the event loop.
void settleLayouts()
{
    for (int pass = 0; pass < LayoutPasses; ++pass)
        QCoreApplication::processEvents();
}

// Shown at its size hint, and at least width pixels wide.
bool save(QWidget &widget, const QDir &folder, const QString &name, int width = 0)
{
    useHostTheme(widget);
    widget.show();
    settleLayouts();
    // The size hint is reliable only once the layouts have settled. For a window, adjustSize()
    // also stops at two thirds of the screen, so a wide picture depends on the resize that
    // follows.
    widget.adjustSize();
    // With a width of 520, a hint of 430 is widened to 520 and a hint of 600 stays. The default of
    // 0 leaves the hint as it is.
    if (widget.width() < width)
        widget.resize(width, widget.height());
    // The new size causes further layout requests, which have to be carried out before the picture
    // is taken.
    settleLayouts();
    // grab() renders the widget itself and does not copy the screen, so windows lying over it do
    // not show. The file name's extension selects the image format.
    if (widget.grab().save(folder.filePath(name)))
        return true;
    QTextStream(stderr) << "sample-host: cannot write " << folder.filePath(name) << "\n";
    return false;
}

bool saveViewMenu(KorvoUser *user, const QDir &folder)
{
    // The views are handed on by address; declared before the menu, they are destroyed after it.
    ViewSettingsSumal material(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    material.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                              {QStringLiteral("IDS_MARQUE"), {}, QStringLiteral("Brand")},
                              {QStringLiteral("IDS_TABLEAU"), {}, QStringLiteral("Panel")}});
    // Has no grouping by brand, so the two views differ in the choices they offer.
    ViewSettingsSumal workForce(QStringLiteral("Work force"), QStringLiteral("chiffrage_main_oeuvre"));
    workForce.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                               {QStringLiteral("IDS_TABLEAU"), {}, QStringLiteral("Panel")}});
    KorvoMenu menu;
    SumalViewHelper helper;
    helper.fillStatusBarMenu(user, &menu, {&material, &workForce}, studyViewGroupSelectedKeyPrefix);
    if (!save(menu, folder, QStringLiteral("view-menu.png")))
        return false;
    // Relies on the menu having at least two actions and on the second one opening a submenu. If
    // fillStatusBarMenu() adds its entries in another order, this index has to follow. The submenu
    // is a window of its own, so the picture of the menu does not contain it.
    QMenu *subMenu = menu.actions().at(1)->menu();
    return save(*subMenu, folder, QStringLiteral("view-menu-material.png"));
}

bool saveTitleWidget(KorvoUser *user, const QDir &folder)
{
    // Adding the widgets to the layout makes them children of this window, which deletes them when
    // the function returns.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *full = new TitleWidget(user, QStringLiteral("Main board"), QStringLiteral("Net total"), QPixmap(QStringLiteral(":/matiere")));
    // The number is written by the system's locale, so separators in the picture depend on the
    // machine: 12480.5 becomes "12,480.50" in US English and has a decimal comma in French.
    full->setTotal(QLocale::system().toString(12480.5, 'f', 2));
    auto *zero = new TitleWidget(user, QStringLiteral("Lighting board"), QStringLiteral("Net total"), QPixmap(QStringLiteral(":/matiere")));
    zero->setTotal(QLocale::system().toString(0.0, 'f', 2));
    // Uses the constructor without a total's label, and no total is set.
    auto *shortForm = new TitleWidget(user, QStringLiteral("Transport"), QPixmap(QStringLiteral(":/transport")));
    layout->addWidget(full);
    layout->addWidget(zero);
    layout->addWidget(shortForm);
    return save(window, folder, QStringLiteral("title-widget.png"), 520);
}

bool saveCostingLines(const QDir &folder)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // No gap between the lines, so that their alternating backgrounds meet as in a table.
    layout->setSpacing(0);
    const QLocale system = QLocale::system();
    auto *editable = new CostingLineWidget(QPalette::Base);
    editable->setForm(QStringLiteral("Wiring supplies"), system.toString(12.5, 'f', 2), QStringLiteral("%"), CostingLineWidget::Editable);
    auto *edited = new CostingLineWidget(QPalette::AlternateBase);
    edited->setForm(QStringLiteral("Work-force units"), system.toString(125.0, 'f', 2), QString(), CostingLineWidget::EditableWithReset);
    edited->setFirstValueEdited(true);
    auto *pair = new CostingLineWidget(QPalette::Base);
    pair->setForm(QStringLiteral("Hourly rate"), system.toString(48.0, 'f', 2), QStringLiteral("€"), CostingLineWidget::Editable);
    // Adds a second label, value and unit to the same widget, so two entries share one line.
    pair->setAdditionalForm(QStringLiteral("Transport"), system.toString(350.0, 'f', 2), QStringLiteral("€"), CostingLineWidget::Editable);
    auto *readOnly = new CostingLineWidget(QPalette::AlternateBase);
    readOnly->setForm(QStringLiteral("Net total"), system.toString(12480.5, 'f', 2), QStringLiteral("€"), CostingLineWidget::ReadOnly);
    auto *notCalculated = new CostingLineWidget(QPalette::Base);
    notCalculated->setForm(QStringLiteral("Gross margin"), system.toString(20.0, 'f', 2), QStringLiteral("%"), CostingLineWidget::Editable);
    // Passes the key and not the English text, which is in the CostingLineWidget table of
    // englishTexts().
    notCalculated->setReadOnlyFirstValue(QStringLiteral("IDS_NON_CALCULE"));
    // The order of this list is the order in the picture. It keeps Base and AlternateBase taking
    // turns, so a new line has to fit that pattern.
    for (CostingLineWidget *line : {editable, edited, pair, readOnly, notCalculated})
        layout->addWidget(line);
    return save(window, folder, QStringLiteral("costing-line.png"), 780);
}

bool saveCostingSettings(SumalsUserPlugin *plugin, const QDir &folder)
{
    // The values are written through the plugin's pointer before the window is created, so they
    // are in place when its constructor runs. They are not put back afterwards.
    ConditionsCommercialesSettings *defaults = plugin->defaultCostingSettings();
    defaults->setDefaultWireSupply(12.5);
    defaults->setDefaultGrossMargin(20.0);
    defaults->setDefaultWorkForceUnit(125.0);
    defaults->setDefaultWorkForceRate(48.0);
    defaults->setDefaultTransportFee(350.0);
    CostingSettingsSubWindow window(plugin);
    return save(window, folder, QStringLiteral("costing-settings.png"));
}

// Every section, as the host fills it: Lumex discounted per family, a lump-sum transport in
// two deliveries, the price list of March 2026 and edited quantities.
bool saveBanner(SumalsTest::SampleStudy &sample, const QDir &folder)
{
    sample.userPlugin()->setFamilyDiscount({QStringLiteral("Brandon"), QStringLiteral("Lumex")});
    // The settings are changed in a local copy, which takes effect in the study only when it is
    // applied.
    DiscountSettings discounts = sample.studyPlugin()->currentDiscountSettings();
    discounts.setBrandDiscountType(QStringLiteral("Lumex"), DiscountSettings::FamilyDiscount);
    sample.studyPlugin()->applyCurrentDiscountSettings(discounts);
    // Counted from today, so the price list is still valid whenever the demo is run.
    sample.user()->referenceManager()->setPriceListValidity(QDate::currentDate().addYears(1));
    // A copy, so the options and total text set below do not reach the sample's own view. The
    // banner gets its address, so it has to be declared before the banner.
    ViewSettingsSumal view = *sample.materialView();
    view.setBannerOptions(SumalsRoles::CollapsibleBannerOption | SumalsRoles::FinderBannerOption | SumalsRoles::DiscountBannerOption
                          | SumalsRoles::SupplyBannerOption | SumalsRoles::WorkForceBannerOption | SumalsRoles::TransportBannerOption
                          | SumalsRoles::TariffBannerOption | SumalsRoles::TotalBannerOption);
    view.setTotalInfo(QStringLiteral("IDS_TOTAL_NET"));
    SumalsBannerWidget banner(&view, sample.userPlugin());
    banner.setDiscountBrand(QStringLiteral("Brandon"), 32.0);
    banner.setWireSupply(12.5);
    // An invalid QVariant carries no number, so the margin is given as absent and not as 0.
    banner.setMargin(QVariant());
    banner.setWorkForceUnit(125.0);
    banner.setWorkForceRate(48.0);
    banner.toggleLumpSumTransport(true);
    banner.setLumpSumTransport(350.0);
    banner.setTransportCount(2);
    // A fixed date, unlike the validity above, so the banner is given the same date in each run.
    banner.setTariffDate(QDate(2026, 3, 1));
    banner.setTariff(12480.5);
    banner.setVisibleButtonResetQuantity(true);
    banner.showDiscount();
    if (!save(banner, folder, QStringLiteral("banner.png"), 1400))
        return false;
    // The same banner is folded and saved again, so both pictures come from the same values.
    // save() takes the size hint anew, which lets the height follow the folded state while the
    // width is again at least 1400.
    banner.setCollapsed(true);
    return save(banner, folder, QStringLiteral("banner-folded.png"), 1400);
}

} // namespace

QString runCostingWidgetsDemo(SumalsTest::SampleStudy &sample, const QString &outDir)
{
    const QDir folder(QDir(outDir).filePath(QStringLiteral("widgets")));
    // mkpath() also creates missing parent folders and succeeds when the folder already exists, so
    // the demo can be repeated into the same place.
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "sample-host: cannot create " << folder.path() << "\n";
        return QString();
    }
    // Looks unused, but it keeps the translators installed until the function returns. It has to
    // come before the widgets, which may look up their texts as soon as they are built.
    const auto texts = englishTexts();
    sample.user()->referenceManager()->setPriceListCurrency(QStringLiteral("€"));
    // Each && stops at the first failure: later pictures are not made, while those already written
    // stay on disk. The banner comes last, so its changes to discounts and price list validity do
    // not reach the other pictures.
    const bool saved = saveViewMenu(sample.user(), folder) && saveTitleWidget(sample.user(), folder)
        && saveCostingLines(folder) && saveCostingSettings(sample.userPlugin(), folder) && saveBanner(sample, folder);
    return saved ? folder.path() : QString();
}
