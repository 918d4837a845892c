#pragma once

#include "AbstractExporter.h"
#include "KorvoSubWindow.h"
#include "sumalswidgets_export.h"

#include <QList>
#include <QString>

#include <memory>

class DataProxyModel;
class KorvoPanel;
class KorvoUser;
class QAbstractItemModel;
class SumalSettings;
class Ui_ExporterDialog;
class ViewSettingsSumal;

// The window through which the host exports a report table in one format, for the current
// panel, chosen panels or the whole study. It offers what the format's exporter declares
// (panels, columns in an order the user chooses, up to four options), asks for the file (or,
// one file per panel, for the folder), stacks the export proxies on each exported model and
// lets the exporter write. An exporter without options exports as soon as the window is about
// to be shown, and the window is never seen.
//
//   ExporterDialog::Settings settings{&optionSettings, view, 25, sortedColumn, Qt::AscendingOrder};
//   auto* dialog = new ExporterDialog(Exporter::Csv, Exporter::Panels, settings, user, mainWindow);
//   dialog->setCurrentModel(model);   // a DataProxyModel of the module core
//   dialog->show();                   // deletes itself when closed
//
// Column choices are kept per table id and scope in the user's settings; the folder of the last
// export is remembered as the user's export folder. A written file is opened when the user
// asks for it and the host is not in its end-to-end mode. A failed export is told in a message
// box and leaves the window open.
class SUMALSWIDGETS_EXPORT ExporterDialog : public KorvoSubWindow
{
    Q_OBJECT

public:
    struct Settings
    {
        // Whether each option box may be shown and its first state; null: every box may be
        // shown and starts unchecked.
        SumalSettings* optionSettings = nullptr;
        // The exported view, handed to the export's sort proxy.
        const ViewSettingsSumal* view = nullptr;
        // The settings file of the column choice; 26 is the study scope.
        int settingsFile = 25;
        int sortedSection = -1;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
    };

    ExporterDialog(Exporter::Format format, Exporter::Type type, ExporterDialog::Settings settings, KorvoUser* user,
                   QWidget* parent);
    ~ExporterDialog() override;

    // The model of the table on screen, a DataProxyModel of the module core. Called once,
    // before the window is shown.
    void setCurrentModel(QAbstractItemModel* model);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Selection
    {
        QList<KorvoPanel*> panels;
        QList<QAbstractItemModel*> models;
    };

    void createExporter(Exporter::Format format, Exporter::Type type);
    bool isOptionGroupShown(Exporter::Format format) const;
    bool isOptionVisible(int option) const;
    bool defaultOptionValue(int option) const;
    bool hasOption(Exporter::AbstractExporter::Option option) const;
    DataProxyModel* findCurrentModel(QAbstractItemModel* model);
    void initializePanels();
    void initializeCustomServicesTable();

    void askFilenameThenSave();
    QWidget* dialogParent();
    QString askSavePath(const QString& proposedPath, bool throughToolkit);
    bool exportAndOpen(const QString& file, const QList<QAbstractItemModel*>& models);
    QString defaultFileName(const QString& panelName);
    bool doExport(QString file, const QList<QAbstractItemModel*>& models) const;
    void applySavedColumns();
    void saveSelectedColumns(const QList<int>& columns) const;
    QList<int> selectedColumns() const;
    QString selectedColumnsSettingsKey() const;
    Selection selection() const;
    QList<QAbstractItemModel*> selectedModels() const;
    QList<int> selectedPanelIndex() const;
    QList<KorvoPanel*> selectedPanels() const;
    QList<QList<int>> customServicesForPanels() const;

    std::unique_ptr<Ui_ExporterDialog> ui;
    QString tableId;
    DataProxyModel* currentModel = nullptr;
    std::unique_ptr<Exporter::AbstractExporter> exporter;
    KorvoUser* user;
    Settings settings;
    bool useLocaleDoubles;
};
