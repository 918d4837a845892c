/*
 * Builds one tab per printable view and gathers the tabs into a new configuration when the user
 * validates. The constructor picks each view's model, skips views with nothing to set and hands
 * the page its table's saved settings. From then on the pages hold the edits, and save() asks each
 * for its result. The settings file named by the incoming configuration is kept, because it serves
 * both to look up the decomposition option and to create the new configuration.
 */
#include "SumalPrintSettingsDialog.h"

#include "KorvoActionButtonBox.h"
#include "KorvoSettings.h"
#include "KorvoStyleUtils.h"
#include "KorvoUser.h"
#include "SumalPrintHelper.h"
#include "SumalPrintSettingsPage.h"
#include "SumalsModuleConstants.h"
#include "TableWidget.h"
#include "ViewSettingsSumal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Host style properties of the tab bar: the host's tab look, and its size class.
constexpr int tabBarStyleProperty = 3;
constexpr int tabBarSizeStyleProperty = 18;
constexpr int tabBarSize = 4;
// Margins of the global options.
constexpr int globalOptionsSideMargin = 30;

// ViewSettingsSumal::type() values and the model each prints.
enum ViewType : int {
    BrandTableView = 0,
    TableView = 3,
    StudyModelView = 4,
};

// Returns null when the view's table id has no widget or its type is not one of the three above.
// The constructor then treats the view as one without columns, which can still get a tab for its
// optional lines.
QAbstractItemModel *modelOfView(const ViewSettingsSumal *view, const SumalPrintSettingsDialog::Settings &settings)
{
    switch (view->type()) {
    case BrandTableView:
    case TableView: {
        const TableWidget *table = settings.tableWidgets.value(view->tableId().toUtf8());
        return table ? table->model() : nullptr;
    }
    case StudyModelView:
        return settings.model;
    default:
        return nullptr;
    }
}

} // namespace

SumalPrintSettingsDialog::SumalPrintSettingsDialog(SumalPrintSettingsDialog::Settings settings, KorvoUser *user,
                                                   QWidget *parent)
    : KorvoSubWindow(parent)
    , m_settingsFile(settings.printConfig.settingsFile())
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    setCentralWidget(central);
    setCentered(true);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setSubWindowTitle(tr("IDS_PARAMETRES_IMPRESSION_DU_SUMAL"));

    m_tabWidget = new QTabWidget(central);
    layout->addWidget(m_tabWidget);
    KorvoStyleUtils::setWidgetStyleProperty(m_tabWidget->tabBar(), tabBarStyleProperty, true);
    KorvoStyleUtils::setWidgetStyleProperty(m_tabWidget->tabBar(), tabBarSizeStyleProperty, tabBarSize);

    for (ViewSettingsSumal *view : std::as_const(settings.views)) {
        // Skipped views leave no gap in the tabs, so a tab's index need not be the view's index in
        // settings.views. With three views and the second skipped, tab 1 is the third view. That
        // is why save() takes the table id from the page itself.
        if (!view || !view->areOnDemandFeaturesValid())
            continue;
        const QString tableId = view->tableId();
        QAbstractItemModel *model = modelOfView(view, settings);
        const QFlags<SumalPrintHelper::OptionalFlag> flags = SumalPrintHelper::tableOptionalFlags(tableId);
        // A page offers columns, optional lines or both; a view with neither gets none.
        if ((!model || model->columnCount() < 1) && flags == SumalPrintHelper::NoOptions)
            continue;
        // The model may be null here when the table has optional lines; the page then hides its
        // column part.
        auto *page = new SumalPrintSettingsPage(model, tableId.toUtf8(), flags,
                                                settings.printConfig.value(tableId.toUtf8()), view, settings.brands,
                                                m_tabWidget);
        m_tabWidget->addTab(page, tr(view->name().toUtf8().constData()));
    }

    // Hidden or not, the option keeps the configuration's choice (the user cannot change it
    // then, and printing stays as it was).
    m_decomposition = settings.printConfig.decomposeFactoryReferences();
    // Without a user there is no store, and m_decompositionCheckBox stays null. A setting that is
    // absent reads as an invalid QVariant, whose toBool() is false, so the option is not shown by
    // default.
    KorvoSettings *store = user ? user->settings(m_settingsFile) : nullptr;
    if (store && store->value(printDecomposeFactoryReferencesVisibleKey, QVariant()).toBool()) {
        auto *options = new QWidget(central);
        auto *optionsLayout = new QVBoxLayout(options);
        optionsLayout->setContentsMargins(globalOptionsSideMargin, 0, globalOptionsSideMargin, 0);
        optionsLayout->addWidget(new QLabel(tr("IDS_IMPRESSION_OPTIONS_GLOBALES"), options));
        m_decompositionCheckBox = new QCheckBox(tr("IDS_DECOMPOSE_REFERENCES_USINE"), options);
        m_decompositionCheckBox->setObjectName(QStringLiteral("decomposeCheckBox"));
        m_decompositionCheckBox->setChecked(m_decomposition);
        optionsLayout->addWidget(m_decompositionCheckBox);
        layout->addWidget(options);
        layout->addStretch();
    }

    auto *buttons = new QHBoxLayout;
    auto *validate = new QPushButton(tr("IDS_VALIDER"), central);
    validate->setObjectName(QStringLiteral("validateButton"));
    validate->setDefault(true);
    auto *cancel = new QPushButton(tr("IDS_ANNULER"), central);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch();
    buttons->addWidget(validate);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(validate, &QPushButton::clicked, this, &SumalPrintSettingsDialog::save);
    // Cancelling goes straight to close() without passing through save(), so printConfigChanged is
    // not emitted.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    actionButtons()->addButton(validate, QDialogButtonBox::AcceptRole);
    actionButtons()->addButton(cancel, QDialogButtonBox::RejectRole);
}

SumalPrintSettingsDialog::~SumalPrintSettingsDialog() = default;

void SumalPrintSettingsDialog::save()
{
    SumalPrintConfig config(m_settingsFile);
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // when only a parent is not shown. With no box and a stored choice of true, true is written
    // back.
    config.setDecomposeFactoryReferences(m_decompositionCheckBox && !m_decompositionCheckBox->isHidden()
                                             ? m_decompositionCheckBox->isChecked()
                                             : m_decomposition);
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        // tableConfig() first stores what the page has on display, so edits to the brand shown
        // last are included without another brand switch.
        if (auto *page = qobject_cast<SumalPrintSettingsPage *>(m_tabWidget->widget(i)))
            config.insert(page->tableId(), page->tableConfig());
    }
    // Emitted before close(), so directly connected receivers run while the window and its pages
    // still exist. The configuration is a local passed by reference; a receiver that needs it
    // later must copy it.
    emit printConfigChanged(config);
    close();
}
