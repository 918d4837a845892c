#pragma once

#include "SumalPrintHelper.h"
#include "SumalTablePrintConfig.h"
#include "sumalswidgets_export.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class Ui_SumalPrintSettingsPage;
class ViewSettingsSumal;

// One tab of the print settings window: how one report table is printed. The user picks a
// brand (on views printed brand by brand), then puts the brand's columns in print order and
// ticks those printed; beside them the optional lines that the table allows. Every brand keeps
// its own columns while the user switches brands; tableConfig() hands the whole table's
// configuration over.
//
// Columns offered: those of the saved selection that the model still has, in their saved order
// and state, then every other model column with a header text, ticked. Without a model only the
// optional lines are offered, and the saved column selections are kept as they were.
class SUMALSWIDGETS_EXPORT SumalPrintSettingsPage : public QWidget
{
    Q_OBJECT

public:
    SumalPrintSettingsPage(QAbstractItemModel *model, const QByteArray &tableId,
                           QFlags<SumalPrintHelper::OptionalFlag> optionalFlags,
                           const SumalTablePrintConfig &tableConfig, ViewSettingsSumal *view,
                           const QList<QString> &brands, QWidget *parent);
    ~SumalPrintSettingsPage() override;

    // The table's configuration with the columns on display and the options stored in it.
    SumalTablePrintConfig tableConfig();
    QByteArray tableId() const;

private slots:
    void brandChanged();

private:
    QString currentBrand() const;
    void fillColumnList();
    void saveBrandConfig();
    bool useBrands() const;

    std::unique_ptr<Ui_SumalPrintSettingsPage> m_form;
    // The model is the host's; a model destroyed while the window is open offers no columns.
    QPointer<QAbstractItemModel> m_model;
    // The column list was offered (there was a model when the page was built).
    bool m_columnsOffered = false;
    QByteArray m_tableId;
    SumalTablePrintConfig m_tableConfig;
    ViewSettingsSumal *m_view;
    QString m_currentBrand;
};
