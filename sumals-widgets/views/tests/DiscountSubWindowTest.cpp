/*
 * Runs the discount window against sample plug-ins and checks what it shows, what it hands over
 * and what it reads from and writes to workbooks. Each test gets a new sample study and host
 * widget, opens the window on them, drives its buttons, tables and actions, and then reads the
 * result from the two plug-ins, because edits stay in the window's own copies until Apply. Message
 * boxes and file dialogs block their caller, so timers started beforehand answer them from inside
 * the nested event loop. Unless a test installs a translator, widget texts are the raw IDS_ keys,
 * and the tests find actions by those keys.
 */
#include "DiscountFixture.h"
#include "DiscountHeaderView.h"
#include "DiscountHeaderWidget.h"
#include "DiscountSubWindow.h"
#include "DiscountTabWidget.h"

#include "DiscountSettings.h"
#include "KeyTranslator.h"
#include "KorvoUser.h"
#include "OutsideReaders.h"
#include "PackageBuilder.h"
#include "SampleStudy.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"

#include <QXlsx/Document.h>

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Discounts = QHash<QString, double>;

// What a message box said; it is closed at once.
struct SeenMessage
{
    // The three texts hold the last box seen, while count adds up over all of them. A test that
    // expects one box must therefore check count as well as the text.
    QString title;
    QString text;
    QString detail;
    int count = 0;
};

// Closes every message box that opens while the returned guard lives, keeping what it said.
std::unique_ptr<QTimer> answerMessageBoxes(SeenMessage *seen)
{
    // A message box runs its own event loop, so the code that opened it does not return until the
    // box closes. A timer still fires in that loop, which lets the test answer the box. The guard
    // must exist before the call that may open one, and seen must outlive the guard, since the
    // lambda writes through the pointer.
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [seen] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // done() hides the box, so the visibility check keeps a box that is closed but not yet
            // deleted from being counted again on the next tick.
            if (!box || !box->isVisible())
                continue;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->detail = box->informativeText();
            ++seen->count;
            box->done(QMessageBox::Ok);
        }
    });
    timer->start(20);
    return timer;
}

// Returns the first action under the tab whose text matches exactly, or null if there is none. The
// text depends on the translators installed at the time, so the same action may need its key in
// one test and its translation in another.
QAction *actionNamed(QWidget *tab, const QString &text)
{
    for (QAction *action : tab->findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A workbook made with our writer: each row's cells from column A.
bool writeWorkbook(const QString &fileName, const QList<QList<QVariant>> &rows, int sheets = 1)
{
    QXlsx::Document workbook;
    for (int s = 0; s < sheets; ++s) {
        // Every sheet gets the same rows. An empty inner list writes no cell but still uses up its
        // row number: {{}, {"Family"}} puts "Family" in A2, not A1. With no rows at all the sheet
        // stays empty.
        workbook.addSheet();
        // Cells in QXlsx are numbered from 1, hence r + 1 and c + 1: rows[0][2] goes to C1, the
        // percent column.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                workbook.write(r + 1, c + 1, rows[r][c]);
    }
    return workbook.saveAs(fileName);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name without the suffix, and is not run as a test of its own.
class DiscountSubWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Called before each test function and again before each data row, with cleanup() after each,
    // so an Apply in one row cannot reach the next.
    void init();
    void cleanup();

    void noBrandNoTab();
    void tabsAndModes_data();
    void tabsAndModes();
    void modelsUnderTester();
    void headerWidgets();
    void cancelDropsEdits_data();
    void cancelDropsEdits();
    void applyHandsOverBothCopies();
    void resetAndSaveAsDefault();
    void languageChangeRetitlesTwoActions();
    void exportReadBack();
    void exportFailureIsReported();
    void fileDialogs_data();
    void fileDialogs();
    void importGoodWorkbook();
    void importLibreOfficeWorkbook();
    void importEmptySheetClears();
    void importSkipsAFirstRowOfTitles_data();
    void importSkipsAFirstRowOfTitles();
    void exportWritesTheStoredPercents();
    void importRefused_data();
    void importRefused();
    void renderWindow();

private:
    // The new window is not shown. Tests that depend on visibility or keyboard input call show()
    // themselves.
    DiscountSubWindow *openWindow();
    // The returned page belongs to the window. Once the window has been closed and deleted, the
    // pointer dangles, so tests read the plug-ins after Apply, not the page.
    DiscountTabWidget *tab(DiscountSubWindow *window, const QString &brand);

    // Must outlive m_host, whose child windows were given pointers to this study's plug-ins.
    std::unique_ptr<SumalsTest::SampleStudy> m_sample;
    std::unique_ptr<QWidget> m_host;
    // One folder serves the whole run, unlike the two members above, so each test writes its files
    // under names of its own.
    QTemporaryDir m_dir;
};

void DiscountSubWindowTest::init()
{
    // The study has to exist before the fixture can fill it. The tests below rely on what that
    // leaves: for Acme the rows B2, a1, b10, the defaults {B2 10, a1 20} and the current study's
    // {B2 12.5}.
    m_sample = std::make_unique<SumalsTest::SampleStudy>();
    DiscountFixture::setUp(*m_sample);
    m_host = std::make_unique<QWidget>();
    // A fixed size makes the geometry expected in noBrandNoTab() computable.
    m_host->resize(1400, 800);
}

void DiscountSubWindowTest::cleanup()
{
    // The host goes first and takes any window still open with it, while the plug-ins those
    // windows point to are still alive.
    m_host.reset();
    m_sample.reset();
}

DiscountSubWindow *DiscountSubWindowTest::openWindow()
{
    // A child of the host widget: gone with it at the latest.
    return new DiscountSubWindow(m_sample->userPlugin(), m_sample->studyPlugin(), m_host.get());
}

DiscountTabWidget *DiscountSubWindowTest::tab(DiscountSubWindow *window, const QString &brand)
{
    // Matches on the page's brand, not on the tab's title. The result is null for an unknown
    // brand, and callers use it unchecked, so they must name a brand from the fixture.
    for (DiscountTabWidget *tab : window->findChildren<DiscountTabWidget *>()) {
        if (tab->brand() == brand)
            return tab;
    }
    return nullptr;
}

void DiscountSubWindowTest::noBrandNoTab()
{
    // The brands are removed before the window is opened because the tabs are counted right after
    // construction, with no event processed in between.
    m_sample->userPlugin()->setFamilyDiscount({});
    DiscountSubWindow *window = openWindow();
    QCOMPARE(window->findChild<QTabWidget *>("tabWidget")->count(), 0);
    // Half the parent's width, its full height, centred on its window.
    QCOMPARE(window->size(), QSize(700, 800));
    // A window's position is in screen coordinates, so the host's corner is mapped first. The host
    // is 1400 wide and the window 700, which leaves (1400 - 700) / 2 = 350 on either side; the
    // full height leaves no vertical offset.
    QCOMPARE(window->pos(), m_host->mapToGlobal(QPoint(0, 0)) + QPoint(350, 0));
    // Closing destroys the window. Tests that look at it after closing hold it in a QPointer,
    // which turns null at that moment.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    // Without plug-ins the window still opens, empty, and Apply has nothing to hand over.
    auto *bare = new DiscountSubWindow(nullptr, nullptr, m_host.get());
    QCOMPARE(bare->findChild<QTabWidget *>("tabWidget")->count(), 0);
    // There is no result to compare here: the check is that the click gets through with both
    // plug-ins null.
    bare->findChild<QPushButton *>("applyButton")->click();
}

// A stored mode of 1 means discounts per family and 0 one global discount. The rows cross the
// stored mode with whether the brand has families (Acme does, Borel does not) and whether the
// price list is still valid.
void DiscountSubWindowTest::tabsAndModes_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<bool>("globalChecked");
    QTest::addColumn<bool>("familyChecked");
    QTest::addColumn<bool>("familyFrameEnabled");
    QTest::addColumn<bool>("familyTableShown");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<bool>("priceListValid");
    QTest::newRow("per family, with families") << "Acme" << 1 << false << true << true << true << 1 << true;
    QTest::newRow("global, with families") << "Acme" << 0 << true << false << true << false << 0 << true;
    QTest::newRow("global, no family") << "Borel" << 0 << true << false << false << false << 0 << true;
    QTest::newRow("per family but no family: checked, disabled, empty table shown")
        << "Borel" << 1 << false << true << false << true << 1 << true;
    // With 7 stored, neither radio button is checked, yet the family table is shown and Apply
    // stores 1. The bad value is thus replaced as soon as the user applies.
    QTest::newRow("unknown mode: nothing checked, per family") << "Acme" << 7 << false << false << true << true << 1 << true;
    // Same brand and mode as the first row. Only the validity date differs, and it alone disables
    // the family choice; the stored mode is still shown and survives Apply.
    QTest::newRow("price list expired: no discounts per family")
        << "Acme" << 1 << false << true << false << true << 1 << false;
}

void DiscountSubWindowTest::tabsAndModes()
{
    QFETCH(QString, brand);
    QFETCH(int, storedMode);
    QFETCH(bool, globalChecked);
    QFETCH(bool, familyChecked);
    QFETCH(bool, familyFrameEnabled);
    QFETCH(bool, familyTableShown);
    QFETCH(int, modeAfter);
    QFETCH(bool, priceListValid);
    // Yesterday is the latest date that has already passed. It is set before the settings are read
    // and the window is built, so both see an expired list.
    if (!priceListValid)
        m_sample->user()->referenceManager()->setPriceListValidity(QDate::currentDate().addDays(-1));
    // Works on a copy of the current settings and changes one brand's mode, so the discounts from
    // the fixture are still there when the copy is applied.
    DiscountSettings current(m_sample->studyPlugin()->currentDiscountSettings());
    current.setBrandDiscountType(brand, storedMode);
    m_sample->studyPlugin()->applyCurrentDiscountSettings(current);

    DiscountSubWindow *window = openWindow();
    window->show();
    auto *tabs = window->findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Acme"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Borel"));
    DiscountTabWidget *page = tab(window, brand);
    tabs->setCurrentWidget(page);

    QCOMPARE(page->findChild<QRadioButton *>("globalDiscountRadioButton")->isChecked(), globalChecked);
    QCOMPARE(page->findChild<QRadioButton *>("familyDiscountRadioButton")->isChecked(), familyChecked);
    QCOMPARE(page->findChild<QWidget *>("familyDiscountFrame")->isEnabled(), familyFrameEnabled);
    // isVisibleTo() asks whether the table would show if the page did, so the answer does not
    // depend on the page itself being on screen. The next check makes sure that exactly one of the
    // two tables is shown.
    QCOMPARE(page->findChild<QWidget *>("familyDiscountTableView")->isVisibleTo(page), familyTableShown);
    QCOMPARE(page->findChild<QWidget *>("globalDiscountTableView")->isVisibleTo(page), !familyTableShown);

    // The mode shown reaches both settings on Apply.
    window->findChild<QPushButton *>("applyButton")->click();
    // For most rows this equals the stored mode; for the unknown mode it is 1, not 7. The default
    // settings must receive the same value, although the test changed only the current ones.
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandDiscountType(brand), modeAfter);
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandDiscountType(brand), modeAfter);
}

void DiscountSubWindowTest::modelsUnderTester()
{
    DiscountSubWindow *window = openWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Every table's model, and the model under its locale proxy, watched while the window's
    // own controls change them.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // The search covers the whole window, so tables on the tab that is not in front are tested
    // too.
    for (QTableView *view : window->findChildren<QTableView *>()) {
        auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
        QVERIFY(proxy);
        // Both layers are watched because a proxy can pass on a bad signal from its source or add
        // a fault of its own. In QtTest mode a broken model rule fails this test instead of only
        // being logged.
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(proxy), proxy->sourceModel()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Two brands, two tables each, two models per table: 2 * 2 * 2 = 8. A new table or fixture
    // brand changes this number.
    QCOMPARE(testers.size(), std::size_t(8));

    // Typed as the user types it in a cell's editor; Enter hands the value to the model when
    // the events are next processed.
    const auto typeInto = [](QTableView *view, int row, int column, double percent) {
        // Making the cell current is expected to open its editor, which indexWidget() then
        // returns. If none opened, the helper returns false and the caller's QVERIFY stops the
        // test.
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index));
        if (!editor)
            return false;
        // The editor starts with the old value; selecting it makes the typed text replace it
        // instead of adding to it. The number is typed in the system locale, so 44 becomes "44.00"
        // or "44,00" according to the machine.
        editor->selectAll();
        QTest::keyClicks(editor, QLocale::system().toString(percent, 'f', 2));
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    };
    DiscountTabWidget *acme = tab(window, "Acme");
    auto *family = acme->findChild<QTableView *>("familyDiscountTableView");
    // Both tables exist from the start, whichever is shown, so the spies can be set up before the
    // mode is switched.
    auto *global = acme->findChild<QTableView *>("globalDiscountTableView");
    // The testers see each change as the models signal it.
    QSignalSpy familyChanged(family->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy globalChanged(global->model(), &QAbstractItemModel::dataChanged);
    // Row 1 is a1 and column 3 the current study's percent; column 2 holds the default.
    QVERIFY(typeInto(family, 1, 3, 44.0));
    // The value arrives through the event queue, so the check keeps processing events until the
    // signal comes. A plain QCOMPARE here could run too early.
    QTRY_COMPARE(familyChanged.size(), 1);
    QCOMPARE(family->model()->index(1, 3).data().toString(), QLocale::system().toString(44.0, 'f', 2));

    // The click puts the global table in place of the family table, which has to happen before its
    // cell can be typed into.
    acme->findChild<QRadioButton *>("globalDiscountRadioButton")->click();
    QVERIFY(global->isVisible());
    QVERIFY(typeInto(global, 0, 2, 6.0));
    QTRY_COMPARE(globalChanged.size(), 1);
    QCOMPARE(global->model()->index(0, 2).data().toString(), QLocale::system().toString(6.0, 'f', 2));

    acme->findChild<QRadioButton *>("familyDiscountRadioButton")->click();
    const QString fileName = m_dir.filePath("watched.xlsx");
    QVERIFY(writeWorkbook(fileName, {{"B2", "x", 3.0}, {"b10", "y", 4.0}}));
    // Set up after the typed edits, so it counts the import alone. One import must reset the model
    // exactly once.
    QSignalSpy reset(family->model(), &QAbstractItemModel::modelReset);
    QVERIFY(acme->importFromFile(fileName));
    QCOMPARE(reset.size(), 1);
    // The file names only B2 and b10, yet a1 keeps its row: the rows come from the brand's
    // families, and the import changes their default percents.
    QCOMPARE(DiscountFixture::codes(*family->model()), QStringLiteral("B2 a1 b10"));
    QCOMPARE(family->model()->index(2, 2).data().toString(), QLocale::system().toString(4.0, 'f', 2));
}

void DiscountSubWindowTest::headerWidgets()
{
    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    auto *header = qobject_cast<DiscountHeaderView *>(
        acme->findChild<QTableView *>("familyDiscountTableView")->horizontalHeader());
    QVERIFY(header);
    // Section 1, the label column, has no widget and takes the spare width. The two percent
    // sections carry widgets and keep a fixed width, so their titles and buttons always fit.
    QVERIFY(!header->headerWidget(1));
    QCOMPARE(header->headerWidget(2)->text(), QStringLiteral("IDS_REMISE_PAR_DEFAUT"));
    QCOMPARE(header->headerWidget(3)->text(), QStringLiteral("IDS_REMISE_ETUDE_COURANTE"));
    // One widget per percent section, though the view hands the header its model a second time.
    QCOMPARE(header->findChildren<DiscountHeaderWidget *>().size(), 2);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Fixed);
    // The section is one pixel wider than the widget's size hint. Changing a title or a button
    // changes the hint, and this width with it.
    QCOMPARE(header->sectionSize(2), header->headerWidget(2)->sizeHint().width() + 1);
    // Buttons in the order they were added: import, export over the default column; reset,
    // save as default over the current study's column.
    auto buttonTexts = [](QWidget *widget) {
        // findChildren() lists the children in the order they were added, so this checks the order
        // of the buttons as well as their presence.
        QStringList texts;
        for (QToolButton *button : widget->findChildren<QToolButton *>())
            texts.append(button->defaultAction()->text());
        return texts;
    };
    QCOMPARE(buttonTexts(header->headerWidget(2)), QStringList({"IDS_IMPORTER", "IDS_EXPORTER"}));
    QCOMPARE(buttonTexts(header->headerWidget(3)), QStringList({"IDS_REINITIALISER", "IDS_SAUVEGARDER_DEFAUT"}));
    // The global table's header has titles but no buttons.
    auto *globalHeader = qobject_cast<DiscountHeaderView *>(
        acme->findChild<QTableView *>("globalDiscountTableView")->horizontalHeader());
    QVERIFY(globalHeader->headerWidget(2)->findChildren<QToolButton *>().isEmpty());
}

void DiscountSubWindowTest::cancelDropsEdits_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("window closed") << 1;
    QTest::newRow("Escape") << 2;
}

void DiscountSubWindowTest::cancelDropsEdits()
{
    QFETCH(int, way);
    // These are copies taken before the window opens, so they still hold the old values if an edit
    // leaks into the plug-ins.
    const DiscountSettings defaultsBefore(m_sample->userPlugin()->defaultDiscountSettings());
    const DiscountSettings currentBefore(m_sample->studyPlugin()->currentDiscountSettings());
    QSignalSpy defaultApplied(m_sample->userPlugin(), &SumalsUserPlugin::defaultDiscountApplied);
    QSignalSpy currentApplied(m_sample->studyPlugin(), &SumalsStudyPlugin::currentDiscountSettingsApplied);

    QPointer<DiscountSubWindow> window = openWindow();
    window->show();
    DiscountTabWidget *acme = tab(window, "Acme");
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    // The three edits cover the three things Cancel has to drop: B2's current percent (12.5 to
    // 44), a1's default (20 to 3) and the brand's mode.
    QVERIFY(family->setData(family->index(0, 3), QLocale::system().toString(44.0, 'f', 2)));
    QVERIFY(family->setData(family->index(1, 2), QLocale::system().toString(3.0, 'f', 2)));
    acme->findChild<QRadioButton *>("globalDiscountRadioButton")->setChecked(true);

    if (way == 0)
        window->findChild<QPushButton *>("cancelButton")->click();
    else if (way == 1)
        window->close();
    else
        QTest::keyClick(window, Qt::Key_Escape);
    // Deletion is deferred to the event loop, so the test has to wait for it. After this line acme
    // and family point to deleted objects and must not be used.
    QTRY_VERIFY(window.isNull());

    QCOMPARE(defaultApplied.size(), 0);
    QCOMPARE(currentApplied.size(), 0);
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandFamilyDiscounts("Acme"),
             currentBefore.brandFamilyDiscounts("Acme"));
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandFamilyDiscounts("Acme"),
             defaultsBefore.brandFamilyDiscounts("Acme"));
    // Still 1, per family, although the global radio button was checked before the window was
    // dismissed.
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandDiscountType("Acme"), 1);
}

void DiscountSubWindowTest::applyHandsOverBothCopies()
{
    // Each signal adds one entry, so the later comparison checks both the order and that neither
    // plug-in signals twice.
    QStringList order;
    connect(m_sample->userPlugin(), &SumalsUserPlugin::defaultDiscountApplied, this, [&] { order << "user"; });
    connect(m_sample->studyPlugin(), &SumalsStudyPlugin::currentDiscountSettingsApplied, this, [&] { order << "study"; });

    QPointer<DiscountSubWindow> window = openWindow();
    DiscountTabWidget *borel = tab(window, "Borel");
    QAbstractItemModel *global = borel->findChild<QTableView *>("globalDiscountTableView")->model();
    // The default and current columns get different values, 6.5 and 8.0, so settings handed to the
    // wrong plug-in would show up.
    QVERIFY(global->setData(global->index(0, 2), QLocale::system().toString(6.5, 'f', 2)));
    QVERIFY(global->setData(global->index(0, 3), QLocale::system().toString(8.0, 'f', 2)));
    DiscountTabWidget *acme = tab(window, "Acme");
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    QVERIFY(family->setData(family->index(2, 3), QLocale::system().toString(15.25, 'f', 2)));
    // Nothing reaches the plug-ins before Apply.
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandGlobalDiscount("Borel"), 0.0);

    window->findChild<QPushButton *>("applyButton")->click();
    // The default settings reach the user plug-in before the current settings reach the study.
    // Code that listens to the study's signal can therefore already read the new defaults.
    QCOMPARE(order, QStringList({"user", "study"}));
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandGlobalDiscount("Borel"), 6.5);
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandGlobalDiscount("Borel"), 8.0);
    // Only b10 was edited, so B2 keeps its 12.5 and a1, which has no current discount, gains no
    // zero entry.
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandFamilyDiscounts("Acme"),
             (Discounts{{"B2", 12.5}, {"b10", 15.25}}));
    // The copies served the user: the applied settings still allow discounts per family.
    QVERIFY(m_sample->studyPlugin()->currentDiscountSettings().isDiscountFamilyAllowed());
    QTRY_VERIFY(window.isNull());
}

void DiscountSubWindowTest::resetAndSaveAsDefault()
{
    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    QAction *reset = actionNamed(acme, "IDS_REINITIALISER");
    QAction *save = actionNamed(acme, "IDS_SAUVEGARDER_DEFAUT");
    // Checked before use, because actionNamed() returns null if a title has changed.
    QVERIFY(reset && save);
    QVERIFY(actionNamed(acme, "IDS_IMPORTER")->isEnabled());
    QVERIFY(actionNamed(acme, "IDS_EXPORTER")->isEnabled());
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();

    // Defaults {B2 10, a1 20} and current {B2 12.5} differ.
    QVERIFY(reset->isEnabled() && save->isEnabled());
    // Copies the current column over the defaults. B2 goes from 10 to 12.5, and a1 from 20 to 0
    // because the current study has no discount for it.
    save->trigger();
    // Both actions are enabled only while the two columns differ, so running either one disables
    // both.
    QVERIFY(!reset->isEnabled() && !save->isEnabled());
    QCOMPARE(family->index(0, 2).data().toString(), QLocale::system().toString(12.5, 'f', 2));
    QCOMPARE(family->index(1, 2).data().toString(), QLocale::system().toString(0.0, 'f', 2));

    QVERIFY(family->setData(family->index(0, 3), QLocale::system().toString(1.0, 'f', 2)));
    QVERIFY(reset->isEnabled() && save->isEnabled());
    // Reset copies the other way, from default to current: B2's 1.0 becomes 12.5 again, the
    // default saved above.
    reset->trigger();
    QVERIFY(!reset->isEnabled() && !save->isEnabled());
    QCOMPARE(family->index(0, 3).data().toString(), QLocale::system().toString(12.5, 'f', 2));
}

void DiscountSubWindowTest::languageChangeRetitlesTwoActions()
{
    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    // The translator knows "Import" too, yet the check below still finds that action under its
    // key: a language change retitles only reset and save as default.
    SumalsTest::KeyTranslator texts("DiscountTabWidget", {{"IDS_REINITIALISER", "Reset"},
                                                          {"IDS_SAUVEGARDER_DEFAUT", "Save as default"},
                                                          {"IDS_IMPORTER", "Import"}});
    // Widgets are told of the new language through posted events, so processEvents() has to run
    // before the titles are read.
    QCoreApplication::installTranslator(&texts);
    QCoreApplication::processEvents();
    QVERIFY(actionNamed(acme, "Reset"));
    QVERIFY(actionNamed(acme, "Save as default"));
    QVERIFY(actionNamed(acme, "IDS_IMPORTER"));
    // Taken out again so that later tests find their actions by key.
    QCoreApplication::removeTranslator(&texts);
}

void DiscountSubWindowTest::exportReadBack()
{
    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    const QString fileName = m_dir.filePath("acme.xlsx");
    QVERIFY(acme->exportToFile(fileName));

    // Rows B2, a1, b10: code, label, default percent; the current study's column is not written.
    struct Row
    {
        QString code;
        QString label;
        double percent;
    };
    // b10 has no stored default and is written as 0.0, not left out. The labels are keys since no
    // translator is installed, with the family code in upper case: a1 gives ..._A1.
    const QList<Row> expected = {{"B2", "IDS_DISCOUNTS_FAMILY_PRO_ACME_B2", 10.0},
                                 {"a1", "IDS_DISCOUNTS_FAMILY_PRO_ACME_A1", 20.0},
                                 {"b10", "IDS_DISCOUNTS_FAMILY_PRO_ACME_B10", 0.0}};

    // The first pass reads the file with the library that wrote it. That cannot reveal a mistake
    // shared by writer and reader, so openpyxl reads the same file again below.
    const QXlsx::Document ours(fileName);
    QCOMPARE(ours.errorString(), QString());
    QCOMPARE(ours.sheetNames().size(), 1);
    // Three rows by three columns starting at A1: there is no title row, and nothing in column D.
    QCOMPARE(ours.dimension(), QXlsx::CellRange(1, 1, 3, 3));
    // The writer stores Excel's width with its cell padding: within a character of 60.
    QVERIFY2(std::abs(ours.columnWidth(2) - 60.0) < 1.0, qPrintable(QString::number(ours.columnWidth(2))));
    QCOMPARE(ours.columnWidth(4), 0.0);
    for (int r = 0; r < expected.size(); ++r) {
        QCOMPARE(ours.read(r + 1, 1).toString(), expected[r].code);
        QCOMPARE(ours.read(r + 1, 2).toString(), expected[r].label);
        // The percent must be stored as a number. As text it would look the same in a spreadsheet
        // but could not be used in a sum.
        QCOMPARE(ours.read(r + 1, 3).typeId(), QMetaType::Double);
        QCOMPARE(ours.read(r + 1, 3).toDouble(), expected[r].percent);
        QCOMPARE(ours.cellFormat(r + 1, 3).numberFormat(), QStringLiteral("0.00"));
        QCOMPARE(ours.cellFormat(r + 1, 3).horizontalAlignment(), QXlsx::Format::AlignRight);
    }

    const QXlsxTest::OutsideWorkbook openpyxl = QXlsxTest::readWithOpenpyxl(fileName);
    QCOMPARE(openpyxl.error, QString());
    QCOMPARE(openpyxl.sheets.size(), 1);
    const QXlsxTest::OutsideSheet &sheet = openpyxl.sheets[0];
    // 3 rows * 3 columns = 9 cells. Blank but formatted cells would raise the count.
    QCOMPARE(sheet.cells.size(), 9);
    for (int r = 0; r < expected.size(); ++r) {
        QCOMPARE(sheet.cell(r + 1, 1)->value.toString(), expected[r].code);
        // openpyxl marks text cells "s" and numbers "n".
        QCOMPARE(sheet.cell(r + 1, 1)->type, QStringLiteral("s"));
        QCOMPARE(sheet.cell(r + 1, 2)->value.toString(), expected[r].label);
        const QXlsxTest::OutsideCell *percent = sheet.cell(r + 1, 3);
        QCOMPARE(percent->type, QStringLiteral("n"));
        QCOMPARE(percent->value.toDouble(), expected[r].percent);
        QCOMPARE(percent->numberFormat, QStringLiteral("0.00"));
        QCOMPARE(percent->horizontal, QStringLiteral("right"));
        QVERIFY(!sheet.cell(r + 1, 4));
    }
    // Column B, the labels, is the only one given a width.
    QCOMPARE(sheet.widths.keys(), QStringList({"B"}));
    QVERIFY(std::abs(sheet.widths.value("B") - 60.0) < 1.0);
}

void DiscountSubWindowTest::exportFailureIsReported()
{
    DiscountSubWindow *window = openWindow();
    SeenMessage seen;
    const auto guard = answerMessageBoxes(&seen);
    // The parent folder does not exist, so saving has to fail. The failure must show both as a
    // false return and as one message with a reason in its detail text.
    QVERIFY(!tab(window, "Acme")->exportToFile(m_dir.filePath("no such folder/acme.xlsx")));
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.text, QStringLiteral("IDS_REMISE_EXPORTATION_ECHEC"));
    QVERIFY(!seen.detail.isEmpty());
}

// answer is the name typed into the dialog, with an empty one meaning Cancel. written is the file
// expected to appear, and messages the number of message boxes.
void DiscountSubWindowTest::fileDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("messages");
    QTest::newRow("export cancelled") << "IDS_EXPORTER" << "" << "" << 0;
    QTest::newRow("export without a suffix gets .xlsx") << "IDS_EXPORTER" << "remises" << "remises.xlsx" << 0;
    QTest::newRow("import cancelled") << "IDS_IMPORTER" << "" << "" << 0;
    QTest::newRow("import of a file that is not a workbook") << "IDS_IMPORTER" << "notes.txt" << "" << 1;
}

void DiscountSubWindowTest::fileDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(int, messages);
    // A folder of its own, not m_dir, so the listing at the end shows only what this row wrote.
    QTemporaryDir dir;
    QFile notes(dir.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    // Reads like a discount list but is plain text, so the import has to refuse it by its content.
    notes.write("B2;10\n");
    notes.close();

    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    QSignalSpy reset(family, &QAbstractItemModel::modelReset);
    SeenMessage seen;
    const auto boxes = answerMessageBoxes(&seen);
    // Answers the file dialog: the file name in the folder, or Cancel for an empty answer.
    QTimer dialogs;
    connect(&dialogs, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (answer.isEmpty()) {
                dialog->reject();
            } else {
                // Typed as the user types it, over the proposed name.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(dir.filePath(answer));
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object system.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        }
    });
    dialogs.start(20);
    // Does not return until the dialog, and any message box after it, is closed. Both timers must
    // already be running, or the test would hang here.
    actionNamed(acme, action)->trigger();
    dialogs.stop();

    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll("notes.txt");
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    QCOMPARE(seen.count, messages);
    // Neither a cancelled import nor a refused one may reset the table.
    QCOMPARE(reset.size(), 0);
}

void DiscountSubWindowTest::importGoodWorkbook()
{
    DiscountSubWindow *window = openWindow();
    const QString fileName = m_dir.filePath("acme-export.xlsx");
    QVERIFY(tab(window, "Acme")->exportToFile(fileName));

    // Into another brand's tab: that brand's defaults become the file's rows, whatever its
    // families; the current study's values and the other brand stay.
    DiscountTabWidget *borel = tab(window, "Borel");
    // The fixture gives Borel no families, so the imported codes match none of its rows. They are
    // kept in its defaults all the same.
    QVERIFY(borel->importFromFile(fileName));
    window->findChild<QPushButton *>("applyButton")->click();
    const DiscountSettings &defaults = m_sample->userPlugin()->defaultDiscountSettings();
    // b10 is stored as an explicit 0.0 because the file has a row for it, while Acme's own
    // defaults, from which the file was made, have no b10 entry.
    QCOMPARE(defaults.brandFamilyDiscounts("Borel"), (Discounts{{"B2", 10.0}, {"a1", 20.0}, {"b10", 0.0}}));
    QCOMPARE(defaults.brandFamilyDiscounts("Acme"), (Discounts{{"B2", 10.0}, {"a1", 20.0}}));
    QCOMPARE(m_sample->studyPlugin()->currentDiscountSettings().brandFamilyDiscounts("Borel"), Discounts());

    // Hand-written: a repeated code keeps its last value, blank rows are passed over, numbers
    // written as text read in C notation.
    auto *again = openWindow();
    const QString handMade = m_dir.filePath("hand.xlsx");
    // These fill sheet rows 1 to 5. B2 is read as 1.0 and then 2.5, a1 has no label and the text
    // "7.5", and b10 has no percent at all, which counts as 0. The table then shows 2.5, 7.5 and
    // 0.
    QVERIFY(writeWorkbook(handMade, {{"B2", "x", 1.0}, {}, {"B2", "y", 2.5}, {"a1", QVariant(), "7.5"}, {"b10"}}));
    DiscountTabWidget *acme = tab(again, "Acme");
    QVERIFY(acme->importFromFile(handMade));
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    QCOMPARE(DiscountFixture::codes(*family), QStringLiteral("B2 a1 b10"));
    QCOMPARE(family->index(0, 2).data().toString(), QLocale::system().toString(2.5, 'f', 2));
    QCOMPARE(family->index(1, 2).data().toString(), QLocale::system().toString(7.5, 'f', 2));
    QCOMPARE(family->index(2, 2).data().toString(), QLocale::system().toString(0.0, 'f', 2));
}

void DiscountSubWindowTest::importLibreOfficeWorkbook()
{
    DiscountSubWindow *window = openWindow();
    const QString ours = m_dir.filePath("lo-source.xlsx");
    QVERIFY(tab(window, "Acme")->exportToFile(ours));
    QTemporaryDir out;
    QString error;
    // Another program rewrites the workbook, so its inner layout may differ from our writer's
    // while the cells stay the same. The import has to give the same three rows either way.
    const QString converted = QXlsxTest::convertWithLibreOffice(ours, QStringLiteral("xlsx"), out.path(), &error);
    // An empty path means the conversion failed. The message then names LibreOffice, so a missing
    // installation is not mistaken for an import error.
    QVERIFY2(!converted.isEmpty(), qPrintable("LibreOffice could not convert the workbook: " + error));

    DiscountTabWidget *borel = tab(window, "Borel");
    QVERIFY(borel->importFromFile(converted));
    window->findChild<QPushButton *>("applyButton")->click();
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandFamilyDiscounts("Borel"),
             (Discounts{{"B2", 10.0}, {"a1", 20.0}, {"b10", 0.0}}));
}

void DiscountSubWindowTest::importEmptySheetClears()
{
    DiscountSubWindow *window = openWindow();
    const QString fileName = m_dir.filePath("empty.xlsx");
    // One sheet without cells is a valid file with no discounts, not a damaged one, so the import
    // succeeds.
    QVERIFY(writeWorkbook(fileName, {}));
    DiscountTabWidget *acme = tab(window, "Acme");
    QVERIFY(acme->importFromFile(fileName));
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    // The family rows remain and show 0. The stored defaults end up as an empty table, not as a
    // list of zeros.
    for (int row = 0; row < family->rowCount(); ++row)
        QCOMPARE(family->index(row, 2).data().toString(), QLocale::system().toString(0.0, 'f', 2));
    window->findChild<QPushButton *>("applyButton")->click();
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandFamilyDiscounts("Acme"), Discounts());
}

// A first row counts as titles when its percent cell holds text that is not a number, such as
// "Rate". Here "first" means the first row with content: in the second case it is sheet row 2.
void DiscountSubWindowTest::importSkipsAFirstRowOfTitles_data()
{
    QTest::addColumn<QList<QList<QVariant>>>("rows");
    QTest::addColumn<Discounts>("imported");
    QTest::newRow("titles in every column")
        << QList<QList<QVariant>>{{"Code", "Designation", "Discount %"}, {"B2", "x", 1.0}, {"a1", "y", 2.5}}
        << Discounts{{"B2", 1.0}, {"a1", 2.5}};
    QTest::newRow("titles after an empty first sheet row")
        << QList<QList<QVariant>>{{}, {"Family", QVariant(), "Rate"}, {"b10", "z", 4.0}} << Discounts{{"b10", 4.0}};
    // A number written as text is a rate, in the first row too.
    QTest::newRow("a first rate that is a number written as text")
        << QList<QList<QVariant>>{{"B2", "x", "7.5"}, {"a1", "y", 2.0}} << Discounts{{"B2", 7.5}, {"a1", 2.0}};
}

void DiscountSubWindowTest::importSkipsAFirstRowOfTitles()
{
    QFETCH(QList<QList<QVariant>>, rows);
    QFETCH(Discounts, imported);
    const QString fileName = m_dir.filePath("titled.xlsx");
    QVERIFY(writeWorkbook(fileName, rows));

    DiscountSubWindow *window = openWindow();
    SeenMessage seen;
    {
        // The guard covers the import alone. The count of 0 below shows that titles are skipped
        // without a word to the user.
        const auto guard = answerMessageBoxes(&seen);
        QVERIFY(tab(window, "Acme")->importFromFile(fileName));
    }
    QCOMPARE(seen.count, 0);
    window->findChild<QPushButton *>("applyButton")->click();
    // The import replaces the brand's defaults as a whole. After the second case only b10 is left,
    // and the fixture's B2 and a1 are gone.
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandFamilyDiscounts("Acme"), imported);
}

// The workbook gets the percents as they are stored, not as the table rounds them for display.
void DiscountSubWindowTest::exportWritesTheStoredPercents()
{
    const QString source = m_dir.filePath("fine.xlsx");
    // Each value has three decimals, one more than the table shows: 99.999 is displayed as 100.00.
    // An export that took the displayed text would fail the comparisons below.
    QVERIFY(writeWorkbook(source, {{"B2", "x", 12.345}, {"a1", "y", 0.125}, {"b10", "z", 99.999}}));
    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    QVERIFY(acme->importFromFile(source));

    const QString fileName = m_dir.filePath("fine-export.xlsx");
    QVERIFY(acme->exportToFile(fileName));
    const QXlsx::Document exported(fileName);
    QCOMPARE(exported.read(1, 1).toString(), QStringLiteral("B2"));
    QCOMPARE(exported.read(1, 3).toDouble(), 12.345);
    QCOMPARE(exported.read(2, 1).toString(), QStringLiteral("a1"));
    QCOMPARE(exported.read(2, 3).toDouble(), 0.125);
    QCOMPARE(exported.read(3, 1).toString(), QStringLiteral("b10"));
    QCOMPARE(exported.read(3, 3).toDouble(), 99.999);
}

// Each name here must match a branch in importRefused(), which builds the file. "missing" has no
// branch on purpose, so its file is never created.
void DiscountSubWindowTest::importRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("two sheets") << "two sheets";
    QTest::newRow("a percent that is text") << "text percent";
    QTest::newRow("a row of titles below the first row") << "titles below";
    // "150" is text but also a number, so the row is not taken for titles and is refused for
    // exceeding 100.
    QTest::newRow("a first row whose percent is a number above 100 as text") << "first row above 100";
    QTest::newRow("a percent above 100") << "above 100";
    QTest::newRow("a negative percent") << "negative";
    QTest::newRow("not a zip file") << "garbage";
    QTest::newRow("a package without a workbook") << "no workbook";
    QTest::newRow("a sheet whose rows go beyond the limit") << "too many rows";
    QTest::newRow("no such file") << "missing";
}

void DiscountSubWindowTest::importRefused()
{
    QFETCH(QString, kind);
    const QString fileName = m_dir.filePath(kind + ".xlsx");
    if (kind == "two sheets") {
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", 1.0}}, 2));
    } else if (kind == "text percent") {
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", 1.0}, {"a1", "y", "lots"}}));
    } else if (kind == "titles below") {
        // The same kind of row that is skipped at the top is an error in row 2, where it could be
        // damaged data.
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", 1.0}, {"Code", "Designation", "Discount"}}));
    } else if (kind == "first row above 100") {
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", "150"}, {"a1", "y", 1.0}}));
    } else if (kind == "above 100") {
        // Just above the upper limit, so a check that rounded or cut off the decimals would let it
        // through.
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", 100.5}}));
    } else if (kind == "negative") {
        QVERIFY(writeWorkbook(fileName, {{"B2", "x", -1.0}}));
    } else if (kind == "garbage") {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A repeated byte has no zip structure at all, whereas the next case is a readable package
        // that lacks a workbook.
        file.write(QByteArray(4096, '\x5a'));
    } else if (kind == "no workbook") {
        QVERIFY(QXlsxTest::writePackage(fileName, {{"hello.txt", "not a workbook"}}));
    } else if (kind == "too many rows") {
        // Two short rows are enough, since the second claims number 900000. That is within the
        // 1048576 rows an Excel sheet can hold, so the file is refused by a lower limit of the
        // reading side.
        QVERIFY(QXlsxTest::writePackage(
            fileName, QXlsxTest::minimalWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>B2</t></is></c></row>"
                                                 "<row r=\"900000\"><c r=\"C900000\"><v>5</v></c></row>")));
    }

    DiscountSubWindow *window = openWindow();
    DiscountTabWidget *acme = tab(window, "Acme");
    QAbstractItemModel *family = acme->findChild<QTableView *>("familyDiscountTableView")->model();
    QSignalSpy reset(family, &QAbstractItemModel::modelReset);
    SeenMessage seen;
    {
        const auto guard = answerMessageBoxes(&seen);
        // All the kinds must end alike: a false return, one message with the same title and text,
        // and a detail that gives the reason.
        QVERIFY(!acme->importFromFile(fileName));
    }
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QStringLiteral("IDS_IMPORTATION_VERS"));
    QCOMPARE(seen.text, QStringLiteral("IDS_REMISE_IMPORTATION_FICHIER_INCORRECT"));
    QVERIFY2(!seen.detail.isEmpty(), "the message says what is wrong with the file");
    // No reset means the file was rejected before the table was touched, so the rows read ahead of
    // the bad one are not kept either.
    QCOMPARE(reset.size(), 0);

    // Applying after a refused import must store the old defaults, not a half-read file.
    window->findChild<QPushButton *>("applyButton")->click();
    QCOMPARE(m_sample->userPlugin()->defaultDiscountSettings().brandFamilyDiscounts("Acme"),
             (Discounts{{"B2", 10.0}, {"a1", 20.0}}));
}

void DiscountSubWindowTest::renderWindow()
{
    // There is one translator per class because Qt looks texts up by context, which here is the
    // class name.
    SumalsTest::KeyTranslator windowTexts("DiscountSubWindow", {{"IDS_PARAMETRAGE_DES_REMISES", "Discount settings"},
                                                                {"IDS_APPLIQUER", "Apply"},
                                                                {"IDS_ANNULER", "Cancel"}});
    SumalsTest::KeyTranslator tabTexts("DiscountTabWidget", {{"IDS_BOUTON_RADIO_REMISE_GLOBALE", "Global discount"},
                                                             {"IDS_BOUTON_RADIO_REMISE_FAMILLES", "Discount per family"},
                                                             {"IDS_REINITIALISER", "Reset"},
                                                             {"IDS_SAUVEGARDER_DEFAUT", "Save as default"},
                                                             {"IDS_IMPORTER", "Import"},
                                                             {"IDS_EXPORTER", "Export"}});
    SumalsTest::KeyTranslator modelTexts("DiscountTableModel", {{"IDS_CODE_FAMILLE", "Family code"},
                                                                {"IDS_DESIGNATION", "Designation"},
                                                                {"IDS_REMISE_PAR_DEFAUT", "Default discount"},
                                                                {"IDS_REMISE_ETUDE_COURANTE", "Current study"},
                                                                {"IDS_DISCOUNTS_FAMILY_PRO_ACME_B2", "Circuit breakers"},
                                                                {"IDS_DISCOUNTS_FAMILY_PRO_ACME_A1", "Enclosures"},
                                                                {"IDS_DISCOUNTS_FAMILY_PRO_ACME_B10", "Cable glands"}});
    // Installed before the window is built: the import and export actions keep the title they were
    // created with, so a later installation would leave their keys in the picture.
    for (QTranslator *texts : std::initializer_list<QTranslator *>{&windowTexts, &tabTexts, &modelTexts})
        QCoreApplication::installTranslator(texts);

    DiscountSubWindow *window = openWindow();
    window->resize(760, 560);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *view = tab(window, "Acme")->findChild<QTableView *>("familyDiscountTableView");
    // Makes a1's current-study cell the current one, so the picture shows a table in use with that
    // cell's editor open.
    view->setCurrentIndex(view->model()->index(1, 3));
    QCoreApplication::processEvents();
    // The folder is set by a macro at build time and must already exist, as save() does not create
    // it.
    const QString png = QDir(QStringLiteral(SUMALS_RENDER_DIR)).filePath("DiscountSubWindow.png");
    // Only the saving is checked. The picture is not compared with anything and is meant to be
    // looked at.
    QVERIFY(window->grab().save(png));
    qInfo("rendered %s", qPrintable(png));

    for (QTranslator *texts : std::initializer_list<QTranslator *>{&windowTexts, &tabTexts, &modelTexts})
        QCoreApplication::removeTranslator(texts);
}

// Provides a main() with a QApplication, which widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(DiscountSubWindowTest)
#include "DiscountSubWindowTest.moc"
