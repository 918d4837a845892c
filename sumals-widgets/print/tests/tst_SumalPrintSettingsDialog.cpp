/*
 * Drives the print settings dialog through its widgets, found by object name, and its
 * printConfigChanged signal. init() builds six views, a report model and table widgets for two of
 * the views, and makeDialog() hands them to a new dialog with the configuration under test. The
 * tests check which views get a tab, what validate emits, that cancel emits nothing, and when the
 * decomposition check box exists. The dialog deletes itself after closing through a deferred
 * deletion, which the tests or cleanup() deliver by hand.
 */
#include "SumalPrintSettingsDialog.h"

#include "KorvoSettings.h"
#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SumalPrintSettingsPage.h"
#include "SumalsModuleConstants.h"
#include "TableWidget.h"
#include "ViewSettingsSumal.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace SumalsTest;

namespace {

std::unique_ptr<ViewSettingsSumal> makeView(const QString &name, const QString &tableId, int type, bool valid = true)
{
    auto view = std::make_unique<ViewSettingsSumal>(name, tableId);
    view->setType(type);
    view->setOnDemandFeaturesValid(valid);
    return view;
}

// Lists the titles in tab order, so that a comparison checks the order of the tabs too.
QStringList tabTitles(const SumalPrintSettingsDialog &dialog)
{
    const QTabWidget *tabs = dialog.findChild<QTabWidget *>();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles.append(tabs->tabText(i));
    return titles;
}

} // namespace

class TestSumalPrintSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so a setting
    // written in one row does not reach the next through m_user.
    void init();
    void cleanup();
    void tabsForTheViewsThatPrintSomething();
    void validateHandsTheConfigurationOver();
    void cancelHandsNothing();
    void decompositionOption_data();
    void decompositionOption();

private:
    SumalPrintSettingsDialog *makeDialog(const SumalPrintConfig &config = SumalPrintConfig());

    // Members are destroyed in reverse order, so the table widgets go before the views, the model
    // and the user they were given as plain pointers.
    std::unique_ptr<KorvoUser> m_user;
    std::unique_ptr<ReportModel> m_model;
    std::vector<std::unique_ptr<ViewSettingsSumal>> m_views;
    std::unique_ptr<TableWidget> m_costingTable;
    std::unique_ptr<TableWidget> m_summaryTable;
};

void TestSumalPrintSettingsDialog::init()
{
    m_user = std::make_unique<KorvoUser>();
    m_model = makeReportModel(QStringLiteral("A1:1"));
    m_views.clear();
    // The order of these views is also the order in which their tabs are expected.
    m_views.push_back(makeView(QStringLiteral("Costing"), QStringLiteral("chiffrage_materiel"), 0));
    m_views.push_back(makeView(QStringLiteral("Not ready"), QStringLiteral("chiffrage_materiel_x"), 0, false));
    m_views.push_back(makeView(QStringLiteral("Summary"), QStringLiteral("recapitulatif_technique"), 3));
    m_views.push_back(makeView(QStringLiteral("No table widget"), QStringLiteral("bon_de_commande"), 3));
    m_views.push_back(makeView(QStringLiteral("Nothing to offer"), QStringLiteral("autre"), 5));
    m_views.push_back(makeView(QStringLiteral("Panels"), QStringLiteral("liste_des_panneaux"), 4));
    // The positions 0 and 2 refer to the list filled above: a view inserted before "Summary"
    // shifts them.
    m_costingTable = std::make_unique<TableWidget>(m_user.get(), m_views.at(0).get());
    m_costingTable->setModel(m_model.get(), nullptr);
    m_summaryTable = std::make_unique<TableWidget>(m_user.get(), m_views.at(2).get());
    m_summaryTable->setModel(m_model.get(), nullptr);
}

void TestSumalPrintSettingsDialog::cleanup()
{
    // Deferred deletions have to be asked for by type here. This destroys a dialog closed by the
    // test before the next init() replaces the objects it points to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog has no parent and frees itself once closed, so the caller ends it with validate,
// cancel or close() and does not delete it.
SumalPrintSettingsDialog *TestSumalPrintSettingsDialog::makeDialog(const SumalPrintConfig &config)
{
    SumalPrintSettingsDialog::Settings settings;
    for (const auto &view : m_views)
        settings.views.append(view.get());
    // The keys are the table ids of the views. "bon_de_commande" has a view but no entry here,
    // which makes it the case of a tab without a table.
    settings.tableWidgets.insert("chiffrage_materiel", m_costingTable.get());
    settings.tableWidgets.insert("recapitulatif_technique", m_summaryTable.get());
    settings.model = m_model.get();
    settings.printConfig = config;
    settings.brands = {QStringLiteral("Merval"), QStringLiteral("Tarlon")};
    return new SumalPrintSettingsDialog(settings, m_user.get(), nullptr);
}

void TestSumalPrintSettingsDialog::tabsForTheViewsThatPrintSomething()
{
    SumalPrintSettingsDialog *dialog = makeDialog();
    // "Not ready": on-demand features not valid; "No table widget" still offers its total;
    // "Nothing to offer": no model and no optional line; "Panels" prints the settings' model.
    QCOMPARE(tabTitles(*dialog),
             (QStringList{QStringLiteral("Costing"), QStringLiteral("Summary"), QStringLiteral("No table widget"),
                          QStringLiteral("Panels")}));
    const QTabWidget *tabs = dialog->findChild<QTabWidget *>();
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY(qobject_cast<SumalPrintSettingsPage *>(tabs->widget(i)));
    // A table without optional lines gets its columns only.
    QVERIFY(tabs->widget(3)->findChild<QWidget *>("optionGroup")->isHidden());
    // isHidden() reads the widget's own flag. isVisible() would be false for every child here, as
    // the dialog is not shown.
    QVERIFY(!tabs->widget(3)->findChild<QWidget *>("columnGroup")->isHidden());
    dialog->close();
}

void TestSumalPrintSettingsDialog::validateHandsTheConfigurationOver()
{
    SumalPrintConfig given(KorvoStandardPaths::StudyExportSettingsFile);
    // Two tables are given: one whose page has no columns to offer, and one that no view has.
    SumalTablePrintConfig kept;
    kept.insert(SumalColumnsSelection{{QStringLiteral("value"), true}});
    given.insert("bon_de_commande", kept);
    given.insert("table_sans_page", SumalTablePrintConfig());
    // The QPointer becomes null when the dialog is destroyed, which the last check relies on.
    QPointer<SumalPrintSettingsDialog> dialog = makeDialog(given);
    dialog->show();
    QSignalSpy changed(dialog.data(), &SumalPrintSettingsDialog::printConfigChanged);

    dialog->findChild<QPushButton *>("validateButton")->click();
    QCOMPARE(changed.count(), 1);
    const SumalPrintConfig config = changed.first().first().value<SumalPrintConfig>();
    QCOMPARE(config.settingsFile(), KorvoStandardPaths::StudyExportSettingsFile);
    for (const char *table : {"chiffrage_materiel", "recapitulatif_technique", "bon_de_commande", "liste_des_panneaux"})
        QVERIFY2(config.contains(table), table);
    // The result holds only tables that have a page, so an entry given for another table is not
    // carried over.
    QVERIFY(!config.contains("table_sans_page"));
    // Nothing was given for this table, so its two columns come from the page, stored under the
    // brand.
    QCOMPARE(config.value("chiffrage_materiel").columnSelection(QStringLiteral("Merval")).columns().size(), 2);
    // Without a table widget the page cannot edit columns, so the given selection must come back
    // unchanged.
    QCOMPARE(config.value("bon_de_commande").columnSelection(), kept.columnSelection());

    // The click only posts the deletion, and no event loop runs in this test to carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void TestSumalPrintSettingsDialog::cancelHandsNothing()
{
    QPointer<SumalPrintSettingsDialog> dialog = makeDialog();
    dialog->show();
    QSignalSpy changed(dialog.data(), &SumalPrintSettingsDialog::printConfigChanged);
    dialog->findChild<QPushButton *>("cancelButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    // The spy outlives the dialog, so a signal sent while closing would be counted as well.
    QCOMPARE(changed.count(), 0);
}

// "given" is the value in the configuration handed in, "emitted" the one that comes out. With a
// check box the result follows its state: given true and toggled once gives false. Without one,
// "given" must pass through.
void TestSumalPrintSettingsDialog::decompositionOption_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("emitted");

    QTest::newRow("offered, kept") << true << true << false << true;
    QTest::newRow("offered, switched on") << true << false << true << true;
    QTest::newRow("offered, switched off") << true << true << true << false;
    QTest::newRow("not offered keeps the given choice") << false << true << false << true;
    QTest::newRow("not offered, off") << false << false << false << false;
}

void TestSumalPrintSettingsDialog::decompositionOption()
{
    QFETCH(bool, offered);
    QFETCH(bool, given);
    QFETCH(bool, toggle);
    QFETCH(bool, emitted);

    // This user setting decides whether the dialog has the check box, so it is written before the
    // dialog is built.
    m_user->settings(KorvoStandardPaths::ReportViewsSettingsFile)->setValue(printDecomposeFactoryReferencesVisibleKey, offered);
    SumalPrintConfig config;
    config.setDecomposeFactoryReferences(given);
    SumalPrintSettingsDialog *dialog = makeDialog(config);
    dialog->show();
    auto *box = dialog->findChild<QCheckBox *>("decomposeCheckBox");
    // When the option is not offered the check box must not exist at all; a hidden one would fail
    // here.
    QCOMPARE(box != nullptr, offered);
    if (box) {
        QCOMPARE(box->isChecked(), given);
        if (toggle)
            box->toggle();
    }
    QSignalSpy changed(dialog, &SumalPrintSettingsDialog::printConfigChanged);
    dialog->findChild<QPushButton *>("validateButton")->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<SumalPrintConfig>().decomposeFactoryReferences(), emitted);
}

QTEST_MAIN(TestSumalPrintSettingsDialog)
#include "tst_SumalPrintSettingsDialog.moc"
