/*
 * Moves one table's print settings between a configuration and the widgets. The page edits its own
 * copy, m_tableConfig, and m_currentBrand names the brand whose columns are on display.
 * fillColumnList() shows that brand's columns and saveBrandConfig() writes them back. On a switch
 * the order must be save, change m_currentBrand, fill; otherwise one brand's columns would be
 * stored under another.
 */
#include "SumalPrintSettingsPage.h"

#include "ColumnsProxyLookup.h"
#include "ColumnsProxyModel.h"
#include "ListViewWithHeaderDelegate.h"
#include "SumalColumnsSelection.h"
#include "SumalsRoles.h"
#include "ViewSettingsSumal.h"
#include "ui_SumalPrintSettingsPage.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QStringListModel>

namespace {

// ViewSettingsSumal::type() of the views printed brand by brand.
constexpr int brandViewType = 0;

} // namespace

SumalPrintSettingsPage::SumalPrintSettingsPage(QAbstractItemModel *model, const QByteArray &tableId,
                                               QFlags<SumalPrintHelper::OptionalFlag> optionalFlags,
                                               const SumalTablePrintConfig &tableConfig, ViewSettingsSumal *view,
                                               const QList<QString> &brands, QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui_SumalPrintSettingsPage>())
    , m_model(model)
    , m_tableId(tableId)
    , m_tableConfig(tableConfig)
    , m_view(view)
{
    m_form->setupUi(this);

    // Fixed once here, because m_model can become null later while the page lives.
    m_columnsOffered = model != nullptr;
    if (m_columnsOffered) {
        m_form->brandGroup->setVisible(useBrands());
        if (useBrands()) {
            auto *brandModel = new QStringListModel(brands, this);
            m_form->brandList->setModel(brandModel);
            // The first brand is made current before the signal is connected. Otherwise
            // brandChanged() would run at once and save the still empty column list and unset
            // check boxes over the given configuration. With no brands the index is invalid and
            // the current brand is an empty string.
            m_form->brandList->setCurrentIndex(brandModel->index(0, 0));
            connect(m_form->brandList->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &SumalPrintSettingsPage::brandChanged);
            m_form->brandList->setAutoFillBackground(false);
            m_form->brandList->viewport()->setAutoFillBackground(false);
            m_form->brandList->setItemDelegate(new ListViewWithHeaderDelegate(this));
        }
        m_form->columnList->setCheckable(true);
        m_form->columnList->setAutoFillBackground(false);
        m_form->columnList->viewport()->setAutoFillBackground(false);
        m_form->columnList->setAllowAllUnchecked(false);
        // Must come before fillColumnList(), which reads the selection stored under
        // m_currentBrand.
        m_currentBrand = currentBrand();
        fillColumnList();
    } else {
        m_form->brandGroup->hide();
        m_form->columnGroup->hide();
    }

    const struct
    {
        QCheckBox *box;
        SumalPrintHelper::OptionalFlag flag;
        bool checked;
    } options[] = {
        {m_form->legalTextCheckBox, SumalPrintHelper::PrintLegalMentions, m_tableConfig.printLegalMentions()},
        {m_form->brandTotalNetCheckBox, SumalPrintHelper::PrintBrandTotalNet, m_tableConfig.printBrandTotalNet()},
        {m_form->brandDiscountCheckBox, SumalPrintHelper::PrintBrandDiscount, m_tableConfig.printBrandDiscount()},
        {m_form->totalNetCheckBox, SumalPrintHelper::PrintTotalNet, m_tableConfig.printTotalNet()},
        {m_form->additionalProductsCheckBox, SumalPrintHelper::PrintAdditionalProducts, m_tableConfig.printAdditionalProducts()},
    };
    // A box that the table does not allow is hidden but still gets its saved state.
    // saveBrandConfig() reads all five boxes, so a hidden option is written back unchanged.
    for (const auto &option : options) {
        option.box->setVisible(optionalFlags.testFlag(option.flag));
        option.box->setChecked(option.checked);
    }
    if (m_tableConfig.isStudy())
        m_form->totalNetCheckBox->setText(QCoreApplication::translate("SumalPrintSettingsPage", "IDS_PRIX_NET_HT_AFFAIRE"));
    m_form->optionGroup->setVisible(optionalFlags != SumalPrintHelper::NoOptions);
}

SumalPrintSettingsPage::~SumalPrintSettingsPage() = default;

// Not const: the widgets are stored into m_tableConfig before the copy is returned.
SumalTablePrintConfig SumalPrintSettingsPage::tableConfig()
{
    saveBrandConfig();
    return m_tableConfig;
}

QByteArray SumalPrintSettingsPage::tableId() const
{
    return m_tableId;
}

bool SumalPrintSettingsPage::useBrands() const
{
    return m_view && m_view->type() == brandViewType;
}

// Views not printed by brand use the empty string, so their single column selection is stored
// under that key.
QString SumalPrintSettingsPage::currentBrand() const
{
    if (!useBrands())
        return QString();
    const QModelIndex current = m_form->brandList->currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}

void SumalPrintSettingsPage::brandChanged()
{
    // The list still shows the brand that was current, and m_currentBrand still names it.
    saveBrandConfig();
    // The list has already moved to the new brand when this slot runs, so currentBrand() gives the
    // new one.
    m_currentBrand = currentBrand();
    fillColumnList();
}

void SumalPrintSettingsPage::fillColumnList()
{
    const ColumnsProxyModel *columnsProxy = findColumnsProxyModel(m_model);
    ReorderableListWidget *list = m_form->columnList;
    list->clearItems();
    if (!m_model)
        return;

    // Ids already listed, so that the second loop adds only the rest. For titled model columns a,
    // b, c, d and a saved selection of c ticked, x gone from the model and a unticked, the list
    // becomes c ticked, a unticked, b ticked, d ticked.
    QSet<QString> placed;
    const QList<SumalColumnsSelection::Column> saved = m_tableConfig.columnSelection(m_currentBrand).columns();
    for (const SumalColumnsSelection::Column &column : saved) {
        // The saved id is turned into a column number by the proxy if there is one, else by the
        // view; with neither it is -1 and the column is skipped.
        const int number = columnsProxy ? columnsProxy->columnById(column.id)
                                        : (m_view ? m_view->columnNumberById(column.id) : -1);
        // A saved column that the model no longer has is dropped.
        if (number < 0 || number >= m_model->columnCount())
            continue;
        list->addItem(m_model->headerData(number, Qt::Horizontal, Qt::DisplayRole).toString(), column.id, column.visible);
        placed.insert(column.id);
    }
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString id = m_model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString();
        const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!title.isEmpty() && !placed.contains(id))
            list->addItem(title, id, true);
    }
}

void SumalPrintSettingsPage::saveBrandConfig()
{
    // Without a model no column was offered: the saved selections stay as they are.
    if (m_columnsOffered) {
        const QList<ReorderableListWidget::Item> items = m_form->columnList->items();
        SumalColumnsSelection selection;
        selection.reserve(items.size());
        // Unticked columns are stored too, in list order, so they keep their place when the brand
        // is shown again. The item data is the column id that fillColumnList() attached.
        for (const ReorderableListWidget::Item &item : items)
            selection.addColumn(item.data.toString(), item.checked);
        m_tableConfig.insert(selection, m_currentBrand);
    }
    // The options belong to the whole table, so they are written whichever brand is current and
    // even when no columns were offered.
    m_tableConfig.setPrintLegalMentions(m_form->legalTextCheckBox->isChecked());
    m_tableConfig.setPrintAdditionalProducts(m_form->additionalProductsCheckBox->isChecked());
    m_tableConfig.setPrintBrandTotalNet(m_form->brandTotalNetCheckBox->isChecked());
    m_tableConfig.setPrintBrandDiscount(m_form->brandDiscountCheckBox->isChecked());
    m_tableConfig.setPrintTotalNet(m_form->totalNetCheckBox->isChecked());
}
