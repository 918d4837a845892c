#include "CostingWidgetsDemo.h"

#include "ConditionsCommercialesSettings.h"
#include "CostingLineWidget.h"
#include "CostingSettingsSubWindow.h"
#include "KeyTranslator.h"
#include "KorvoMenu.h"
#include "KorvoUser.h"
#include "SampleStudy.h"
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

// What the host's translation files would give, for the contexts of the widgets shown.
std::vector<std::unique_ptr<SumalsTest::KeyTranslator>> englishTexts()
{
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
    for (const auto &table : texts)
        QCoreApplication::installTranslator(table.get());
    return texts;
}

// The host's theme draws outlines and section titles in its accent colour, the palette's
// button colour.
void useHostTheme(QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, QColor(0x34, 0x58, 0x82));
    palette.setColor(QPalette::ButtonText, Qt::white);
    widget.setPalette(palette);
}

// At its size hint, and at least width pixels wide.
bool save(QWidget &widget, const QDir &folder, const QString &name, int width = 0)
{
    useHostTheme(widget);
    widget.ensurePolished();
    widget.adjustSize();
    if (widget.width() < width)
        widget.resize(width, widget.height());
    if (widget.grab().save(folder.filePath(name)))
        return true;
    QTextStream(stderr) << "sample-host: cannot write " << folder.filePath(name) << "\n";
    return false;
}

bool saveViewMenu(KorvoUser *user, const QDir &folder)
{
    ViewSettingsSumal material(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    material.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                              {QStringLiteral("IDS_MARQUE"), {}, QStringLiteral("Brand")},
                              {QStringLiteral("IDS_TABLEAU"), {}, QStringLiteral("Panel")}});
    ViewSettingsSumal workForce(QStringLiteral("Work force"), QStringLiteral("chiffrage_main_oeuvre"));
    workForce.setGroupByLists({{QStringLiteral("IDS_FAMILLE"), {}, QStringLiteral("Family")},
                               {QStringLiteral("IDS_TABLEAU"), {}, QStringLiteral("Panel")}});
    KorvoMenu menu;
    SumalViewHelper helper;
    helper.fillStatusBarMenu(user, &menu, {&material, &workForce}, studyViewGroupSelectedKeyPrefix);
    if (!save(menu, folder, QStringLiteral("view-menu.png")))
        return false;
    QMenu *subMenu = menu.actions().at(1)->menu();
    return save(*subMenu, folder, QStringLiteral("view-menu-material.png"));
}

bool saveTitleWidget(KorvoUser *user, const QDir &folder)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *full = new TitleWidget(user, QStringLiteral("Main board"), QStringLiteral("Net total"), QPixmap(QStringLiteral(":/matiere")));
    full->setTotal(QLocale::system().toString(12480.5, 'f', 2));
    auto *zero = new TitleWidget(user, QStringLiteral("Lighting board"), QStringLiteral("Net total"), QPixmap(QStringLiteral(":/matiere")));
    zero->setTotal(QLocale::system().toString(0.0, 'f', 2));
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
    layout->setSpacing(0);
    const QLocale system = QLocale::system();
    auto *editable = new CostingLineWidget(QPalette::Base);
    editable->setForm(QStringLiteral("Wiring supplies"), system.toString(12.5, 'f', 2), QStringLiteral("%"), CostingLineWidget::Editable);
    auto *edited = new CostingLineWidget(QPalette::AlternateBase);
    edited->setForm(QStringLiteral("Work-force units"), system.toString(125.0, 'f', 2), QString(), CostingLineWidget::EditableWithReset);
    edited->setFirstValueEdited(true);
    auto *pair = new CostingLineWidget(QPalette::Base);
    pair->setForm(QStringLiteral("Hourly rate"), system.toString(48.0, 'f', 2), QStringLiteral("€"), CostingLineWidget::Editable);
    pair->setAdditionalForm(QStringLiteral("Transport"), system.toString(350.0, 'f', 2), QStringLiteral("€"), CostingLineWidget::Editable);
    auto *readOnly = new CostingLineWidget(QPalette::AlternateBase);
    readOnly->setForm(QStringLiteral("Net total"), system.toString(12480.5, 'f', 2), QStringLiteral("€"), CostingLineWidget::ReadOnly);
    auto *notCalculated = new CostingLineWidget(QPalette::Base);
    notCalculated->setForm(QStringLiteral("Gross margin"), system.toString(20.0, 'f', 2), QStringLiteral("%"), CostingLineWidget::Editable);
    notCalculated->setReadOnlyFirstValue(QStringLiteral("IDS_NON_CALCULE"));
    for (CostingLineWidget *line : {editable, edited, pair, readOnly, notCalculated})
        layout->addWidget(line);
    return save(window, folder, QStringLiteral("costing-line.png"), 780);
}

bool saveCostingSettings(SumalsUserPlugin *plugin, const QDir &folder)
{
    ConditionsCommercialesSettings *defaults = plugin->defaultCostingSettings();
    defaults->setDefaultWireSupply(12.5);
    defaults->setDefaultGrossMargin(20.0);
    defaults->setDefaultWorkForceUnit(125.0);
    defaults->setDefaultWorkForceRate(48.0);
    defaults->setDefaultTransportFee(350.0);
    CostingSettingsSubWindow window(plugin);
    return save(window, folder, QStringLiteral("costing-settings.png"));
}

} // namespace

QString runCostingWidgetsDemo(SumalsTest::SampleStudy &sample, const QString &outDir)
{
    const QDir folder(QDir(outDir).filePath(QStringLiteral("widgets")));
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "sample-host: cannot create " << folder.path() << "\n";
        return QString();
    }
    const auto texts = englishTexts();
    sample.user()->referenceManager()->setPriceListCurrency(QStringLiteral("€"));
    const bool saved = saveViewMenu(sample.user(), folder) && saveTitleWidget(sample.user(), folder)
        && saveCostingLines(folder) && saveCostingSettings(sample.userPlugin(), folder);
    return saved ? folder.path() : QString();
}
