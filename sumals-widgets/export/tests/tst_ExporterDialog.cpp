// The export window and its export run, driven as a user would: through its buttons, boxes and
// menu entries, with the file dialogs answered by a script. Written files are read back.

#include "DataProxyModel.h"
#include "ExportFixture.h"
#include "ExportDialogs.h"
#include "ExporterDialog.h"
#include "ExporterFactory.h"
#include "KorvoCheckableMenuItem.h"
#include "KorvoPanel.h"
#include "KorvoPanelHorsEnveloppe.h"
#include "KorvoScrollableMenu.h"
#include "KorvoSettings.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "ReorderableListWidget.h"
#include "ReportModelBuilder.h"
#include "SampleStudy.h"
#include "SumalSettings.h"
#include "SumalsPanelPlugin.h"
#include "SumalsSortProxyModel.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "ViewSettingsSumal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <limits>

using SumalsTest::SampleStudy;

namespace {

// The user's answers to the window's dialogs, in order; what the window asked and did is
// recorded. An answer list that runs out answers "cancel".
class ScriptedDialogs : public Exporter::ExportDialogs
{
public:
    // The instance registers itself, and its destructor leaves no dialogs registered rather than
    // the ones before it. Two instances must therefore not overlap: a test that needs new answers
    // lets the first go out of scope or refills its lists.
    ScriptedDialogs() { setCurrent(this); }
    ~ScriptedDialogs() override { setCurrent(nullptr); }

    // The request is recorded before the answer is taken, so a cancelled question is counted too.
    // Answers are used up from the front of the list, and the empty text is what stands for
    // "cancel".
    QString existingDirectory(QWidget*, const QString&, const QString& folder) override
    {
        folderStarts.append(folder);
        noteWindowShown();
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }

    QString saveFileName(QWidget*, const QString&, const QString& proposedPath, const QString& filter) override
    {
        proposals.append(proposedPath);
        filters.append(filter);
        noteWindowShown();
        return files.isEmpty() ? QString() : files.takeFirst();
    }

    // Warnings and opened files are only recorded: no message box waits for a click and no other
    // program is started during the tests.
    void warning(QWidget*, const QString&, const QString& text) override { warnings.append(text); }
    void openFile(const QString& path) override { opened.append(path); }

    QStringList folders;
    QStringList files;
    QStringList folderStarts;
    QStringList proposals;
    QStringList filters;
    QStringList warnings;
    QStringList opened;
    bool windowSeen = false;

private:
    void noteWindowShown()
    {
        // Seen: its window is on the screen, not only marked visible.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A widget has no window handle until its native window is made, so the handle is
            // tested before it is asked. The result is taken at the moment of the question, which
            // lets exporterWithoutOptions tell that the window was not on screen even for a short
            // time.
            if (qobject_cast<ExporterDialog*>(widget) && widget->windowHandle() && widget->windowHandle()->isVisible())
                windowSeen = true;
        }
    }
};

// A missing child ends the whole program through qFatal, so callers use the result without a null
// check. T may be a base class: click looks for QAbstractButton and so finds push buttons and
// radio buttons alike.
template <typename T>
T* child(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// The tests read files and recorded answers right after this call, so they count on the export
// running inside it. QAbstractButton::click does nothing on a disabled button.
void click(QWidget* window, const char* button)
{
    child<QAbstractButton>(window, button)->click();
}

QString readText(const QString& path)
{
    return QString::fromUtf8(ExportTest::readFile(path));
}

// The name is asked from a fresh exporter, so the expected file names follow the exporter's own
// base name and need not repeat it here.
QString baseName(Exporter::Format format, Exporter::Type type)
{
    return Exporter::createExporter(format, type)->baseName();
}

// The parts of the window a user sees, by object name, space-separated.
QString visibleParts(QWidget* window)
{
    // The result lists the parts in this order, and the expected strings in visibility_data are
    // compared as whole texts, so a part added or moved here changes them too.
    static const char* const parts[] = {"panelGroup", "selectPanelButton", "columnGroup", "optionGroup",
                                        "detailedCheckBox", "oneFilePerPanelCheckBox", "panelMarkingCheckBox",
                                        "customServiceCheckBox", "customServiceGroup"};
    QStringList visible;
    for (const char* part : parts) {
        // isVisibleTo tells whether the part would be seen once the window is shown, so the state
        // can be read from a window that was never put on screen.
        if (child<QWidget>(window, part)->isVisibleTo(window))
            visible.append(QString::fromLatin1(part));
    }
    return visible.join(u' ');
}

// The column list as "c+" (checked) and "c-" entries of model columns, in displayed order.
QString columnListState(QWidget* window)
{
    // The item data holds the model column, which stays the same when the user moves the entry.
    // "1- 0+" means that model column 1 stands first, unchecked, followed by column 0, checked.
    auto* list = child<ReorderableListWidget>(window, "columnList");
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(QString::number(list->itemData(row).toInt()) + (list->isItemChecked(row) ? u'+' : u'-'));
    return entries.join(u' ');
}

// Items of other kinds are skipped, so positions in the result count checkable entries alone.
// Position 0 is the entry for all panels, with id -1, and the first panel is at position 1.
// Without a menu of the expected class the list is empty.
QList<KorvoCheckableMenuItem*> panelMenuEntries(QWidget* window)
{
    auto* menu = qobject_cast<KorvoScrollableMenu*>(child<QToolButton>(window, "selectPanelButton")->menu());
    QList<KorvoCheckableMenuItem*> entries;
    if (!menu)
        return entries;
    for (QWidget* item : menu->items()) {
        if (auto* entry = qobject_cast<KorvoCheckableMenuItem*>(item))
            entries.append(entry);
    }
    return entries;
}

QString menuState(QWidget* window)
{
    QStringList entries;
    for (const KorvoCheckableMenuItem* entry : panelMenuEntries(window))
        entries.append(QString::number(entry->id()) + (entry->isChecked() ? u'+' : u'-'));
    return entries.join(u' ');
}

// A four-column report table "A" to "D" under the given table id, one group of two items.
class SmallTable
{
public:
    explicit SmallTable(const QString& tableId, const QStringList& titles = {"A", "B", "C", "D"})
    {
        QList<SumalsTest::ReportColumn> columns;
        // The lower-case title serves as the column's key. An empty title is allowed and gives a
        // column without a heading, as columnWithoutTitleNotOffered needs.
        for (const QString& title : titles)
            columns.append({title.toLower(), title});
        // Both items carry four values even if fewer titles are given; with two titles the second
        // column shows "b1" and "b2", which materialListRedirection looks for in the file.
        m_source = SumalsTest::makeReportModel(
            QList<SumalsTest::ReportGroup>{{"G", {SumalsTest::item({"a1", "b1", "c1", "d1"}),
                                                  SumalsTest::item({"a2", "b2", "c2", "d2"})}}},
            columns);
        m_model.setSourceModel(m_source.get());
        m_model.setTableId(tableId);
    }
    DataProxyModel* model() { return &m_model; }

private:
    // The source is declared before the proxy that reads it, so it is destroyed after it. The
    // SmallTable itself has to outlive the windows' use of its model.
    std::unique_ptr<SumalsTest::ReportModel> m_source;
    DataProxyModel m_model;
};

} // namespace

// Each test builds a sample study, opens a window on it, scripts the dialog answers and clicks the
// export button, then looks at the files, the recorded questions and the window. Windows are held
// in QPointer because a finished export closes and deletes them: a null pointer is the sign of a
// closed window. The deletion is deferred, so tests wait for it or deliver the pending events
// themselves.
class ExporterDialogTest : public QObject
{
    Q_OBJECT

private:
    // A window over the first panel's material table of sample, not shown.
    ExporterDialog* makeWindow(SampleStudy& sample, Exporter::Format format, Exporter::Type type,
                               SumalSettings* options = nullptr, QAbstractItemModel* model = nullptr,
                               int settingsFile = 25)
    {
        // The settings file number must be the one a test uses when it stores or reads the column
        // choice through the user's settings; 25 is the default here. Null options or a null model
        // are allowed, the latter meaning the first panel's material table.
        ExporterDialog::Settings settings;
        settings.optionSettings = options;
        settings.view = sample.materialView();
        settings.settingsFile = settingsFile;
        settings.sortedSection = 0;
        // The window has no parent, so it is a top-level widget, and cleanup can find and delete
        // it when a test returns early.
        auto* window = new ExporterDialog(format, type, settings, sample.user(), nullptr);
        window->setCurrentModel(model ? model : sample.materialModel(0));
        return window;
    }

private Q_SLOTS:
    void init()
    {
        // This runs before each test and each data row, so files left by one row cannot make a
        // name look taken in the next.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }
    void cleanup()
    {
        // Windows the test left open go with their pending deletions.
        QList<QPointer<ExporterDialog>> windows;
        // The windows are collected first and deleted afterwards. QPointer turns null if deleting
        // one window takes another with it, and deleting null does nothing.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ExporterDialog*>(widget))
                windows.append(window);
        }
        qDeleteAll(windows);
        // The folder goes with its files once the windows are deleted.
        m_folder.reset();
    }

    void visibility_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("hiddenOptions");
        QTest::addColumn<QList<int>>("checkedOptions");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<bool>("allPanelsChosen");

        // The shared text for the three table formats in panel scope. The rows then take parts
        // away: study scope loses the panel group and the one-file box, and hiding the detailed
        // option takes the whole option group, the one-file box included.
        const QString table = "panelGroup selectPanelButton columnGroup optionGroup detailedCheckBox "
                              "oneFilePerPanelCheckBox";
        for (int format : {Exporter::Excel, Exporter::Csv, Exporter::Text}) {
            const QByteArray name = QByteArray::number(format);
            QTest::newRow("table format " + name + ", panels") << format << int(Exporter::Panels) << QList<int>()
                                                               << QList<int>() << table << false;
            QTest::newRow("table format " + name + ", study: no panel group")
                << format << int(Exporter::Study) << QList<int>() << QList<int>()
                << "columnGroup optionGroup detailedCheckBox" << false;
            QTest::newRow("table format " + name + ", detailed hidden: no option group")
                << format << int(Exporter::Panels) << QList<int>{SumalSettings::Detailed} << QList<int>()
                << "panelGroup selectPanelButton columnGroup" << false;
        }
        QTest::newRow("csv, one file per panel hidden")
            << int(Exporter::Csv) << int(Exporter::Panels) << QList<int>{SumalSettings::OneFilePerPanel}
            << QList<int>() << "panelGroup selectPanelButton columnGroup optionGroup detailedCheckBox" << false;
        QTest::newRow("varesk panels") << int(Exporter::Varesk) << int(Exporter::Panels) << QList<int>()
                                       << QList<int>() << "panelGroup selectPanelButton" << false;
        QTest::newRow("order form panels") << int(Exporter::OrderForm) << int(Exporter::Panels) << QList<int>()
                                           << QList<int>() << "panelGroup selectPanelButton" << false;
        // KELD Brisol, Q2M and KELD show the same parts in both scopes, so each is tried with
        // panels and with the study.
        for (int type : {Exporter::Panels, Exporter::Study}) {
            const QByteArray scope = type == Exporter::Panels ? "panels" : "study";
            QTest::newRow("keld brisol, " + scope + ": all panels chosen")
                << int(Exporter::KeldBrisol) << type << QList<int>() << QList<int>()
                << "panelGroup selectPanelButton" << true;
            QTest::newRow("q2m, " + scope + ": all panels chosen") << int(Exporter::Q2M) << type << QList<int>()
                                                                  << QList<int>() << "panelGroup selectPanelButton"
                                                                  << true;
            QTest::newRow("keld, " + scope) << int(Exporter::Keld) << type << QList<int>() << QList<int>()
                                            << "optionGroup panelMarkingCheckBox customServiceCheckBox" << false;
        }
        QTest::newRow("keld, custom service checked shows its table")
            << int(Exporter::Keld) << int(Exporter::Panels) << QList<int>() << QList<int>{SumalSettings::CustomService}
            << "optionGroup panelMarkingCheckBox customServiceCheckBox customServiceGroup" << false;
        // The option is both hidden and checked by default, so the row shows that a checked box
        // does not bring back the service table once its option is hidden.
        QTest::newRow("keld, custom service hidden hides the whole group")
            << int(Exporter::Keld) << int(Exporter::Panels) << QList<int>{SumalSettings::CustomService}
            << QList<int>{SumalSettings::CustomService} << "" << false;
        QTest::newRow("keld, panel marking hidden hides the whole group")
            << int(Exporter::Keld) << int(Exporter::Panels) << QList<int>{SumalSettings::PanelMarking} << QList<int>()
            << "" << false;
    }

    void visibility()
    {
        QFETCH(int, format);
        QFETCH(int, type);
        QFETCH(QList<int>, hiddenOptions);
        QFETCH(QList<int>, checkedOptions);
        QFETCH(QString, visible);
        QFETCH(bool, allPanelsChosen);

        SampleStudy sample;
        SumalSettings options;
        // Visibility and default values are set before the window is made, since the checks below
        // read the state it starts with, without a click in between.
        for (int option : hiddenOptions)
            options.setOptionVisible(SumalSettings::Option(option), false);
        for (int option : checkedOptions)
            options.setDefaultOptionValue(SumalSettings::Option(option), true);
        QPointer<ExporterDialog> window =
            makeWindow(sample, Exporter::Format(format), Exporter::Type(type), &options);

        QCOMPARE(visibleParts(window), visible);
        QCOMPARE(child<QRadioButton>(window, "allPanels")->isChecked(), allPanelsChosen);
        // The panel menu and the one-file box follow the "all panels" choice: with the current
        // panel chosen both are disabled, though they may be visible.
        QCOMPARE(child<QToolButton>(window, "selectPanelButton")->isEnabled(), allPanelsChosen);
        QCOMPARE(child<QCheckBox>(window, "oneFilePerPanelCheckBox")->isEnabled(), allPanelsChosen);
        // Each box starts as the settings say, whether it is shown or not.
        const char* boxes[] = {"detailedCheckBox", "oneFilePerPanelCheckBox", "panelMarkingCheckBox",
                               "customServiceCheckBox"};
        // The loop number is compared with the option values of the row, so the boxes must be
        // listed in the order of the SumalSettings options, starting at 0.
        for (int option = 0; option < 4; ++option)
            QCOMPARE(child<QCheckBox>(window, boxes[option])->isChecked(), checkedOptions.contains(option));
        QCOMPARE(window->windowTitle(),
                 Exporter::createExporter(Exporter::Format(format), Exporter::Type(type))->windowTitle());

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->isVisible());
        delete window;
    }

    void customServiceBoxShowsTable()
    {
        SampleStudy sample;
        // The services are given as Cabling, Assembly but appear as Assembly, Cabling: the table's
        // columns follow the names in alphabetical order, after the panel column. Cabling is
        // therefore column 2 below.
        sample.userPlugin()->setKeldCustomServiceMap({{"Cabling", 2}, {"Assembly", 5}});
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Keld, Exporter::Study);
        auto* table = child<QTableWidget>(window, "customServicesTable");
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), "IDS_TABLEAU");
        QCOMPARE(table->horizontalHeaderItem(1)->text(), "Assembly");
        QCOMPARE(table->horizontalHeaderItem(2)->text(), "Cabling");
        // One row for each of the sample's three panels. The name cells have no flags and cannot
        // be edited; the service cells start with the user's stored values and can.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), "Lighting board");
        QCOMPARE(table->item(1, 0)->flags(), Qt::NoItemFlags);
        QCOMPARE(table->item(1, 1)->text(), "5");
        QVERIFY(table->item(1, 2)->flags() & Qt::ItemIsEditable);

        QVERIFY(!child<QWidget>(window, "customServiceGroup")->isVisibleTo(window));
        child<QCheckBox>(window, "customServiceCheckBox")->click();
        QVERIFY(child<QWidget>(window, "customServiceGroup")->isVisibleTo(window));

        // The edited values go to the KELD file, per panel line.
        table->item(1, 2)->setText("7");
        // Only the Lighting board's Cabling value is changed to 7. Its line must end in "5;7"
        // while the Main board keeps "5;2", in the order of the table's columns. The chosen name
        // "keld" has no extension and is written as "keld.txt".
        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath("keld")};
        click(window, "exportButton");
        const QStringList lines = readText(m_folder->filePath("keld.txt")).split(u'\n');
        QVERIFY(lines.contains("KELD;Main board;5;2"));
        QVERIFY(lines.contains("KELD;Lighting board;5;7"));
        QVERIFY(dialogs.warnings.isEmpty());
    }

    // These exporters have nothing to set in study scope, so the window has no choice to offer and
    // the file question comes at once. The order form is tried with a cancelled question alone.
    void exporterWithoutOptions_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("answer");
        QTest::newRow("varesk study, file chosen") << int(Exporter::Varesk) << true;
        QTest::newRow("varesk study, cancelled") << int(Exporter::Varesk) << false;
        QTest::newRow("order form study, cancelled") << int(Exporter::OrderForm) << false;
    }

    void exporterWithoutOptions()
    {
        QFETCH(int, format);
        QFETCH(bool, answer);
        SampleStudy sample;
        ScriptedDialogs dialogs;
        const QString file = m_folder->filePath("study.txt");
        if (answer)
            dialogs.files = {file};
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Format(format), Exporter::Study);
        // show() itself runs the question and, if a file is chosen, the export: no button is
        // clicked, and the recorded question is already there on the next line. The window then
        // closes after a cancelled question as well.
        window->show();

        QCOMPARE(dialogs.proposals.size(), 1);
        QVERIFY(!dialogs.windowSeen);
        QCOMPARE(QFileInfo::exists(file), answer);
        QVERIFY(!window->windowHandle() || !window->windowHandle()->isVisible());
        QTRY_VERIFY(window.isNull());
    }

    void panelMenu()
    {
        SampleStudy sample;
        // The loose devices (outside any enclosure) are empty and get no entry; a panel after
        // them keeps its index as its id.
        sample.panels().at(2)->setEmpty(true);
        auto* spare = new KorvoPanel;
        spare->setName("Spare board");
        sample.study()->addPanel(spare);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Q2M, Exporter::Panels);
        QCOMPARE(menuState(window), "-1+ 0+ 1+ 3+");
        QCOMPARE(panelMenuEntries(window).at(0)->text(), "IDS_TOUS_LES_TABLEAUX");

        // The entries have the ids -1, 0, 1 and 3, so position 2 is panel 1. Unchecking it also
        // unchecks the entry for all panels.
        panelMenuEntries(window).at(2)->checkBox()->click();
        QCOMPARE(menuState(window), "-1- 0+ 1- 3+");
        // Checking the last missing panel again does not check the entry for all panels, although
        // every panel is now checked. That entry changes when it is clicked itself, and then sets
        // all the panels to its own state.
        panelMenuEntries(window).at(2)->checkBox()->click();
        QCOMPARE(menuState(window), "-1- 0+ 1+ 3+");
        panelMenuEntries(window).at(0)->checkBox()->click();
        QCOMPARE(menuState(window), "-1+ 0+ 1+ 3+");
        panelMenuEntries(window).at(0)->checkBox()->click();
        QCOMPARE(menuState(window), "-1- 0- 1- 3-");
    }

    void chosenPanelsAreExported()
    {
        SampleStudy sample;
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels);
        // The panel choice counts for the "all panels" button, which also enables the menu's
        // button, so it is clicked before the menu is used.
        click(window, "allPanels");
        panelMenuEntries(window).at(1)->checkBox()->click(); // the main board is left out
        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath("chosen.csv")};
        click(window, "exportButton");
        const QString text = readText(m_folder->filePath("chosen.csv"));
        QVERIFY(!text.contains("Main board"));
        QVERIFY(text.contains("Lighting board"));
        QVERIFY(text.contains("Loose devices"));
        QTRY_VERIFY(window.isNull());
    }

    void materialListRedirection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withCostingView");
        QTest::addColumn<bool>("redirected");
        QTest::newRow("panels: the current panel's costing model") << int(Exporter::Panels) << true << true;
        QTest::newRow("study: the study's costing model") << int(Exporter::Study) << true << true;
        QTest::newRow("no costing view: the given model") << int(Exporter::Panels) << false << false;
    }

    // With a material list on screen the window exports the costing model in its place, if the
    // views include one for it. The column list must then show the costing model's columns, and
    // the sorted column is carried over by its title.
    void materialListRedirection()
    {
        QFETCH(int, type);
        QFETCH(bool, withCostingView);
        QFETCH(bool, redirected);
        SampleStudy sample;
        if (!withCostingView) {
            // Views of another table only.
            const_cast<ViewSettingsSumal*>(sample.materialView())->setTableId("autre_table");
            const_cast<ViewSettingsSumal*>(sample.studyMaterialView())->setTableId("autre_table");
        }
        // The material list on screen shows the designation in its column 1 and sorts on it.
        SmallTable list("liste_materiel_panneau", {"Item", "IDS_DESIGNATION"});
        ExporterDialog::Settings settings;
        settings.view = sample.materialView();
        settings.sortedSection = 1;
        settings.sortOrder = Qt::DescendingOrder;
        QPointer<ExporterDialog> window =
            new ExporterDialog(Exporter::Csv, Exporter::Type(type), settings, sample.user(), nullptr);
        window->setCurrentModel(list.model());

        auto* columns = child<ReorderableListWidget>(window, "columnList");
        QCOMPARE(columns->count(), redirected ? SampleStudy::materialColumns().size() : 2);
        QCOMPARE(columns->item(0)->text(), redirected ? "IDS_REFERENCE" : "Item");

        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath("material.csv")};
        click(window, "exportButton");
        const QString text = readText(m_folder->filePath("material.csv"));
        if (!redirected) {
            QVERIFY(text.contains("b1"));
            return;
        }
        // Sorted, descending, on the costing model's designation column.
        QAbstractItemModel* costing =
            type == Exporter::Panels ? sample.materialModel(0) : sample.studyMaterialModel();
        // The expected order comes from the same kind of sort proxy over the costing model, not
        // from a fixed list, so it follows the sample's data. The test reads only its item rows;
        // group headings are left out.
        SumalsSortProxyModel expected(sample.user(),
                                      type == Exporter::Panels ? sample.materialView() : sample.studyMaterialView(),
                                      nullptr);
        expected.setSourceModel(costing);
        expected.setSortedSection(1);
        expected.setSortedOrder(Qt::DescendingOrder);
        QStringList designations;
        for (int row = 0; row < expected.rowCount(); ++row) {
            if (expected.index(row, 0).data(SumalsRoles::RowTypeRole).toInt() == GroupRow::Item)
                designations.append(expected.index(row, 1).data().toString());
        }
        // With fewer rows the order check below would prove little.
        QVERIFY(designations.size() > 2);
        // Each designation must be found at or after the place of the one before it. A file sorted
        // the other way would leave a later designation without a match.
        qsizetype at = 0;
        for (const QString& designation : std::as_const(designations)) {
            const qsizetype next = text.indexOf(designation, at);
            QVERIFY2(next >= 0, qPrintable(designation));
            at = next;
        }
        // The column choice is kept under the id of the table on screen.
        QVERIFY(sample.user()
                    ->settings(25)
                    ->valueForUnregisteredKey("SumalExportColumns_liste_materiel_panneau", QVariant(), "")
                    .isValid());
    }

    // A material list whose sorted section names no column of the costing model by its title
    // (none at all, -1; one without a title; a title the costing model lacks) is exported in
    // the costing model's own order, also when that model has a column without a title.
    void materialListWithoutMatchingSection_data()
    {
        // Three ways to have no match. In the second row both the sorted section and the costing
        // model's first column have an empty title: two empty titles must not count as the same
        // column.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("sortedSection");
        QTest::newRow("not sorted") << QStringList{"Item", "IDS_DESIGNATION"} << -1;
        QTest::newRow("sorted on a section without a title") << QStringList{"", "IDS_DESIGNATION"} << 0;
        QTest::newRow("sorted on a title the costing model lacks") << QStringList{"Item", "IDS_DESIGNATION"} << 0;
    }

    void materialListWithoutMatchingSection()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, sortedSection);
        SampleStudy sample;
        auto* panel = new KorvoPanel;
        panel->setName("Marked board");
        sample.study()->addPanel(panel);
        // In panel scope the costing model is taken from the study's current panel, so the new
        // panel has to be made current before the window gets its model.
        sample.study()->setCurrentPanel(panel);
        auto* plugin = new SumalsPanelPlugin;
        panel->addPlugin(plugin);
        // Sorted on its untitled column 0, the costing model would read d-second, d-third, d-first.
        const QList<SumalsTest::ReportColumn> columns{{"mark", ""}, {"designation", "IDS_DESIGNATION"}};
        // release() gives up the unique_ptr's ownership, so the model is not deleted at the end of
        // this statement and stays usable through the plugin.
        plugin->reportModels().addProxyModel(
            "chiffrage_materiel",
            SumalsTest::makeReportModel(QList<SumalsTest::ReportGroup>{{"G", {SumalsTest::item({"3", "d-first"}),
                                                                              SumalsTest::item({"1", "d-second"}),
                                                                              SumalsTest::item({"2", "d-third"})}}},
                                        columns)
                .release());

        SmallTable list("liste_materiel_panneau", titles);
        ExporterDialog::Settings settings;
        settings.view = sample.materialView();
        settings.sortedSection = sortedSection;
        QPointer<ExporterDialog> window =
            new ExporterDialog(Exporter::Csv, Exporter::Panels, settings, sample.user(), nullptr);
        window->setCurrentModel(list.model());
        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath("unsorted.csv")};
        click(window, "exportButton");

        const QString text = readText(m_folder->filePath("unsorted.csv"));
        QStringList designations;
        // The matches come in the order in which they stand in the file, so the comparison checks
        // the order of the rows as well as their presence.
        for (const QRegularExpressionMatch& match : QRegularExpression("d-[a-z]+").globalMatch(text))
            designations.append(match.captured());
        QCOMPARE(designations, (QStringList{"d-first", "d-second", "d-third"}));
    }

    // The rows reach the exporter sorted as the table on screen, without spacers, with numbers
    // in the system locale whatever the application's default one: made text by the locale
    // proxy for every format but Excel and CSV, by the exporter itself for CSV.
    void exportChain_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("csv: numbers as the exporter formats them") << int(Exporter::Csv) << "chain.csv" << QChar(u';');
        QTest::newRow("text: numbers from the locale proxy") << int(Exporter::Text) << "chain.txt" << QChar(u'\t');
    }

    void exportChain()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QChar, separator);
        SampleStudy sample;
        // The values 2, 1234.5 and 7 are in no sorted order. Sorted descending on section 1 they
        // must come out as b, c, a.
        auto source = SumalsTest::makeReportModel(QList<SumalsTest::ReportGroup>{
            {"G", {SumalsTest::item({"a", 2.0}), SumalsTest::item({"b", 1234.5}), SumalsTest::item({"c", 7.0})}}});
        DataProxyModel table("t");
        table.setSourceModel(source.get());
        ExporterDialog::Settings settings;
        settings.view = sample.materialView();
        settings.sortedSection = 1;
        settings.sortOrder = Qt::DescendingOrder;
        QPointer<ExporterDialog> window =
            new ExporterDialog(Exporter::Format(format), Exporter::Study, settings, sample.user(), nullptr);
        window->setCurrentModel(&table);

        const QLocale french(QLocale::French, QLocale::France);
        // With French as the default locale, a number formatted by the default instead of the
        // system locale would show in the file wherever the two differ.
        QLocale::setDefault(french);
        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath(file)};
        click(window, "exportButton");
        // The default is set back before the first comparison, since a failing QCOMPARE returns
        // from the test and would leave French in force for the tests after it.
        QLocale::setDefault(QLocale::system());

        const QLocale numbers = QLocale::system();
        // The expected number has two decimals in the system locale: 7.0 reads "c;7.00" in the CSV
        // file where the decimal point is a dot. The separator is the row's, a semicolon or a tab.
        auto line = [&](const char* label, double value) {
            return QString::fromLatin1(label) + separator + numbers.toString(value, 'f', 2);
        };
        // After the header (CSV) or the date (text): the group, its items sorted, no spacer.
        const QStringList lines = readText(m_folder->filePath(file)).split(u'\n').mid(1, 5);
        QCOMPARE(lines, (QStringList{"G" + QString(separator), line("b", 1234.5), line("c", 7.0), line("a", 2.0), ""}));
    }

    void savedColumnsRestored_data()
    {
        // A stored number is the model column plus one, so that column 0 can carry a sign too; a
        // negative number means unchecked. Thus -2, 1, 3 reads as column 1 unchecked, then columns
        // 0 and 2 checked, and column 3, which is not stored, is added at the end, checked.
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QString>("list");
        const QString modelOrder = "0+ 1+ 2+ 3+";
        QTest::newRow("nothing stored: model order, all checked") << QVariantList() << modelOrder;
        QTest::newRow("stored order and states, new column last and checked")
            << QVariantList{-2, 1, 3} << "1- 0+ 2+ 3+";
        QTest::newRow("texts as an ini file gives them back") << QVariantList{"-2", "1", "3"} << "1- 0+ 2+ 3+";
        // Of these five values only 3 is a whole number other than zero, so column 2 comes first
        // and the others follow in model order.
        QTest::newRow("zero, texts and fractions ignored")
            << QVariantList{0, "x", 1.5, "2.5", 3} << "2+ 0+ 1+ 3+";
        QTest::newRow("only values that are ignored: model order") << QVariantList{0, "x"} << modelOrder;
        // 3 places column 2 as checked, -3 names the same column again and is passed over, and -1
        // gives column 0 unchecked.
        QTest::newRow("a column seen twice counts at its first place") << QVariantList{3, -3, -1} << "2+ 0- 1+ 3+";
        // 9 would be column 8, which a table of four columns does not have; -4 is column 3,
        // unchecked.
        QTest::newRow("a column the model no longer has is dropped") << QVariantList{9, -4} << "3- 0+ 1+ 2+";
        // The smallest int and qint64 have no positive counterpart of the same type, so taking off
        // their sign would overflow, and the larger values do not fit an int. Only -3 names a
        // column of the table.
        QTest::newRow("numbers of any size, no overflow")
            << QVariantList{qint64(std::numeric_limits<int>::min()), std::numeric_limits<int>::max(),
                            qint64(std::numeric_limits<int>::max()) + 2, std::numeric_limits<qint64>::min(),
                            std::numeric_limits<qint64>::max(), "99999999999999999999999", -3}
            << "2- 0+ 1+ 3+";
    }

    void savedColumnsRestored()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QString, list);
        SampleStudy sample;
        SmallTable table("t");
        // The choice is stored before the window is made, because the list is filled when the
        // window gets its model. The key ends in the table id "t" and the settings file is
        // makeWindow's default; both must agree with the window's for the choice to be found. The
        // empty row stores nothing at all.
        if (!stored.isEmpty())
            sample.user()->settings(25)->setValueForUnregisteredKey("SumalExportColumns_t", stored);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels, nullptr, table.model());
        QCOMPARE(columnListState(window), list);
    }

    void columnWithoutTitleNotOffered()
    {
        SampleStudy sample;
        SmallTable table("t", {"A", "", "C"});
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Study, nullptr, table.model());
        // The untitled column is left out, but the others keep their model numbers, so "C" is
        // still column 2 and not 1.
        QCOMPARE(columnListState(window), "0+ 2+");
    }

    // The user's order and states go to the file and to the settings, and come back in the next
    // window of the same scope, also from the settings files on disk; the other scope keeps its
    // own choice.
    void columnsSavedAndRestored()
    {
        const QString settingsFolder = m_folder->filePath("settings");
        // The folder must exist before the first sample is made on it. The inner block then ends
        // that sample's life, so the second one has only the files in the folder to read from.
        QVERIFY(QDir().mkpath(settingsFolder));
        {
            SampleStudy sample(settingsFolder);
            SmallTable table("t");
            QPointer<ExporterDialog> window =
                makeWindow(sample, Exporter::Csv, Exporter::Study, nullptr, table.model(), 26);
            auto* columns = child<ReorderableListWidget>(window, "columnList");
            // After the move the list shows columns 1, 0, 2, 3. Unchecking positions 0 and 3 takes
            // out columns 1 and 3, which is stored as -2, 1, 3, -4 and leaves "a1;c1" as the line
            // of the first item.
            columns->moveItem(1, 0);
            columns->item(0)->setCheckState(Qt::Unchecked);
            columns->item(3)->setCheckState(Qt::Unchecked);
            ScriptedDialogs dialogs;
            dialogs.files = {m_folder->filePath("columns.csv")};
            click(window, "exportButton");
            QCOMPARE(sample.user()->settings(26)->valueForUnregisteredKey("SumalAffaireExportColumns_t", {}, ""),
                     QVariant(QVariantList{-2, 1, 3, -4}));
            const QStringList lines = readText(m_folder->filePath("columns.csv")).split(u'\n');
            QVERIFY(lines.contains("a1;c1"));
        }
        SampleStudy sample(settingsFolder);
        SmallTable table("t");
        QPointer<ExporterDialog> study = makeWindow(sample, Exporter::Csv, Exporter::Study, nullptr, table.model(), 26);
        QCOMPARE(columnListState(study), "1- 0+ 2+ 3-");
        // The panel scope uses another settings file and another key prefix than the study scope,
        // so it still starts with the model order and everything checked.
        QPointer<ExporterDialog> panels = makeWindow(sample, Exporter::Csv, Exporter::Panels, nullptr, table.model(), 25);
        QCOMPARE(columnListState(panels), "0+ 1+ 2+ 3+");
    }

    void defaultNames_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("allPanels");
        QTest::addColumn<QString>("studyName");
        QTest::addColumn<QString>("brisolReference");
        // "%base" stands for the exporter's own base name and is replaced in the test.
        QTest::addColumn<QString>("name");
        QTest::newRow("csv, current panel") << int(Exporter::Csv) << int(Exporter::Panels) << false << "Sample study"
                                            << "" << "%base - Sample study - Main board.csv";
        QTest::newRow("csv, all panels") << int(Exporter::Csv) << int(Exporter::Panels) << true << "Sample study" << ""
                                         << "%base - Sample study - IDS_EXPORTER_LISTE_TABLEAUX.csv";
        QTest::newRow("excel, study") << int(Exporter::Excel) << int(Exporter::Study) << false << "Sample study" << ""
                                      << "%base - Sample study.xlsx";
        QTest::newRow("text, study without a name") << int(Exporter::Text) << int(Exporter::Study) << false << ""
                                                    << "" << "%base - IDS_SANS_NOM.txt";
        QTest::newRow("keld, no panel part") << int(Exporter::Keld) << int(Exporter::Panels) << false
                                             << "Sample study" << "" << "%base - Sample study.txt";
        QTest::newRow("keld brisol: the reference alone") << int(Exporter::KeldBrisol) << int(Exporter::Panels)
                                                          << true << "Sample study" << "BR-77" << "BR-77";
        QTest::newRow("keld brisol without reference: the base name")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "Sample study" << "" << "%base";
        // Each of the ten characters between the letters, the tab included, becomes one
        // underscore.
        QTest::newRow("separators and forbidden characters replaced")
            << int(Exporter::Csv) << int(Exporter::Study) << false << "A/B\\C:D*E?F\"G<H>I|J\tK" << ""
            << "%base - A_B_C_D_E_F_G_H_I_J_K.csv";
        // Only the separators are replaced. The dots stay, since without a separator they no
        // longer lead to another folder.
        QTest::newRow("brisol reference leading out of the folder")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "../../etc/x" << ".._.._etc_x";
        // Windows opens a device for these names, whatever the case and extension.
        QTest::newRow("brisol reference naming the console")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "CON" << "CON_";
        // The underscore goes directly behind the device name, before the extension: "aux.txt_"
        // would still begin with the device name and a dot. In "Lpt9 .csv" it also goes before the
        // space.
        QTest::newRow("device name with an extension")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "aux.txt" << "aux_.txt";
        QTest::newRow("serial and parallel ports, any case")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "com7" << "com7_";
        QTest::newRow("parallel port, spaces before the extension")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "Lpt9 .csv" << "Lpt9_ .csv";
        // The study name is cleaned as a part of its own, before it is joined to the base name, so
        // it gets its underscore although the full name does not begin with it.
        QTest::newRow("study named after a device")
            << int(Exporter::Csv) << int(Exporter::Study) << false << "nul" << "" << "%base - nul_.csv";
        QTest::newRow("names that only begin like a device")
            << int(Exporter::Csv) << int(Exporter::Study) << false << "CONSOLE COM10 LPT0" << ""
            << "%base - CONSOLE COM10 LPT0.csv";
        QTest::newRow("port numbers 0 and 10 are no devices")
            << int(Exporter::KeldBrisol) << int(Exporter::Panels) << true << "" << "COM0" << "COM0";
    }

    void defaultNames()
    {
        QFETCH(int, format);
        QFETCH(int, type);
        QFETCH(bool, allPanels);
        QFETCH(QString, studyName);
        QFETCH(QString, brisolReference);
        QFETCH(QString, name);
        SampleStudy sample;
        sample.study()->setName(studyName);
        sample.study()->setBrisolReference(brisolReference);
        // A known export folder makes the full proposed path predictable.
        sample.user()->standardPaths()->setUserFolder(KorvoStandardPaths::ExportFolder, m_folder->path());
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Format(format), Exporter::Type(type));
        child<QRadioButton>(window, allPanels ? "allPanels" : "currentPanel")->setChecked(true);
        // No answer is scripted, so the save question is recorded and cancelled. Nothing is
        // written, and the window must stay for another try.
        ScriptedDialogs dialogs;
        click(window, "exportButton");
        QCOMPARE(dialogs.proposals.size(), 1);
        name.replace("%base", baseName(Exporter::Format(format), Exporter::Type(type)));
        QCOMPARE(dialogs.proposals.first(), m_folder->path() + QDir::separator() + name);
        QVERIFY(window); // cancelled: the window stays
    }

    void nameCompletion_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The extension is compared without regard to case and appended if it is not the last one,
        // so "report.txt" becomes "report.txt.csv". A dot at the end does not count as an
        // extension and is kept.
        QTest::newRow("no extension: appended") << "report" << "report.csv";
        QTest::newRow("extension in capitals: kept") << "report.CSV" << "report.CSV";
        QTest::newRow("another extension: appended") << "report.txt" << "report.txt.csv";
        QTest::newRow("ending in a dot") << "report." << "report..csv";
    }

    void nameCompletion()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        SampleStudy sample;
        sample.user()->setOpenExportedFiles(true);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Study);
        ScriptedDialogs dialogs;
        dialogs.files = {m_folder->filePath(chosen)};
        click(window, "exportButton");
        // The folder must hold this one file, which rules out a second one under the uncompleted
        // name. The opened path must be the completed one too.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(dialogs.opened, QStringList{m_folder->filePath(written)});
        QTRY_VERIFY(window.isNull());
    }

    // A name without extension whose completed form already names a file: the user is asked
    // again about that file before it is replaced.
    void completedNameOfExistingFileAskedAgain_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed: replaced") << true;
        QTest::newRow("cancelled: kept, window open") << false;
    }

    void completedNameOfExistingFileAskedAgain()
    {
        QFETCH(bool, confirm);
        SampleStudy sample;
        const QString existing = m_folder->filePath("report.csv");
        ExportTest::writeFile(existing, "keep me");
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Study);
        ScriptedDialogs dialogs;
        // "report" does not exist, so a file dialog would have no reason to ask about replacing
        // it; "report.csv" does. The second question proposes that path, and choosing it again is
        // the consent. Without a second answer it counts as cancelled.
        dialogs.files = {m_folder->filePath("report")};
        if (confirm)
            dialogs.files.append(existing);
        click(window, "exportButton");
        QCOMPARE(dialogs.proposals.size(), 2);
        QCOMPARE(dialogs.proposals.at(1), existing);
        QCOMPARE(readText(existing) == "keep me", !confirm);
        if (confirm)
            QTRY_VERIFY(window.isNull());
        else
            QVERIFY(window);
    }

    void onePerPanel_data()
    {
        QTest::addColumn<bool>("secondExists");
        QTest::newRow("three files") << false;
        QTest::newRow("second exists, its dialog cancelled") << true;
    }

    void onePerPanel()
    {
        QFETCH(bool, secondExists);
        SampleStudy sample;
        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels, &options);
        click(window, "allPanels");
        const QString base = baseName(Exporter::Csv, Exporter::Panels);
        // The expected name joins base name, study and panel with " - ", behind the folder and the
        // platform's separator.
        auto path = [&](const QString& panel) {
            return m_folder->path() + QDir::separator() + base + " - Sample study - " + panel + ".csv";
        };
        // A file already there for the second panel raises the save question for that panel alone.
        // It is cancelled, so the first file is written, the second keeps its old text, and the
        // run ends before the third.
        if (secondExists)
            ExportTest::writeFile(path("Lighting board"), "older");
        ScriptedDialogs dialogs;
        dialogs.folders = {m_folder->path()};
        click(window, "exportButton");

        QVERIFY(readText(path("Main board")).contains("Main board"));
        QCOMPARE(readText(path("Lighting board")) == "older", secondExists);
        QCOMPARE(QFileInfo::exists(path("Loose devices")), !secondExists);
        QCOMPARE(dialogs.proposals, secondExists ? QStringList{path("Lighting board")} : QStringList());
        // Closing deletes the window through a deferred event. Delivering it here makes the next
        // check meaningful: without this line the window would still exist in both rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), !secondExists);
    }

    // The one-file-per-panel box hidden but checked by default still splits the export; the
    // KELD Brisol files all bear the reference, so the second raises the save dialog.
    void brisolFilePerPanel()
    {
        SampleStudy sample;
        SumalSettings options;
        options.setOptionVisible(SumalSettings::OneFilePerPanel, false);
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        // KELD Brisol starts with all panels chosen, so unlike in the other split exports
        // "allPanels" need not be clicked.
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::KeldBrisol, Exporter::Panels, &options);
        ScriptedDialogs dialogs;
        dialogs.folders = {m_folder->path()};
        click(window, "exportButton");
        // The sample's reference with the extension is the name for each panel's file. The first
        // is written, the second finds it taken, and the unanswered question ends the run with the
        // window still open.
        const QString file = m_folder->path() + QDir::separator() + "BR-4410.csv";
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(dialogs.proposals, QStringList{file});
        QVERIFY(window);
    }

    void cancelledFolderClosesWindow()
    {
        SampleStudy sample;
        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Text, Exporter::Panels, &options);
        click(window, "allPanels");
        ScriptedDialogs dialogs;
        click(window, "exportButton");
        QCOMPARE(dialogs.folderStarts.size(), 1);
        // A cancelled folder question closes the window, whereas a cancelled file question leaves
        // it open, as defaultNames checks.
        QTRY_VERIFY(window.isNull());
    }

    // Study data never leads a file out of the chosen folder.
    void panelNamesCleaned()
    {
        SampleStudy sample;
        sample.panels().at(0)->setName("../x");
        sample.panels().at(1)->setName("a\\..\\..\\y");
        sample.study()->setName("s/t");
        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        // The chosen folder lies inside the test's own folder, so a file that climbed up one level
        // would land beside it, where the last listing expects no files.
        const QString folder = m_folder->filePath("chosen");
        QVERIFY(QDir().mkpath(folder));
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels, &options);
        click(window, "allPanels");
        ScriptedDialogs dialogs;
        dialogs.folders = {folder};
        click(window, "exportButton");
        const QString base = baseName(Exporter::Csv, Exporter::Panels);
        // The listing is sorted with regard to case, so the dot comes before "L" and the capital
        // "L" before the small "a".
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{base + " - s_t - .._x.csv", base + " - s_t - Loose devices.csv",
                              base + " - s_t - a_.._.._y.csv"}));
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
        QVERIFY(dialogs.warnings.isEmpty());
    }

    void rememberedFolder()
    {
        SampleStudy sample;
        const QString first = m_folder->filePath("first");
        QVERIFY(QDir().mkpath(first));
        {
            QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Study);
            ScriptedDialogs dialogs;
            dialogs.files = {first + "/one"};
            click(window, "exportButton");
        }
        // The folder of the written file becomes the user's export folder. It is kept with the
        // user and not with the window or format, so the next window proposes it.
        QCOMPARE(sample.user()->standardPaths()->userFolder(KorvoStandardPaths::ExportFolder), first);
        // The next export, of another format, starts there; so does a folder question.
        QPointer<ExporterDialog> excel = makeWindow(sample, Exporter::Excel, Exporter::Study);
        ScriptedDialogs dialogs;
        // The unanswered question leaves this window open, so the same window is used again for
        // the failing export below.
        click(excel, "exportButton");
        QCOMPARE(QFileInfo(dialogs.proposals.value(0)).absolutePath(), first);

        // Also after a failed export.
        const QString missing = m_folder->filePath("missing");
        dialogs.files = {missing + "/two.xlsx"};
        // The expected warning has to be announced before the click that causes it; if it does not
        // come, the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to save"));
        click(excel, "exportButton");
        QCOMPARE(dialogs.warnings.size(), 1);
        QCOMPARE(sample.user()->standardPaths()->userFolder(KorvoStandardPaths::ExportFolder), missing);

        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        QPointer<ExporterDialog> split = makeWindow(sample, Exporter::Text, Exporter::Panels, &options);
        click(split, "allPanels");
        // No folder is scripted, so this question is cancelled; only the folder it starts in
        // matters here.
        click(split, "exportButton");
        QCOMPARE(dialogs.folderStarts, QStringList{missing});
    }

    void openedOnlyWhenWished_data()
    {
        QTest::addColumn<bool>("wished");
        QTest::addColumn<bool>("endToEnd");
        QTest::addColumn<bool>("opened");
        QTest::newRow("wished") << true << false << true;
        QTest::newRow("not wished") << false << false << false;
        // The end-to-end mode overrules the user's wish, so no file is opened.
        QTest::newRow("wished, end-to-end mode") << true << true << false;
    }

    void openedOnlyWhenWished()
    {
        QFETCH(bool, wished);
        QFETCH(bool, endToEnd);
        QFETCH(bool, opened);
        SampleStudy sample;
        sample.user()->setOpenExportedFiles(wished);
        sample.user()->setInE2EMode(endToEnd);
        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        // The one-file option is checked in both rounds but takes effect only with all panels
        // chosen: the first round writes one file through the file question, the second three
        // through the folder question. Both answers are scripted, and each round uses the one it
        // needs.
        for (bool perPanel : {false, true}) {
            QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Text, Exporter::Panels, &options);
            if (perPanel)
                click(window, "allPanels");
            ScriptedDialogs dialogs;
            dialogs.folders = {m_folder->path()};
            dialogs.files = {m_folder->filePath("single.txt")};
            click(window, "exportButton");
            // One opened file for the single export and three for the split one, one for each
            // panel of the sample.
            QCOMPARE(dialogs.opened.size(), opened ? (perPanel ? 3 : 1) : 0);
            if (opened)
                QVERIFY(QFileInfo::exists(dialogs.opened.last()));
        }
    }

    void failedExport()
    {
        SampleStudy sample;
        sample.user()->setOpenExportedFiles(true);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ScriptedDialogs dialogs;
        const QString unwritable = m_folder->filePath("no-such-folder/out.csv");
        dialogs.files = {unwritable};
        // The pattern accepts any warning text, since the test is about what the user is told, not
        // about the message in the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        click(window, "exportButton");
        QCOMPARE(dialogs.warnings.size(), 1);
        QVERIFY(dialogs.warnings.first().startsWith("IDS_EXPORTER_ECHEC_EXPORTATION"));
        QVERIFY(dialogs.warnings.first().contains(QDir::toNativeSeparators(unwritable)));
        QVERIFY(dialogs.opened.isEmpty());
        // A pending deletion would be carried out here, so the window found on the next line is
        // one that really stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window && window->isVisible());

        // Still usable: the next try writes the file and closes the window.
        dialogs.files = {m_folder->filePath("out.csv")};
        click(window, "exportButton");
        QVERIFY(QFileInfo::exists(m_folder->filePath("out.csv")));
        QCOMPARE(dialogs.opened.size(), 1);
        QTRY_VERIFY(window.isNull());
    }

    // One panel's file cannot be written (a folder bears its name): the user is told, the run
    // stops there and the window stays.
    void failedFileStopsOnePerPanel()
    {
        SampleStudy sample;
        sample.user()->setOpenExportedFiles(true);
        SumalSettings options;
        options.setDefaultOptionValue(SumalSettings::OneFilePerPanel, true);
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels, &options);
        click(window, "allPanels");
        const QString base = baseName(Exporter::Csv, Exporter::Panels);
        const QString blocked = m_folder->filePath(base + " - Sample study - Lighting board.csv");
        // A folder with the file's name makes the second panel's file impossible to write, without
        // depending on access rights.
        QVERIFY(QDir().mkpath(blocked));
        ScriptedDialogs dialogs;
        dialogs.folders = {m_folder->path()};
        dialogs.files = {blocked};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        click(window, "exportButton");
        QCOMPARE(dialogs.warnings.size(), 1);
        // The main board's file was written and opened before the failure. The loose devices come
        // after the blocked panel, so their file must not exist.
        QCOMPARE(dialogs.opened, QStringList{m_folder->path() + QDir::separator() + base + " - Sample study - Main board.csv"});
        QVERIFY(!QFileInfo::exists(m_folder->filePath(base + " - Sample study - Loose devices.csv")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
    }

    void getSaveFileNamePassesThroughAvailableName()
    {
        ScriptedDialogs dialogs;
        // With no answer scripted the function returns an empty name, which its callers can take
        // as cancelled.
        QCOMPARE(Exporter::getSaveFileName(nullptr, "Export", m_folder->filePath("a.csv"), "CSV (*.csv)"), QString());
        const QString folder = m_folder->filePath("taken.csv");
        QVERIFY(QDir().mkpath(folder));
        dialogs.files = {folder};
        // The chosen name belongs to a folder, so a free name beside it is returned with a number
        // before the extension. The user is not asked again: the two recorded proposals come from
        // the two calls.
        QCOMPARE(Exporter::getSaveFileName(nullptr, "Export", m_folder->filePath("a.csv"), "CSV (*.csv)"),
                 m_folder->filePath("taken (2).csv"));
        QCOMPARE(dialogs.proposals, QStringList(2, m_folder->filePath("a.csv")));
        QCOMPARE(dialogs.filters.first(), "CSV (*.csv)");
    }

    void cancelButtonCloses()
    {
        SampleStudy sample;
        QPointer<ExporterDialog> window = makeWindow(sample, Exporter::Csv, Exporter::Panels);
        window->show();
        click(window, "cancelButton");
        QTRY_VERIFY(window.isNull());
    }

private:
    // Made anew in init and dropped in cleanup, so it is valid during a test and a path taken from
    // it must not be used in a later one.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The tests work with widgets, so this main function creates a QApplication, unlike the guiless
// one of the golden test. The moc file is included because the test class is declared in this
// source file.
QTEST_MAIN(ExporterDialogTest)
#include "tst_ExporterDialog.moc"
