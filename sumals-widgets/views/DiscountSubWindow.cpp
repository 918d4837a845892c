/*
 * Builds the discount window and carries edits between its brand tabs and the two plug-ins. The
 * constructor copies both settings, sets up the form and then builds the tabs, which get plain
 * pointers to the copies and so edit state that the window owns. Nothing reaches a plug-in before
 * apply(). Either plug-in may be null: its copy then starts from empty settings, and without a
 * user plug-in no brand tab is built.
 */
#include "DiscountSubWindow.h"

#include "ui_DiscountSubWindow.h"

#include "DiscountSettings.h"
#include "DiscountTabWidget.h"
#include "KorvoActionButtonBox.h"
#include "KorvoStyleUtils.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"

#include <QTabBar>

namespace {

// Looks of the host style for the brand tabs.
constexpr int FilledTabBarStyleProperty = 3;
constexpr int TabWidgetLookStyleProperty = 18;
constexpr int DiscountTabWidgetLook = 4;

// A working copy of the plug-in's settings, serving the plug-in's user; empty settings without
// a plug-in.
std::unique_ptr<DiscountSettings> workingCopy(const DiscountSettings *settings, KorvoUser *user)
{
    auto copy = settings ? std::make_unique<DiscountSettings>(*settings) : std::make_unique<DiscountSettings>();
    copy->setUser(user);
    return copy;
}

} // namespace

DiscountSubWindow::DiscountSubWindow(SumalsUserPlugin *userPlugin, SumalsStudyPlugin *studyPlugin, QWidget *parent)
    : KorvoSubWindow(parent)
    , m_ui(std::make_unique<Ui::DiscountSubWindow>())
    , m_userPlugin(userPlugin)
    , m_studyPlugin(studyPlugin)
{
    KorvoUser *user = userPlugin ? userPlugin->user() : nullptr;
    // Both copies must exist before initTabWidget(), which hands their addresses to the tabs.
    // workingCopy() never returns null, so the tabs can use them unchecked.
    m_defaultSettings = workingCopy(userPlugin ? &userPlugin->defaultDiscountSettings() : nullptr, user);
    m_currentSettings = workingCopy(studyPlugin ? &studyPlugin->currentDiscountSettings() : nullptr, user);

    setWindowModality(Qt::WindowModal);
    setSubWindowTitle(tr("IDS_PARAMETRAGE_DES_REMISES"));

    auto *central = new QWidget(this);
    m_ui->setupUi(central);
    actionButtons()->addButton(m_ui->applyButton, QDialogButtonBox::ApplyRole);
    actionButtons()->addButton(m_ui->cancelButton, QDialogButtonBox::RejectRole);
    setCentralWidget(central);

    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Closing deletes the object, so the window has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    initTabWidget();

    connect(m_ui->applyButton, &QPushButton::clicked, this, &DiscountSubWindow::apply);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QWidget::close);

    if (parent) {
        // The size is set before the move because centring reads the window's own width and
        // height. With a top window 1600 wide at x = 100 and this one 600 wide, the left edge is
        // 100 + (1600 - 600) / 2 = 600.
        resize(parent->width() / 2, parent->height());
        const QWidget *top = parent->window();
        const QPoint origin = top->mapToGlobal(QPoint(0, 0));
        move(origin.x() + (top->width() - width()) / 2, origin.y() + (top->height() - height()) / 2);
    }
}

// Defined here, where the types held by the unique_ptr members are complete.
DiscountSubWindow::~DiscountSubWindow() = default;

void DiscountSubWindow::apply()
{
    if (m_userPlugin)
        m_userPlugin->applyDefaultDiscount(*m_defaultSettings);
    if (m_studyPlugin)
        m_studyPlugin->applyCurrentDiscountSettings(*m_currentSettings);
    close();
}

void DiscountSubWindow::initTabWidget()
{
    if (m_userPlugin) {
        for (const QString &brand : m_userPlugin->familyDiscount())
            buildBrandTab(brand);
    }
    m_ui->tabWidget->tabBar()->setAutoFillBackground(true);
    KorvoStyleUtils::setWidgetStyleProperty(m_ui->tabWidget->tabBar(), FilledTabBarStyleProperty, true);
    KorvoStyleUtils::setWidgetStyleProperty(m_ui->tabWidget, TabWidgetLookStyleProperty, DiscountTabWidgetLook);
}

void DiscountSubWindow::buildBrandTab(const QString &brand)
{
    auto *tab = new DiscountTabWidget(brand, m_userPlugin, m_defaultSettings.get(), m_currentSettings.get(),
                                      m_ui->tabWidget);
    m_ui->tabWidget->addTab(tab, brand);
}
