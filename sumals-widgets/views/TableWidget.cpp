/*
 * Builds the tree view and its proxy chain once, then lets setModel swap the report model at the
 * source end of the chain. The sort proxy holds the current sort section and order: initSorting
 * seeds it, invalidateSorting overwrites it from the settings or with the panel order, and header
 * clicks reach it through sortIndicatorChangedHandler, which also stores them while header sorting
 * is on. setModel, and later each data change, has the tree sort again from that state. The
 * transport column's delegates belong to one model and are taken off before the next one arrives.
 */
#include "TableWidget.h"

#include "ColumnTransportItemDelegate.h"
#include "CostingTransport.h"
#include "IconFromStringProxyModel.h"
#include "KorvoColumnsMenu.h"
#include "KorvoHeaderView.h"
#include "KorvoSettings.h"
#include "KorvoSettingsButton.h"
#include "KorvoStandardPaths.h"
#include "KorvoTreeView.h"
#include "KorvoUser.h"
#include "LocaleDoubleProxyModel.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"
#include "TableItemDelegate.h"
#include "ViewSettingsSumal.h"

#include <QGridLayout>

static_assert(LocaleDoubleProxyModel::DecimalsRole == SumalsRoles::HeaderDecimalsRole,
              "the locale proxy must read the decimals the report models give");

namespace {

constexpr int SideMargin = 25;
const QString SortedSectionKey = QStringLiteral("SumalViewSortedSection_");
const QString SortedOrderKey = QStringLiteral("SumalViewSortedOrder_");
const QString SortedSectionDescription = QStringLiteral("Sumal : Which section the sorting is on");
const QString SortedOrderDescription = QStringLiteral("Sumal : Sorting order");
const QString QuantityOrderColumnId = QStringLiteral("quantityOrder");

} // namespace

TableWidget::TableWidget(KorvoUser *user, const ViewSettingsSumal *viewSettings, QWidget *parent)
    : QWidget(parent)
    , m_user(user)
    , m_viewSettings(viewSettings)
    , m_iconProxy(new IconFromStringProxyModel(this))
    , m_localeProxy(new LocaleDoubleProxyModel(this))
    , m_sortProxy(new SumalsSortProxyModel(user, viewSettings, this))
{
    if (!viewSettings)
        qWarning("TableWidget: no view settings, the table is shown in its model's order and no sort is kept");
    if (!user)
        qWarning("TableWidget: no user, the table is shown in its model's order and no sort is kept");
    setObjectName(viewSettings ? viewSettings->name() : QString());
    setContentsMargins(SideMargin, 0, SideMargin, 0);
    // This creates the tree and switches its sorting on, so it has to run before the check below
    // can switch sorting off again.
    initSumalTree();
    // The sort state lives in the user's settings under the view's name: without both there
    // is no state to restore or keep, and a header click would sort for nothing.
    if (!keepsSortState())
        m_treeView->setSortingEnabled(false);
}

TableWidget::~TableWidget() = default;

void TableWidget::initSumalTree()
{
    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);

    // The view asks the locale proxy, which asks the sort proxy, which asks the icon proxy.
    // Sorting therefore works on values that the locale proxy has not touched yet.
    m_sortProxy->setSourceModel(m_iconProxy);
    m_localeProxy->setSourceModel(m_sortProxy);

    m_treeView = new KorvoTreeView(this);
    m_treeView->setItemDelegate(new TableItemDelegate(m_treeView));
    m_treeView->setModel(m_localeProxy);
    m_treeView->setSelectionMode(QAbstractItemView::NoSelection);
    m_treeView->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_treeView->setSortingEnabled(true);
    m_treeView->setTextElideMode(Qt::ElideMiddle);
    m_treeView->setFrameShape(QFrame::NoFrame);
    m_treeView->viewport()->setAutoFillBackground(false);

    auto *header = new KorvoHeaderView(m_treeView);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(true);
    // The tree drops its default header for this one. The connection below has to be made to the
    // new header, as one made to the default header would end with it.
    m_treeView->setHeader(header);
    setContextMenuPolicy(Qt::CustomContextMenu);

    connect(header, &QHeaderView::sortIndicatorChanged, this, &TableWidget::sortIndicatorChangedHandler);

    initColumnFilter(layout);
}

void TableWidget::initColumnFilter(QGridLayout *layout)
{
    // Absent view settings count as no options, which leaves the button out.
    const int options = m_viewSettings ? m_viewSettings->tableOptions() : 0;
    if (!(options & SumalsRoles::ColumnFilterTableOption)) {
        // The margin takes the button's place, so that tables with and without it line up.
        layout->setContentsMargins(SideMargin, 0, 0, 0);
        layout->addWidget(m_treeView, 0, 0);
        return;
    }

    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new KorvoSettingsButton(this);
    layout->addWidget(button, 0, 0, Qt::AlignTop);
    layout->addWidget(m_treeView, 0, 1);
    connect(button, &QAbstractButton::clicked, this, [this, button] { showColumnFilterMenu(button); });
}

void TableWidget::setModel(QAbstractItemModel *model, CostingTransport *transport)
{
    // This also ends a setModel(nullptr) on an empty table at once, for instance after the model
    // was destroyed: the chain has been emptied by then.
    if (model == m_model)
        return;

    // Otherwise the old model's destruction would later run the handler below and empty the chain
    // under the new model, and its data changes would go on sorting this table.
    if (m_model)
        QObject::disconnect(m_model, nullptr, this, nullptr);
    // The old model's transport column may be an unrelated column of the new one.
    removeTransportDelegates();

    m_model = model;
    // The source goes in before the sort and transport set-up, since both act on header sections
    // that exist only once the chain has a model.
    m_iconProxy->setSourceModel(model);
    if (!model)
        return;

    if (keepsSortState())
        initSorting();
    initBehaviourCostingTransport(transport);
    connect(model, &QAbstractItemModel::dataChanged, this, &TableWidget::loadLastSortedColumn);
    // The proxies above do not hear of a source that goes away: empty the chain ourselves,
    // or the table would go on showing the rows of a model that no longer exists.
    connect(model, &QObject::destroyed, this, [this] {
        // m_model is already null here, as a QPointer is cleared before destroyed is sent. The
        // clean-up works from m_transportColumn and the stored delegate pointers instead.
        removeTransportDelegates();
        m_iconProxy->setSourceModel(nullptr);
    });
    m_treeView->sortByColumn(m_sortProxy->sortedSection(), m_sortProxy->sortedOrder());
}

QAbstractItemModel *TableWidget::model() const
{
    return m_model;
}

void TableWidget::setPanel(const KorvoPanel *panel)
{
    m_panel = panel;
}

void TableWidget::invalidateSorting(bool keepPanelOrder)
{
    if (!m_model || !keepsSortState())
        return;

    if (keepPanelOrder && m_viewSettings->canKeepPanelOrder()) {
        // With 6 columns this is section 5, the one that initSorting hides. The settings are left
        // alone, so a later call with false can bring the stored sort back.
        m_sortProxy->setSortedSection(m_model->columnCount() - 1);
        m_sortProxy->setSortedOrder(Qt::AscendingOrder);
        m_treeView->setSortingEnabled(false);
        return;
    }

    m_treeView->setSortingEnabled(true);
    KorvoSettings *settings = m_user->settings(KorvoStandardPaths::ReportViewsSettingsFile);
    // The fallback is the section the proxy holds at this moment, which right after initSorting is
    // the view's default column. The order below falls back to 0, which is Qt::AscendingOrder.
    const int section = settings
        ->valueForUnregisteredKey(SortedSectionKey + objectName(), m_sortProxy->sortedSection(),
                                  SortedSectionDescription)
        .toInt();
    m_sortProxy->setSortedSection(section);
    const int order = settings
        ->valueForUnregisteredKey(SortedOrderKey + objectName(), 0, SortedOrderDescription)
        .toInt();
    m_sortProxy->setSortedOrder(static_cast<Qt::SortOrder>(order));
    // The header's arrow may still point at the panel-order column: show the restored sort
    // (a changed indicator comes back through sortIndicatorChangedHandler with these values).
    m_treeView->header()->setSortIndicator(m_sortProxy->sortedSection(), m_sortProxy->sortedOrder());
}

bool TableWidget::areQuantitiesEdited() const
{
    if (!m_viewSettings || !m_viewSettings->column(QuantityOrderColumnId))
        return false;

    // Rows are read through the proxies, at the top level only; the row type keeps group headers,
    // totals and spacers out of the comparison.
    const QAbstractItemModel *rows = m_treeView->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        if (index.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Item)
            continue;
        const double ordered = index.data(SumalsRoles::QuantityOrderRole).toDouble();
        const double quantity = index.data(SumalsRoles::QuantityRole).toDouble();
        // The comparison is relative, to about 12 digits, so rounding noise such as 0.1 + 0.2
        // against 0.3 counts as equal. Zero matches only zero: 0 against 5 is an edit, 0 against 0
        // is not.
        if (!qFuzzyCompare(ordered, quantity))
            return true;
    }
    return false;
}

bool TableWidget::keepsSortState() const
{
    return m_user && m_viewSettings;
}

SumalsSortProxyModel *TableWidget::sortProxyModel() const
{
    return m_sortProxy;
}

QTreeView *TableWidget::treeView() const
{
    return m_treeView;
}

const ViewSettingsSumal *TableWidget::viewSettings() const
{
    return m_viewSettings;
}

void TableWidget::initSorting()
{
    // -1 stays when no column carries the default id, and means that no column is sorted. The loop
    // has no early exit, so the last of several matches would win.
    int defaultSection = -1;
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        const QString id = m_sortProxy->headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString();
        if (id == m_viewSettings->defaultSortColumn())
            defaultSection = column;
    }
    m_sortProxy->setSortedSection(defaultSection);

    // Hiding a section does not renumber the others, so a stored section still means the same
    // column.
    if (m_viewSettings->canKeepPanelOrder())
        m_treeView->header()->hideSection(columns - 1);
    // Replaces the default just set by the stored section, if the settings have one.
    invalidateSorting(false);
}

void TableWidget::initBehaviourCostingTransport(CostingTransport *transport)
{
    if (!transport)
        return;
    // The index found in the report model is used as a section of the views, so the proxies have
    // to keep the model's column order.
    const int column = findTransportColumnIndex();
    if (column < 0)
        return;

    m_transportColumn = column;
    m_headerTransportDelegate = new ColumnTransportItemDelegate(m_treeView, transport);
    m_treeView->header()->setItemDelegateForColumn(column, m_headerTransportDelegate);
    // Header and tree get a delegate each, because Qt advises against sharing one between views.
    // Both are kept in members, so that removeTransportDelegates can tell them from delegates set
    // elsewhere.
    m_viewTransportDelegate = new ColumnTransportItemDelegate(m_treeView, transport);
    m_treeView->setItemDelegateForColumn(column, m_viewTransportDelegate);
    // Lets the column grow with the badge, whose width depends on the transport count.
    m_treeView->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void TableWidget::removeTransportDelegates()
{
    if (m_transportColumn < 0)
        return;
    QHeaderView *header = m_treeView->header();
    // Only a delegate that is still the one installed here is taken off; another one set in the
    // meantime stays.
    if (header->itemDelegateForColumn(m_transportColumn) == m_headerTransportDelegate)
        header->setItemDelegateForColumn(m_transportColumn, nullptr);
    if (m_treeView->itemDelegateForColumn(m_transportColumn) == m_viewTransportDelegate)
        m_treeView->setItemDelegateForColumn(m_transportColumn, nullptr);
    // The header may have fewer sections by now, and Qt requires an existing section for this
    // call.
    if (m_transportColumn < header->count())
        header->setSectionResizeMode(m_transportColumn, QHeaderView::Interactive);
    if (m_headerTransportDelegate)
        m_headerTransportDelegate->deleteLater();
    if (m_viewTransportDelegate)
        m_viewTransportDelegate->deleteLater();
    // Marks the work as done, so that another call returns at once: after a model is destroyed,
    // the next setModel comes here again.
    m_transportColumn = -1;
}

int TableWidget::findTransportColumnIndex() const
{
    const QString transportId = QString::fromLatin1(SumalsRoles::TransportColumnId);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString() == transportId)
            return column;
    }
    return -1;
}

void TableWidget::loadLastSortedColumn()
{
    // The changed range is not looked at: a new value may move rows, so the whole table is sorted
    // again.
    m_treeView->sortByColumn(m_sortProxy->sortedSection(), m_sortProxy->sortedOrder());
}

void TableWidget::saveLastSortedColumn(int section, Qt::SortOrder order) const
{
    if (!keepsSortState())
        return;
    KorvoSettings *settings = m_user->settings(KorvoStandardPaths::ReportViewsSettingsFile);
    // The keys end in the object name, which is the view's name, so views with different names
    // keep separate sorts. invalidateSorting must build the same two keys to read them back.
    settings->setValueForUnregisteredKey(SortedSectionKey + objectName(), section);
    settings->setValueForUnregisteredKey(SortedOrderKey + objectName(), static_cast<int>(order));
}

void TableWidget::showColumnFilterMenu(QWidget *button)
{
    QHeaderView *header = m_treeView->header();
    auto *menu = new KorvoColumnsMenu(header);
    // A new menu is made at each click; it goes once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setChangedSectionsCB([this, header](int section, bool visible) {
        // Clears the current cell first, so that it cannot lie in a column that is about to be
        // hidden.
        m_treeView->setCurrentIndex(QModelIndex());
        header->setSectionHidden(section, !visible);
    });

    const QAbstractItemModel *columns = m_treeView->model();
    for (int column = 0; column < columns->columnCount(); ++column) {
        // A header that does not give this role yields an invalid value, which reads as false, so
        // such a column is not offered in the menu.
        if (!columns->headerData(column, Qt::Horizontal, SumalsRoles::HeaderHidableRole).toBool())
            continue;
        menu->addSectionSelector(column, columns->headerData(column, Qt::Horizontal).toString(),
                                 !header->isSectionHidden(column));
    }

    menu->show();
    // Placed after show(), when the menu's size has been worked out. The button is a child of this
    // widget, so its position maps from here: a button at (0, 0) puts the menu one pixel below
    // this widget's top left corner.
    menu->setGeometry(QRect(mapToGlobal(QPoint(button->x(), button->y() + 1)), menu->size()));
}

void TableWidget::sortIndicatorChangedHandler(int section, Qt::SortOrder order)
{
    // The proxy is updated even with header sorting off, so that it and the header's arrow agree.
    m_sortProxy->setSortedSection(section);
    m_sortProxy->setSortedOrder(order);
    // With the panel order kept the indicator only follows the hidden panel-order column
    // (after a data change); storing it would replace the user's own sort.
    if (m_treeView->isSortingEnabled())
        saveLastSortedColumn(section, order);
}
