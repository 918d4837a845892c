#pragma once

#include "sumalswidgets_export.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QWidget>

class ColumnTransportItemDelegate;
class CostingTransport;
class IconFromStringProxyModel;
class KorvoPanel;
class KorvoTreeView;
class KorvoUser;
class LocaleDoubleProxyModel;
class QGridLayout;
class QTreeView;
class SumalsSortProxyModel;
class ViewSettingsSumal;

// Shows one report table of a view: a tree view with a header over
//   report model -> icon proxy -> group-aware sort proxy -> locale-number proxy,
// an optional column-filter button (table option ColumnFilterTableOption) that shows or
// hides the hidable columns, and a sort state restored from and stored in settings file 25
// under the view's name. A view that may keep the panel order hides its last column, and
// invalidateSorting(true) sorts by it and switches header sorting off.
// Without a user or view settings (a warning at construction) the table shows its model in
// the model's order, with header sorting off, and reads and stores no sort state.
class SUMALSWIDGETS_EXPORT TableWidget : public QWidget
{
    Q_OBJECT

public:
    TableWidget(KorvoUser *user, const ViewSettingsSumal *viewSettings, QWidget *parent = nullptr);
    ~TableWidget() override;

    // Shows model (null empties the table). The same model again changes nothing. With a
    // transport whose count is 2 or more, the group totals of the "transport" column carry
    // a badge with that count.
    void setModel(QAbstractItemModel *model, CostingTransport *transport);
    // The report model last given, or null once it has been destroyed.
    QAbstractItemModel *model() const;
    void setPanel(const KorvoPanel *panel);

    // keepPanelOrder (on a view that allows it): sort by the hidden last column, no header
    // sorting. Otherwise: header sorting on, sort state read back from the settings.
    // Without a model there is nothing to sort and nothing happens.
    void invalidateSorting(bool keepPanelOrder);
    // True when an item row's ordered quantity differs from its quantity, on a view that
    // has a "quantityOrder" column.
    bool areQuantitiesEdited() const;

    SumalsSortProxyModel *sortProxyModel() const;
    QTreeView *treeView() const;
    const ViewSettingsSumal *viewSettings() const;

private:
    void initSumalTree();
    void initColumnFilter(QGridLayout *layout);
    void initSorting();
    void initBehaviourCostingTransport(CostingTransport *transport);
    void removeTransportDelegates();
    // A user and view settings were given: the sort state can be read and stored.
    bool keepsSortState() const;
    int findTransportColumnIndex() const;
    void loadLastSortedColumn();
    void saveLastSortedColumn(int section, Qt::SortOrder order) const;
    void showColumnFilterMenu(QWidget *button);
    void sortIndicatorChangedHandler(int section, Qt::SortOrder order);

    KorvoUser *m_user;
    const KorvoPanel *m_panel = nullptr;
    const ViewSettingsSumal *m_viewSettings;
    QPointer<QAbstractItemModel> m_model;
    IconFromStringProxyModel *m_iconProxy;
    LocaleDoubleProxyModel *m_localeProxy;
    SumalsSortProxyModel *m_sortProxy;
    KorvoTreeView *m_treeView = nullptr;
    // The transport column's delegates of the current model (header view, tree view).
    int m_transportColumn = -1;
    QPointer<ColumnTransportItemDelegate> m_headerTransportDelegate;
    QPointer<ColumnTransportItemDelegate> m_viewTransportDelegate;
};
