#include "ExportWindowDemo.h"

#include "DataProxyModel.h"
#include "ExportDialogs.h"
#include "ExporterDialog.h"
#include "ExporterFactory.h"
#include "KeyTranslator.h"
#include "KorvoStandardPaths.h"
#include "OrderFormDemo.h"
#include "SampleStudy.h"
#include "SumalsUserPlugin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QToolButton>

namespace {

// What the host's English translation gives for the window's keys.
QHash<QString, QString> windowTexts()
{
    return {
        {QStringLiteral("IDS_TABLEAU"), QStringLiteral("Panels")},
        {QStringLiteral("IDS_EXPORTER_TABLEAU_COURANT"), QStringLiteral("Current panel")},
        {QStringLiteral("IDS_EXPORTER_TOUS_LES_TABLEAUX"), QStringLiteral("Several panels")},
        {QStringLiteral("IDS_MODIFIER_LES_TABLEAUX"), QStringLiteral("Choose the panels")},
        {QStringLiteral("IDS_TOUS_LES_TABLEAUX"), QStringLiteral("All panels")},
        {QStringLiteral("IDS_EXPORTER_CHOIX_COLONNES"), QStringLiteral("Exported columns (drag to order them)")},
        {QStringLiteral("IDS_OPTIONS"), QStringLiteral("Options")},
        {QStringLiteral("IDS_DECOMPOSE_REFERENCES_USINE"), QStringLiteral("Factory-assembled products with their components")},
        {QStringLiteral("IDS_EXPORTER_UN_FICHIER_PAR_TABLEAU"), QStringLiteral("One file per panel")},
        {QStringLiteral("IDS_EXPORTER_REPERAGE_BANDEAU"), QStringLiteral("Panel marking")},
        {QStringLiteral("IDS_EXPORTER_PRESTATION_SUR_MESURE"), QStringLiteral("Custom services")},
        {QStringLiteral("IDS_EXPORTER"), QStringLiteral("Export")},
        {QStringLiteral("IDS_ANNULER"), QStringLiteral("Cancel")},
        {QStringLiteral("IDS_SANS_NOM"), QStringLiteral("Untitled")},
        {QStringLiteral("IDS_EXPORTER_LISTE_TABLEAUX"), QStringLiteral("Panel list")},
        {QStringLiteral("IDS_EXPORTER_ECHEC_EXPORTATION"), QStringLiteral("The export failed: %1")},
    };
}

// The exporters' texts (context "QObject"): their titles and file names, and the order forms'.
QHash<QString, QString> exporterTexts()
{
    // None of the three keys added below occurs among the order form texts, so insert() replaces
    // nothing and the two sets add up.
    QHash<QString, QString> texts = orderFormFrenchTexts();
    texts.insert(QStringLiteral("IDS_EXPORTATION_EN"), QStringLiteral("Export to %1"));
    texts.insert(QStringLiteral("IDS_EXPORTATION_VERS"), QStringLiteral("Export to %1"));
    texts.insert(QStringLiteral("IDS_EXPORTATION_NOM_FICHIER"), QStringLiteral("Export %1"));
    return texts;
}

// The user's answers when no one is at the screen: every file dialog gets the next path.
class DemoAnswers : public Exporter::ExportDialogs
{
public:
    // Makes itself the current dialogs for as long as it lives. The destructor sets none rather
    // than the previous one, so two objects must not overlap: the first to go would leave the
    // other without effect.
    explicit DemoAnswers(QStringList answers)
        : m_answers(std::move(answers))
    {
        setCurrent(this);
    }
    ~DemoAnswers() override { setCurrent(nullptr); }

    // Both kinds of file dialog draw on the same queue, so the answers must be listed in the order
    // in which the window asks.
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return next(); }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return next(); }
    void warning(QWidget *, const QString &caption, const QString &text) override
    {
        QTextStream(stderr) << "sample-host: " << caption << ": " << text << "\n";
    }
    void openFile(const QString &path) override { QTextStream(stdout) << "sample-host: would open " << path << "\n"; }

private:
    // Each path is handed out once. With one path queued, the first dialog gets it and a second
    // one gets a null string.
    QString next() { return m_answers.isEmpty() ? QString() : m_answers.takeFirst(); }

    QStringList m_answers;
};

// The host's theme: buttons in its blue, whose colour also marks the titles of the window's
// groups.
QPalette hostPalette(QPalette palette)
{
    palette.setColor(QPalette::Button, QColor(0x2f, 0x5f, 0x8f));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xb8, 0xc8, 0xd8));
    return palette;
}

// One case of the batch run and one menu entry. The texts are plain pointers, which must refer to
// string literals so that copies stay valid.
struct DemoExport
{
    Exporter::Format format;
    Exporter::Type type;
    const char *menuText;
    const char *file;
};

// The order here is the order of the menu and of the batch run. File names must differ, because
// all the files land in one folder and a repeated name would remove the earlier result.
constexpr DemoExport demoExports[] = {
    {Exporter::Excel, Exporter::Panels, "Excel, panels", "excel-panels.xlsx"},
    {Exporter::Excel, Exporter::Study, "Excel, study", "excel-study.xlsx"},
    {Exporter::Csv, Exporter::Panels, "CSV, panels", "csv-panels.csv"},
    {Exporter::Csv, Exporter::Study, "CSV, study", "csv-study.csv"},
    {Exporter::Text, Exporter::Panels, "Text, panels", "text-panels.txt"},
    {Exporter::Text, Exporter::Study, "Text, study", "text-study.txt"},
    {Exporter::Varesk, Exporter::Panels, "Varesk, panels", "varesk-panels.txt"},
    {Exporter::Varesk, Exporter::Study, "Varesk, study", "varesk-study.txt"},
    {Exporter::Keld, Exporter::Study, "KELD", "keld.txt"},
    {Exporter::OrderForm, Exporter::Panels, "Order form, panels", "order-form-panels.docx"},
    {Exporter::OrderForm, Exporter::Study, "Order form, study", "order-form-study.docx"},
    {Exporter::KeldBrisol, Exporter::Panels, "KELD Brisol", "keld-brisol.csv"},
    {Exporter::Q2M, Exporter::Panels, "Q2M", "q2m.csv"},
};

bool reportWritten(const QString &file)
{
    // QFileInfo gives size 0 for a missing file, so a missing and an empty file both count as
    // failures.
    const bool written = QFileInfo(file).size() > 0;
    (written ? QTextStream(stdout) : QTextStream(stderr))
        << "sample-host: " << (written ? "window wrote " : "window FAILED to write ") << file << "\n";
    return written;
}

} // namespace

ExportWindowDemo::ExportWindowDemo(SumalsTest::SampleStudy &sample, QWidget *hostWindow)
    : m_sample(sample)
    , m_hostWindow(hostWindow)
    , m_windowTexts(std::make_unique<SumalsTest::KeyTranslator>("ExporterDialog", windowTexts()))
    , m_exporterTexts(std::make_unique<SumalsTest::KeyTranslator>("QObject", exporterTexts()))
{
    // Installed here rather than around each window, so that windows opened later from the menu
    // find their texts too. The application object must already exist.
    QCoreApplication::installTranslator(m_windowTexts.get());
    QCoreApplication::installTranslator(m_exporterTexts.get());
    // The user's usual choices: detailed references, KELD panel marks and custom services.
    m_options.setDefaultOptionValue(SumalSettings::Detailed, true);
    m_options.setDefaultOptionValue(SumalSettings::PanelMarking, true);
    m_options.setDefaultOptionValue(SumalSettings::CustomService, true);
    // This changes the sample's own user, so the map stays set after the demo object is gone.
    sample.userPlugin()->setKeldCustomServiceMap({{QStringLiteral("Cablage"), 2}, {QStringLiteral("Montage"), 1}});
}

ExportWindowDemo::~ExportWindowDemo()
{
    // The translators are taken out before the members that own them are destroyed.
    QCoreApplication::removeTranslator(m_exporterTexts.get());
    QCoreApplication::removeTranslator(m_windowTexts.get());
}

// Builds a window without showing it; the caller shows it or presses its buttons. All windows
// point at the same m_options.
ExporterDialog *ExportWindowDemo::openWindow(Exporter::Format format, Exporter::Type type)
{
    const bool study = type == Exporter::Study;
    ExporterDialog::Settings settings;
    settings.optionSettings = &m_options;
    settings.view = study ? m_sample.studyMaterialView() : m_sample.materialView();
    settings.settingsFile = study ? KorvoStandardPaths::StudyExportSettingsFile : KorvoStandardPaths::ReportViewsSettingsFile;
    settings.sortedSection = 0;
    auto *window = new ExporterDialog(format, type, settings, m_sample.user(), m_hostWindow);
    window->setPalette(hostPalette(window->palette()));
    // A panel window starts on the first panel's table, a study window on the study's.
    window->setCurrentModel(study ? m_sample.studyMaterialModel() : m_sample.materialModel(0));
    return window;
}

QMenu *ExportWindowDemo::menu()
{
    auto *menu = new QMenu(QStringLiteral("Export"), m_hostWindow);
    for (const DemoExport &e : demoExports) {
        // The menu is the context object, so the connection ends with it. The entry is captured by
        // value, but the demo itself only by pointer, so it must still exist when an entry is
        // chosen.
        QObject::connect(menu->addAction(QString::fromLatin1(e.menuText)), &QAction::triggered, menu,
                         [this, e] { openWindow(e.format, e.type)->show(); });
    }
    return menu;
}

bool ExportWindowDemo::writeAll(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool allWritten = true;
    for (const DemoExport &e : demoExports) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(e.file));
        // A file left by an earlier run would otherwise pass the check below even if this export
        // wrote nothing.
        QFile::remove(file);
        DemoAnswers answers({file});
        // The window may delete itself when it closes. The QPointer then turns null and the delete
        // below does nothing; otherwise that delete removes the window.
        QPointer<ExporterDialog> window = openWindow(e.format, e.type);
        if (!Exporter::createExporter(e.format, e.type)->options()) {
            // Nothing to choose: the window exports as it is about to be shown.
            window->show();
        } else {
            // click() runs the directly connected slots before it returns, so no event loop is
            // needed to start the export. The button is found by its object name, which must stay
            // the same in the dialog.
            window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
        }
        // Deletions asked for with deleteLater() wait for an event loop, so the pending ones are
        // carried out here, before the QPointer is used again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        // The check stands first so that every file is reported, even after a failure.
        allWritten = reportWritten(file) && allWritten;
    }

    // One file per panel, into a folder of its own.
    const QString perPanel = QDir(folder).filePath(QStringLiteral("per-panel"));
    // The files are counted below, so those of an earlier run must go first.
    QDir(perPanel).removeRecursively();
    QDir().mkpath(perPanel);
    DemoAnswers answers({perPanel});
    QPointer<ExporterDialog> window = openWindow(Exporter::Csv, Exporter::Panels);
    window->findChild<QRadioButton *>(QStringLiteral("allPanels"))->setChecked(true);
    window->findChild<QCheckBox *>(QStringLiteral("oneFilePerPanelCheckBox"))->setChecked(true);
    window->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete window;
    const QStringList files = QDir(perPanel).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files)
        allWritten = reportWritten(QDir(perPanel).filePath(name)) && allWritten;
    // Catches a panel without a file, which the loop above cannot see: with three panels and two
    // good files, each file passes but the step still fails.
    if (files.size() != m_sample.panels().size()) {
        QTextStream(stderr) << "sample-host: one file per panel wrote " << files.size() << " files\n";
        allWritten = false;
    }
    return allWritten;
}

bool ExportWindowDemo::saveScreenshot(Exporter::Format format, Exporter::Type type, const QString &file, bool panelMenu)
{
    std::unique_ptr<ExporterDialog> window(openWindow(format, type));
    // The unique_ptr owns this window, so closing it must not delete it as well.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QCoreApplication::processEvents();
    QWidget *shown = window.get();
    if (panelMenu) {
        auto *button = window->findChild<QToolButton *>(QStringLiteral("selectPanelButton"));
        QMenu *menu = button ? button->menu() : nullptr;
        if (!menu || !button->isEnabled()) {
            QTextStream(stderr) << "sample-host: the export window has no panel chooser to show\n";
            return false;
        }
        // popup() returns at once, where exec() would wait for a choice. The point is the button's
        // lower left corner, in screen coordinates.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        QCoreApplication::processEvents();
        shown = menu;
    }
    // grab() renders the widget itself, so other windows on the screen don't show; save() picks
    // the image format from the file's suffix.
    const bool saved = shown->grab().save(file);
    (saved ? QTextStream(stdout) : QTextStream(stderr))
        << "sample-host: " << (saved ? "export window picture " : "cannot write the screenshot ") << file << "\n";
    return saved;
}
