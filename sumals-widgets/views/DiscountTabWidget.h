#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>

class DiscountSettings;
class DiscountTableModel;
class QAction;
class QAbstractItemModel;
class QTableView;
class SumalsUserPlugin;
namespace Ui {
class DiscountTabWidget;
}

// One brand's tab of the discount window: the brand's global discount and its discounts per
// family, default and current study's value side by side, and the choice between the two modes.
// Edits go straight into the window's two working copies of the settings. The family table's
// header carries reset-to-default and save-as-default (current study's column) and the Excel
// import and export of the default family discounts (default column).
class DiscountTabWidget : public QWidget
{
    Q_OBJECT

public:
    // The plug-in and the settings are not owned and outlive the tab.
    DiscountTabWidget(const QString &brand, SumalsUserPlugin *userPlugin, DiscountSettings *defaultSettings,
                      DiscountSettings *currentSettings, QWidget *parent);
    ~DiscountTabWidget() override;

    QString brand() const { return m_brand; }

    // The work of the Excel actions once the file is chosen. Export writes the default family
    // discounts, as the table shows them, to a one-sheet workbook; import replaces them by a
    // one-sheet workbook's code (column A) and percent (column C) rows. Both tell the user in a
    // message box when they fail and return false; a failed import changes nothing.
    bool exportToFile(const QString &fileName);
    bool importFromFile(const QString &fileName);

    void setDiscountType(bool global);
    void updateActions();
    void resetToDefault();
    void saveAsDefault();
    // Ask for a file, then export or import it; a cancelled dialog does nothing.
    void exportToExcel();
    void importFromExcel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();
    void initModels();
    void setupTableView(QTableView *view, QAbstractItemModel *model);
    void initActions();
    void drawColumnHighlights(QWidget *frame, QTableView *view);
    void warn(const QString &title, const QString &text, const QString &detail);
    // The code -> percent rows of a workbook, or a message why it cannot be imported.
    bool readFamilyDiscounts(const QString &fileName, QHash<QString, double> *discounts, QString *detail);

    std::unique_ptr<Ui::DiscountTabWidget> m_ui;
    QString m_brand;
    SumalsUserPlugin *m_userPlugin;
    DiscountSettings *m_defaultSettings;
    DiscountSettings *m_currentSettings;
    DiscountTableModel *m_familyModel = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_saveAsDefaultAction = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_importAction = nullptr;
};
