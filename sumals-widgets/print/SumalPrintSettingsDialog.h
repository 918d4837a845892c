#pragma once

#include "KorvoStandardPaths.h"
#include "KorvoSubWindow.h"
#include "SumalPrintConfig.h"
#include "sumalswidgets_export.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class KorvoUser;
class QAbstractItemModel;
class QCheckBox;
class QTabWidget;
class TableWidget;
class ViewSettingsSumal;

// The print settings window: one tab per report view (a SumalPrintSettingsPage) where the
// user chooses the printed columns, per brand where the table is printed brand by brand, and
// the optional lines; and, when the host's setting "printDecomposeFactoryReferencesVisible"
// offers it, whether factory-assembled products are printed with their composition.
//
// The window reads and writes no file: validating builds a new configuration from the tabs
// and hands it over in printConfigChanged, then closes; cancelling or closing hands nothing.
// The window deletes itself when closed.
class SUMALSWIDGETS_EXPORT SumalPrintSettingsDialog : public KorvoSubWindow
{
    Q_OBJECT

public:
    struct Settings
    {
        // The views offered, in tab order.
        QList<ViewSettingsSumal *> views;
        // The table widget showing each table id (views of types 0 and 3 print its model).
        QMap<QByteArray, TableWidget *> tableWidgets;
        // The model printed for views of type 4.
        QAbstractItemModel *model = nullptr;
        // The configuration in force.
        SumalPrintConfig printConfig;
        // The brands offered on the pages printed brand by brand.
        QList<QString> brands;
    };

    SumalPrintSettingsDialog(SumalPrintSettingsDialog::Settings settings, KorvoUser *user, QWidget *parent);
    ~SumalPrintSettingsDialog() override;

signals:
    void printConfigChanged(const SumalPrintConfig &config);

private slots:
    void save();

private:
    QTabWidget *m_tabWidget = nullptr;
    QCheckBox *m_decompositionCheckBox = nullptr;
    bool m_decomposition = false;
    KorvoStandardPaths::KorvoSettingsFile m_settingsFile;
};
