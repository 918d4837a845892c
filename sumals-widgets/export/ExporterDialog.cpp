/*
 * Runs one export dialog from its controls to the written file. The constructor creates the
 * exporter and shows the controls its options call for; setCurrentModel then picks the model to
 * export and fills the panel menu and the column list. It has to run before the window is shown,
 * because showEvent may start the export at once. askFilenameThenSave settles the file names and
 * passes panels and models paired by selection() through exportAndOpen to doExport, which hands
 * options, columns and a temporary proxy chain to the exporter. The settings member is shared
 * state: findCurrentModel can redirect its view and sorted section to another table, and doExport
 * reads both later.
 */
#include "ExporterDialog.h"
#include "ui_ExporterDialog.h"

#include "CustomServiceDelegate.h"
#include "DataProxyModel.h"
#include "ExportDialogs.h"
#include "ExportFileNames.h"
#include "ExporterFactory.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "KorvoActionButtonBox.h"
#include "KorvoCheckableMenuItem.h"
#include "KorvoPanel.h"
#include "KorvoScrollableMenu.h"
#include "KorvoSettings.h"
#include "KorvoStandardPaths.h"
#include "KorvoStudy.h"
#include "KorvoStyleUtils.h"
#include "KorvoUser.h"
#include "LocaleDoubleProxyModel.h"
#include "PluginLookup.h"
#include "SumalSettings.h"
#include "SumalsModuleConstants.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsSortProxyModel.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "ViewSettingsSumal.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>
#include <QtDebug>

#include <limits>
#include <optional>

using Exporter::AbstractExporter;

namespace {

// Ids of the panel chooser menu: the all-panels entry, then each panel by its index in the
// study's panel list.
constexpr int AllPanelsId = -1;
constexpr int AllPanelsRegion = 0;
constexpr int PanelsRegion = 1;
constexpr int PanelMenuMaximumHeight = 380;

// The sorted section of a table that is not sorted: its rows keep their model's order.
constexpr int UnsortedSection = -1;

// Style properties of the host toolkit (their looks are its style sheet's): the panel chooser
// button's, and the custom-services table's.
constexpr int PanelChooserStyle = 4;
constexpr int TableStyles[] = {12, 13, 23};

const char MaterialListTableId[] = "liste_materiel";
// Model ids are searched for this text with contains(), whereas the id of a view must equal it.
const char CostingMaterialTableId[] = "chiffrage_materiel";
const char SelectedColumnsDescription[] = "Sumal exporter: selected columns per model";

// One stored entry of a column choice: the model column and whether it was checked.
struct StoredColumn
{
    int column;
    bool checked;
};

// Reads one stored entry: c + 1 for a checked column c, -(c + 1) for an unchecked one.
// Anything else (0, a text or a fraction, a number no column can have) is no entry.
std::optional<StoredColumn> storedColumn(const QVariant& value)
{
    // A fraction has to be refused here, because toLongLong() would round it: 3.5 would turn into
    // 4 and name a column that was not stored.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (number != double(qint64(number)))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    constexpr qint64 largest = std::numeric_limits<int>::max();
    // The limits are symmetric, so the magnitude fits an int whichever the sign. For example 4
    // gives column 3 checked and -1 gives column 0 unchecked.
    if (!ok || number == 0 || number > largest || number < -largest)
        return std::nullopt;
    const int magnitude = int(number > 0 ? number : -number);
    return StoredColumn{magnitude - 1, number > 0};
}

// A stored list, also when the settings file gave back a single element as a plain value.
QVariantList storedList(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The elements of a string list become text variants, which storedColumn() still parses as
    // numbers, so "-2" is read like -2.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toList();
    return {value};
}

void setRetainSizeWhenHidden(QWidget* widget, bool retain)
{
    // sizePolicy() returns a copy, so the changed policy takes effect only once it is set back on
    // the widget.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(retain);
    widget->setSizePolicy(policy);
}

} // namespace

// useLocaleDoubles relies on the numeric order of Exporter::Format: formats with a value above Csv
// get the locale proxy in doExport(). A format added to the enumeration falls on one side or the
// other by its position.
ExporterDialog::ExporterDialog(Exporter::Format format, Exporter::Type type, ExporterDialog::Settings settings,
                               KorvoUser* user, QWidget* parent)
    : KorvoSubWindow(parent)
    , ui(std::make_unique<Ui_ExporterDialog>())
    , user(user)
    , settings(settings)
    , useLocaleDoubles(format > Exporter::Csv)
{
    // This comes first because the option queries below read the exporter. It may stay null; the
    // options are then empty and the groups that depend on them are hidden.
    createExporter(format, type);

    auto* central = new QWidget;
    ui->setupUi(central);
    actionButtons()->addButton(ui->exportButton, QDialogButtonBox::AcceptRole);
    actionButtons()->addButton(ui->cancelButton, QDialogButtonBox::RejectRole);
    ui->columnList->setCheckable(true);
    setCentralWidget(central);
    setCentered(true);

    setWindowFlag(Qt::CustomizeWindowHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // close() therefore also ends the life of the object, which is why the export code returns
    // right after calling it.
    setAttribute(Qt::WA_DeleteOnClose);

    KorvoStyleUtils::setWidgetStyleProperty(ui->selectPanelButton, PanelChooserStyle, true);
    for (QLabel* title : {ui->panelTitle, ui->columnTitle, ui->optionTitle, ui->customServiceTitle})
        title->setForegroundRole(QPalette::Button);
    ui->columnList->setAutoFillBackground(false);
    ui->columnList->viewport()->setAutoFillBackground(false);

    connect(ui->exportButton, &QPushButton::clicked, this, &ExporterDialog::askFilenameThenSave);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->allPanels, &QRadioButton::toggled, this, [this](bool all) {
        ui->selectPanelButton->setEnabled(all);
        ui->oneFilePerPanelCheckBox->setEnabled(all);
    });
    connect(ui->customServiceCheckBox, &QCheckBox::toggled, ui->customServiceGroup, &QWidget::setVisible);

    const AbstractExporter::Options options = exporter ? exporter->options() : AbstractExporter::Options();
    if (exporter)
        setSubWindowTitle(exporter->windowTitle());

    ui->panelGroup->setVisible(options.testFlag(AbstractExporter::PanelGroup));
    ui->selectPanelButton->setVisible(options.testFlag(AbstractExporter::PanelChooser));
    ui->columnGroup->setVisible(options.testFlag(AbstractExporter::ColumnGroup));
    ui->optionGroup->setVisible(isOptionGroupShown(format));

    // A box needs two consents: the exporter must support the option and the option settings must
    // let it be seen. A box hidden by the settings alone still counts, since doExport() reads its
    // checked state, which is then the default set below.
    ui->detailedCheckBox->setVisible(options.testFlag(AbstractExporter::DetailedOption)
                                     && isOptionVisible(SumalSettings::Detailed));
    // This box has no exporter option of its own; it goes with the panel group, as one file per
    // panel makes sense only where panels can be chosen.
    ui->oneFilePerPanelCheckBox->setVisible(options.testFlag(AbstractExporter::PanelGroup)
                                            && isOptionVisible(SumalSettings::OneFilePerPanel));
    ui->panelMarkingCheckBox->setVisible(options.testFlag(AbstractExporter::PanelMarkingOption)
                                         && isOptionVisible(SumalSettings::PanelMarking));
    const bool customServiceShown =
        options.testFlag(AbstractExporter::CustomServiceOption) && isOptionVisible(SumalSettings::CustomService);
    ui->customServiceCheckBox->setVisible(customServiceShown);

    ui->detailedCheckBox->setChecked(defaultOptionValue(SumalSettings::Detailed));
    ui->oneFilePerPanelCheckBox->setChecked(defaultOptionValue(SumalSettings::OneFilePerPanel));
    ui->panelMarkingCheckBox->setChecked(defaultOptionValue(SumalSettings::PanelMarking));
    ui->customServiceCheckBox->setChecked(defaultOptionValue(SumalSettings::CustomService));

    // Setting the default above may already have shown the group through the toggled connection.
    // This line settles the matter: when the option is not offered, the group stays hidden even if
    // its default is checked.
    ui->customServiceGroup->setVisible(customServiceShown && ui->customServiceCheckBox->isChecked());
    // Checking the box then shows the group in the room kept for it, without the window moving.
    if (customServiceShown)
        setRetainSizeWhenHidden(ui->customServiceGroup, true);

    // The hint is taken after the visibilities are set, because hidden widgets do not count in it,
    // apart from the custom-service group when its room is retained.
    central->setMinimumSize(central->sizeHint());

    // This is done after the toggled connection is made, so that a change of the radio button also
    // enables the panel chooser and the one-file-per-panel box.
    if (format == Exporter::KeldBrisol || format == Exporter::Q2M)
        ui->allPanels->setChecked(true);
}

// Defined here, where Ui_ExporterDialog is a complete type; the header only declares it forward,
// and unique_ptr needs the full type to delete it.
ExporterDialog::~ExporterDialog() = default;

void ExporterDialog::createExporter(Exporter::Format format, Exporter::Type type)
{
    exporter = Exporter::createExporter(format, type);
    if (!exporter)
        qWarning("ExporterDialog: no exporter for the format %d", int(format));
}

// Without an exporter each option counts as absent, so callers can ask without a null check of
// their own.
bool ExporterDialog::hasOption(AbstractExporter::Option option) const
{
    return exporter && exporter->options().testFlag(option);
}

// The parameter is an int because the header only declares SumalSettings forward and so cannot
// name its Option enumeration; the cast restores it.
bool ExporterDialog::isOptionVisible(int option) const
{
    return !settings.optionSettings || settings.optionSettings->isOptionVisible(SumalSettings::Option(option));
}

bool ExporterDialog::defaultOptionValue(int option) const
{
    return settings.optionSettings && settings.optionSettings->defaultOptionValue(SumalSettings::Option(option));
}

// Decides on the option group as a whole, apart from the single boxes. The three table formats
// depend on the visibility of the detailed option. Keld needs both panel marking and custom
// service to be visible, so hiding one of them hides the group with both boxes. The remaining
// formats have no option group.
bool ExporterDialog::isOptionGroupShown(Exporter::Format format) const
{
    if (!hasOption(AbstractExporter::DetailedOption) && !hasOption(AbstractExporter::PanelMarkingOption)
        && !hasOption(AbstractExporter::CustomServiceOption))
        return false;
    switch (format) {
    case Exporter::Excel:
    case Exporter::Csv:
    case Exporter::Text:
        return isOptionVisible(SumalSettings::Detailed);
    case Exporter::Keld:
        return isOptionVisible(SumalSettings::PanelMarking) && isOptionVisible(SumalSettings::CustomService);
    default:
        return false;
    }
}

void ExporterDialog::showEvent(QShowEvent* event)
{
    if (exporter && exporter->options() != AbstractExporter::Options()) {
        KorvoSubWindow::showEvent(event);
        return;
    }
    // Nothing to choose: export at once; the window goes without ever being seen.
    setAttribute(Qt::WA_DontShowOnScreen);
    if (exporter)
        askFilenameThenSave();
    event->accept();
    // The object is still handling its own show event, so deletion waits for the event loop. It is
    // needed here because askFilenameThenSave() does not close the window when the user cancels
    // the file name or the write fails.
    deleteLater();
}

void ExporterDialog::setCurrentModel(QAbstractItemModel* model)
{
    auto* dataModel = qobject_cast<DataProxyModel*>(model);
    if (!dataModel)
        qWarning("ExporterDialog::setCurrentModel: the model is no report model of the module");
    // The id of the table on screen is kept before findCurrentModel() may return another model.
    // Saved column choices are filed under this id, even when the columns listed are those of the
    // costing model.
    tableId = dataModel ? dataModel->tableId() : QString();
    currentModel = findCurrentModel(dataModel);
    initializePanels();
    if (!hasOption(AbstractExporter::ColumnGroup) || !currentModel)
        return;
    // The list row and the model column are separate things: the column travels as item data, so
    // the user can reorder rows freely. Columns without a title are left out, so with the titles
    // "A", "" and "C" the rows 0 and 1 hold the columns 0 and 2. All start checked until the saved
    // choice is applied.
    for (int column = 0; column < currentModel->columnCount(); ++column) {
        const QString text = currentModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!text.isEmpty())
            ui->columnList->addItem(text, column, true, true, QString());
    }
    applySavedColumns();
}

// Replaces the material list by the costing model when the user's data offers both a costing model
// and a costing view; other tables are returned as given. If any step of the search fails, the
// given model is kept and settings stays untouched, so view, sorted section and model still belong
// together.
DataProxyModel* ExporterDialog::findCurrentModel(QAbstractItemModel* model)
{
    auto* given = qobject_cast<DataProxyModel*>(model);
    if (!given || !given->tableId().contains(QLatin1String(MaterialListTableId)))
        return given;
    // Read now, while settings.sortedSection still refers to the given model; it is overwritten
    // further down.
    const QString sortedText = given->headerData(settings.sortedSection, Qt::Horizontal, Qt::DisplayRole).toString();

    KorvoStudy* study = user ? user->study() : nullptr;
    if (!study)
        return given;
    // The same flag picks the models and, below, the views, so that both come from the same scope:
    // the current panel with views(), or the study with viewsAffaire().
    const bool panels = hasOption(AbstractExporter::PanelGroup);
    QList<DataProxyModel*> candidates;
    if (panels) {
        if (const SumalsPanelPlugin* plugin = Exporter::findPanelPlugin(study->currentPanel()))
            candidates = plugin->proxyModels();
    } else if (const auto* plugin = study->findChild<SumalsStudyPlugin*>()) {
        candidates = plugin->proxyModels();
    }
    DataProxyModel* costing = nullptr;
    for (DataProxyModel* candidate : std::as_const(candidates)) {
        if (candidate && candidate->tableId().contains(QLatin1String(CostingMaterialTableId))) {
            costing = candidate;
            break;
        }
    }
    if (!costing)
        return given;

    const SumalsUserPlugin* userPlugin = Exporter::findUserPlugin(user);
    if (!userPlugin)
        return given;
    const QList<ViewSettingsSumal*> views = panels ? userPlugin->views() : userPlugin->viewsAffaire();
    const ViewSettingsSumal* costingView = nullptr;
    for (const ViewSettingsSumal* view : views) {
        if (view && view->tableId() == QLatin1String(CostingMaterialTableId)) {
            costingView = view;
            break;
        }
    }
    if (!costingView)
        return given;

    settings.view = costingView;
    // The costing model's columns are not those on screen: the sorted column is found again by
    // its title. No sorted section (-1), one without a title and a title the costing model
    // lacks name none of its columns: the rows are then exported in the model's order.
    settings.sortedSection = UnsortedSection;
    if (sortedText.isEmpty())
        return costing;
    // If the sorted title is in section 4 on screen and in column 7 of the costing model, the
    // export sorts by 7. With repeated titles the first one wins.
    for (int column = 0; column < costing->columnCount(); ++column) {
        if (costing->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == sortedText) {
            settings.sortedSection = column;
            break;
        }
    }
    return costing;
}

void ExporterDialog::initializePanels()
{
    if (hasOption(AbstractExporter::CustomServiceOption))
        initializeCustomServicesTable();
    if (!hasOption(AbstractExporter::PanelGroup))
        return;

    auto* menu = new KorvoScrollableMenu(false, this);
    auto* all = new KorvoCheckableMenuItem(tr("IDS_TOUS_LES_TABLEAUX"), AllPanelsId, true);
    menu->addItem(all, AllPanelsRegion);
    menu->addSeparator(AllPanelsRegion);

    QList<KorvoCheckableMenuItem*> panelEntries;
    const QList<KorvoPanel*> panels = user && user->study() ? user->study()->panels() : QList<KorvoPanel*>();
    // The id of an entry is the panel's index in the study's list, not its place in the menu: if
    // panel 1 is skipped, the entries carry 0 and 2. selection() uses the id to look the panel up
    // again and repeats the same skip test, so the two must be changed together.
    for (int i = 0; i < panels.size(); ++i) {
        const KorvoPanel* panel = panels.at(i);
        if (!panel || (panel->isHorsEnveloppe() && panel->isEmpty()))
            continue;
        auto* entry = new KorvoCheckableMenuItem(panel->name().toString(), i, true);
        menu->addItem(entry, PanelsRegion);
        panelEntries.append(entry);
        connect(entry, &KorvoCheckableMenuItem::toggled, all, [all](int, bool checked) {
            if (!checked)
                all->setChecked(false);
        });
    }
    // The lambda captures a copy of the entry list, so the connection has to be made after the
    // loop has filled it.
    connect(all, &KorvoCheckableMenuItem::toggled, menu, [panelEntries](int id, bool checked) {
        if (id != AllPanelsId)
            return;
        for (KorvoCheckableMenuItem* entry : panelEntries)
            entry->setChecked(checked);
    });

    menu->setMaximumHeight(PanelMenuMaximumHeight);
    menu->rebuild();
    ui->selectPanelButton->setMenu(menu);
}

// Builds one row per available panel, with the panel name in column 0 and one editable number per
// service after it. With the services A = 2 and B = 5, each row starts as name, 2, 5.
// customServicesForPanels() reads the numbers back by position, so the layout of rows and columns
// is a contract between the two.
void ExporterDialog::initializeCustomServicesTable()
{
    QTableWidget* table = ui->customServicesTable;
    table->setAutoFillBackground(false);
    table->viewport()->setAutoFillBackground(false);
    table->horizontalHeader()->viewport()->setAutoFillBackground(false);
    table->verticalHeader()->viewport()->setAutoFillBackground(false);
    table->setTabKeyNavigation(false);
    table->setFrameStyle(0);
    for (int style : TableStyles)
        KorvoStyleUtils::setWidgetStyleProperty(table, style, true);
    table->setItemDelegate(new CustomServiceDelegate(table));

    const SumalsUserPlugin* userPlugin = Exporter::findUserPlugin(user);
    const QMap<QString, int> services = userPlugin ? userPlugin->keldCustomServiceMap() : QMap<QString, int>();
    QStringList headers{tr("IDS_TABLEAU")};
    headers += services.keys();
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->hide();

    const SumalsStudyPlugin* studyPlugin = user ? Exporter::findStudyPlugin(user->study()) : nullptr;
    const QList<KorvoPanel*> panels = studyPlugin ? studyPlugin->keldAvailablePanels() : QList<KorvoPanel*>();
    // values() follows the same key order as keys(), which is what puts each default under its own
    // header.
    const QList<int> defaults = services.values();
    table->setRowCount(int(panels.size()));
    for (int row = 0; row < panels.size(); ++row) {
        // A null panel still gets a row with an empty name, so that row numbers keep matching the
        // indexes of the available panels.
        auto* name = new QTableWidgetItem(panels.at(row) ? panels.at(row)->name().toString() : QString());
        name->setFlags(Qt::NoItemFlags);
        table->setItem(row, 0, name);
        for (int k = 0; k < defaults.size(); ++k) {
            auto* value = new QTableWidgetItem(QString::number(defaults.at(k)));
            value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
            value->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, k + 1, value);
        }
    }
}

QWidget* ExporterDialog::dialogParent()
{
    // A window exporting without options is marked visible while it runs, but never on screen.
    return isVisible() && !testAttribute(Qt::WA_DontShowOnScreen) ? this : parentWidget();
}

// The save-file dialog until the confirmed name, once completed with the extension, is one
// the dialog confirmed: when completion turns it into the name of an existing file, the user
// is asked again about that file.
QString ExporterDialog::askSavePath(const QString& proposedPath, bool throughToolkit)
{
    QString proposed = proposedPath;
    for (;;) {
        const QString chosen =
            throughToolkit
                ? Exporter::getSaveFileName(dialogParent(), windowTitle(), proposed, exporter->filter())
                : Exporter::ExportDialogs::current().saveFileName(dialogParent(), windowTitle(), proposed,
                                                                   exporter->filter());
        // An empty name means the user cancelled; it is passed on as such and the callers stop.
        if (chosen.isEmpty())
            return QString();
        const QString complete = Exporter::completeFileName(chosen, exporter->extension());
        if (complete == chosen || !QFileInfo::exists(complete))
            return complete;
        proposed = complete;
    }
}

// Writes one file and opens it when the user wishes. A failure is told to the user; no file is
// opened then.
bool ExporterDialog::exportAndOpen(const QString& file, const QList<QAbstractItemModel*>& models)
{
    Exporter::ExportDialogs& dialogs = Exporter::ExportDialogs::current();
    if (!doExport(file, models)) {
        const QString path = QDir::toNativeSeparators(file);
        QString text = tr("IDS_EXPORTER_ECHEC_EXPORTATION");
        // A message without the %1 marker, such as an untranslated key, gets the path on a line of
        // its own, so the user learns in either case which file failed.
        text = text.contains(QLatin1String("%1")) ? text.arg(path) : text + u'\n' + path;
        dialogs.warning(dialogParent(), windowTitle(), text);
        return false;
    }
    if (user->openExportedFiles() && !user->isInE2EMode())
        dialogs.openFile(file);
    return true;
}

void ExporterDialog::askFilenameThenSave()
{
    // The one guard for the whole export: askSavePath(), exportAndOpen() and doExport() use the
    // exporter or the user without testing them again.
    if (!exporter || !user || !user->study()) {
        qWarning("ExporterDialog: nothing to export without an exporter, a user and a current study");
        return;
    }
    Exporter::ExportDialogs& dialogs = Exporter::ExportDialogs::current();
    const QString exportFolder = user->standardPaths()->userFolder(KorvoStandardPaths::ExportFolder);

    // The one-file-per-panel box may be checked by default while the current panel is chosen; it
    // has an effect only together with the all-panels choice.
    const bool filePerPanel = hasOption(AbstractExporter::PanelGroup) && ui->allPanels->isChecked()
                              && ui->oneFilePerPanelCheckBox->isChecked();
    if (filePerPanel) {
        const QString folder = dialogs.existingDirectory(dialogParent(), windowTitle(), exportFolder);
        // Cancelling the folder closes the window, whereas cancelling a file name further down
        // leaves it open.
        if (folder.isEmpty()) {
            close();
            return;
        }
        // Taken once, before the first file is written; entry i of the panels belongs to entry i
        // of the models.
        const Selection chosen = selection();
        for (qsizetype i = 0; i < chosen.panels.size(); ++i) {
            // The existence test needs the final name, and defaultFileName() can return one
            // without an extension, so the name is completed first.
            QString path = Exporter::completeFileName(folder + QDir::separator() + defaultFileName(chosen.panels.at(i)->name().toString()),
                                                      exporter->extension());
            if (QFileInfo::exists(path)) {
                // A dialog comes up only for a file that already exists. Cancelling it ends the
                // whole run; files written for earlier panels stay on disk.
                path = askSavePath(path, false);
                if (path.isEmpty())
                    return;
            }
            // The exporter's panel list has to match the single model passed on the next line, so
            // it is set anew for each file.
            exporter->setPanels({chosen.panels.at(i)});
            if (!exportAndOpen(path, {chosen.models.at(i)}))
                return;
        }
        close();
        return;
    }

    const QString file = askSavePath(exportFolder + QDir::separator() + defaultFileName(QString()), true);
    if (file.isEmpty())
        return;
    if (hasOption(AbstractExporter::PanelGroup))
        exporter->setPanels(selectedPanels());
    // The window stays open after a failure, so the user can try again with the same choices.
    if (exportAndOpen(file, selectedModels()))
        close();
}

QString ExporterDialog::defaultFileName(const QString& panelName)
{
    KorvoStudy* study = user ? user->study() : nullptr;
    // This exporter proposes the study's reference, or its own base name when the reference is
    // blank. Neither gets an extension here; askSavePath() adds it to the name the user confirms.
    if (dynamic_cast<const Exporter::KeldBrisolExporter*>(exporter.get())) {
        const QString reference = study ? Exporter::fileNamePart(study->brisolReference()) : QString();
        return reference.trimmed().isEmpty() ? Exporter::fileNamePart(exporter->baseName()) : reference;
    }
    const QString studyName = study ? study->name() : QString();
    // The study name may itself be a translation key, so it goes through tr(), which returns the
    // text unchanged when it has no translation. An empty name gets the "no name" text instead.
    const QString studyPart =
        Exporter::fileNamePart(studyName.isEmpty() ? tr("IDS_SANS_NOM") : tr(studyName.toUtf8().constData()));
    const QString base = Exporter::fileNamePart(exporter->baseName());

    if (!hasOption(AbstractExporter::PanelGroup))
        return QStringLiteral("%1 - %2.%4").arg(base, studyPart, exporter->extension());

    // A name passed in wins. Otherwise the text for a list of panels is used unless the current
    // panel is chosen, in which case its own name is taken, and the "no name" text if that is
    // empty.
    QString panelPart = panelName;
    if (panelPart.isEmpty()) {
        if (!ui->currentPanel->isChecked())
            panelPart = tr("IDS_EXPORTER_LISTE_TABLEAUX");
        else if (const KorvoPanel* current = study ? study->currentPanel() : nullptr)
            panelPart = current->name().toString();
        if (panelPart.isEmpty())
            panelPart = tr("IDS_SANS_NOM");
    }
    return QStringLiteral("%1 - %2 - %3.%4")
        .arg(base, studyPart, Exporter::fileNamePart(panelPart), exporter->extension());
}

bool ExporterDialog::doExport(QString file, const QList<QAbstractItemModel*>& models) const
{
    file = Exporter::completeFileName(file, exporter->extension());
    if (hasOption(AbstractExporter::ColumnGroup)) {
        // The order of this list is the order of the rows on screen. The choice is stored before
        // the file is written, so it is remembered even when the write fails.
        const QList<int> columns = selectedColumns();
        exporter->setColumns(columns);
        saveSelectedColumns(columns);
    }
    if (hasOption(AbstractExporter::DetailedOption))
        exporter->setUserOption(SumalSettings::Detailed, ui->detailedCheckBox->isChecked());
    if (hasOption(AbstractExporter::PanelMarkingOption))
        exporter->setUserOption(SumalSettings::PanelMarking, ui->panelMarkingCheckBox->isChecked());
    if (hasOption(AbstractExporter::CustomServiceOption))
        exporter->setUserOption(SumalSettings::CustomService, ui->customServiceCheckBox->isChecked());

    // The proxies of this export only; the exporter reads them before the call returns.
    SumalsSortProxyModel sort(user, settings.view, nullptr);
    sort.setSortedSection(settings.sortedSection);
    sort.setSortedOrder(settings.sortOrder);
    LocaleDoubleProxyModel localeDoubles;
    SumalsRemoveSpacerProxyModel spacers(nullptr);
    if (useLocaleDoubles) {
        localeDoubles.setSourceModel(&sort);
        spacers.setSourceModel(&localeDoubles);
    } else {
        spacers.setSourceModel(&sort);
    }
    exporter->setProxyModel(&spacers);

    if (auto* keld = dynamic_cast<Exporter::KeldExporter*>(exporter.get());
        keld && ui->customServiceCheckBox->isChecked())
        keld->setCustomServices(customServicesForPanels());

    const bool written = exporter->doExport(file, models, user);
    // The chain dies with this call; the exporter must not keep pointers to it.
    exporter->setProxyModel(nullptr);
    // The folder is remembered whatever the result of the write.
    user->standardPaths()->setUserFolder(KorvoStandardPaths::ExportFolder, QFileInfo(file).absolutePath());
    return written;
}

QString ExporterDialog::selectedColumnsSettingsKey() const
{
    // An empty key tells the callers neither to load nor to save a choice. Otherwise the prefix
    // keeps the study and panel scopes apart, so the same table can have a different choice in
    // each.
    if (!currentModel || tableId.isEmpty())
        return QString();
    const QString& prefix = settings.settingsFile == KorvoStandardPaths::StudyExportSettingsFile
                                ? studyExportColumnsKeyPrefix
                                : panelExportColumnsKeyPrefix;
    return prefix + tableId;
}

// Returns model columns in row order: rows holding column 2 checked, 0 unchecked and 1 checked
// give 2, 1.
QList<int> ExporterDialog::selectedColumns() const
{
    QList<int> columns;
    for (int row = 0; row < ui->columnList->count(); ++row) {
        if (ui->columnList->isItemChecked(row))
            columns.append(ui->columnList->itemData(row).toInt());
    }
    return columns;
}

void ExporterDialog::saveSelectedColumns(const QList<int>& columns) const
{
    const QString key = selectedColumnsSettingsKey();
    if (key.isEmpty() || !user)
        return;
    QVariantList stored;
    for (int row = 0; row < ui->columnList->count(); ++row) {
        const int column = ui->columnList->itemData(row).toInt();
        // Adding one gives column 0 a sign too, since 0 could not be told from -0. Rows holding 2
        // checked, 0 unchecked and 1 checked are stored as 3, -1, 2, so one list keeps both the
        // order and the checks.
        stored.append(columns.contains(column) ? column + 1 : -(column + 1));
    }
    user->settings(settings.settingsFile)->setValueForUnregisteredKey(key, stored);
}

void ExporterDialog::applySavedColumns()
{
    const QString key = selectedColumnsSettingsKey();
    if (key.isEmpty() || !user)
        return;
    const QVariantList stored = storedList(
        user->settings(settings.settingsFile)->valueForUnregisteredKey(key, QVariant(), SelectedColumnsDescription));
    QList<StoredColumn> pairs;
    for (const QVariant& value : stored) {
        if (const std::optional<StoredColumn> entry = storedColumn(value))
            pairs.append(*entry);
    }
    // With no usable entry the list stays as setCurrentModel() filled it, in model order and fully
    // checked.
    if (pairs.isEmpty())
        return;

    struct Entry
    {
        QString text;
        int column;
        bool checked;
        QString otherText;
        bool placed = false;
    };
    QList<Entry> entries;
    ReorderableListWidget* list = ui->columnList;
    // The rows are copied out first because the list is cleared before being refilled in the new
    // order.
    for (int row = 0; row < list->count(); ++row)
        entries.append({list->item(row)->text(), list->itemData(row).toInt(), list->isItemChecked(row),
                        list->itemOtherText(row)});

    QList<Entry> ordered;
    for (const StoredColumn& pair : std::as_const(pairs)) {
        for (Entry& entry : entries) {
            // The placed flag lets a column be used once, so a repeated stored entry adds no
            // second row. A stored column the list does not have matches nothing and is dropped.
            if (entry.column == pair.column && !entry.placed) {
                entry.placed = true;
                Entry restored = entry;
                restored.checked = pair.checked;
                ordered.append(restored);
                break;
            }
        }
    }
    // Columns unknown to the stored choice go to the end and keep their check. With columns 0 to 3
    // and the stored entries 3, -1, 2, the result is 2 checked, 0 unchecked, 1 checked, then 3
    // checked.
    for (const Entry& entry : std::as_const(entries)) {
        if (!entry.placed)
            ordered.append(entry);
    }

    list->clear();
    for (const Entry& entry : std::as_const(ordered))
        list->addItem(entry.text, entry.column, true, entry.checked, entry.otherText);
}

QList<int> ExporterDialog::selectedPanelIndex() const
{
    QList<int> ids;
    const auto* menu = qobject_cast<const KorvoScrollableMenu*>(ui->selectPanelButton->menu());
    if (!menu)
        return ids;
    for (QWidget* widget : menu->items()) {
        const auto* entry = qobject_cast<const KorvoCheckableMenuItem*>(widget);
        // The id test leaves out the all-panels entry, whose id is -1 and which is no index into
        // the panel list.
        if (entry && entry->isChecked() && entry->id() >= 0)
            ids.append(entry->id());
    }
    return ids;
}

ExporterDialog::Selection ExporterDialog::selection() const
{
    Selection result;
    KorvoStudy* study = user ? user->study() : nullptr;
    if (!study)
        return result;
    if (!hasOption(AbstractExporter::PanelGroup) || ui->currentPanel->isChecked()) {
        if (KorvoPanel* current = study->currentPanel())
            result.panels.append(current);
        // The model is added even when there is no current panel, so in this branch the panel list
        // can be empty while the model list has one entry.
        result.models.append(currentModel);
        return result;
    }
    const QList<KorvoPanel*> panels = study->panels();
    // Taken from currentModel rather than from tableId, because after a switch to the costing
    // model the other panels must supply that same table.
    const QString currentTableId = currentModel ? currentModel->tableId() : QString();
    for (int index : selectedPanelIndex()) {
        // The menu was built earlier, so an index may lie beyond the end of the study's present
        // list; it is then passed over.
        if (index >= panels.size())
            continue;
        KorvoPanel* panel = panels.at(index);
        if (!panel || (panel->isHorsEnveloppe() && panel->isEmpty()))
            continue;
        const SumalsPanelPlugin* plugin = Exporter::findPanelPlugin(panel);
        if (!plugin)
            continue;
        const QList<DataProxyModel*> models = plugin->proxyModels();
        for (DataProxyModel* model : models) {
            if (model && model->tableId() == currentTableId) {
                // Panel and model are added together, so the two lists stay aligned. A panel
                // without the plugin or without this table adds to neither.
                result.panels.append(panel);
                result.models.append(model);
                break;
            }
        }
    }
    return result;
}

QList<KorvoPanel*> ExporterDialog::selectedPanels() const
{
    return selection().panels;
}

QList<QAbstractItemModel*> ExporterDialog::selectedModels() const
{
    return selection().models;
}

QList<QList<int>> ExporterDialog::customServicesForPanels() const
{
    QList<QList<int>> services;
    const QAbstractItemModel* model = ui->customServicesTable->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QList<int> values;
        for (int column = 1; column < model->columnCount(); ++column)
            values.append(model->index(row, column).data(Qt::DisplayRole).toString().toInt());
        services.append(values);
    }
    return services;
}
