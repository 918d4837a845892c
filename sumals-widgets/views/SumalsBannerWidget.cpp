/*
 * Builds a banner of sections chosen by the view's option bits and keeps its fields in step with
 * the host in both directions. The constructor creates the sections once; the members of a section
 * left out stay null, which is why the setters test them first. Typing in a field emits a signal
 * with the parsed value, while the host's setters write into the fields but leave alone the one
 * that has the focus. Prices come from the user's reference manager, brand discounts from the user
 * plug-in and its study. Folding moves the reset buttons, and retranslate() sets the texts again
 * from their keys and the stored date and tariff.
 */
#include "SumalsBannerWidget.h"

#include "BannerBorderWidget.h"
#include "BannerLineEdit.h"
#include "BannerSubWidget.h"
#include "DiscountSettings.h"
#include "DoubleValidatorForLineEdit.h"
#include "KorvoLineEdit.h"
#include "KorvoTheme.h"
#include "KorvoUser.h"
#include "PriceListCurrency.h"
#include "SumalsModuleConstants.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendar>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SumalsRoles;

namespace {

constexpr int RowSpacing = 2;
// Shared by the edits' validators and the displayed tariff, so both use the same precision.
constexpr int ValueDecimals = 2;
constexpr double PercentMaximum = 100.0;
constexpr double WorkForceUnitMaximum = 1000.0;
constexpr double AmountMaximum = 9999999999.99;
constexpr int TransportCountMinimum = 1;
constexpr int TransportCountMaximum = 99;
constexpr int EditMaximumWidth = 55;
constexpr int ResetButtonHeight = 20;
constexpr int CompactResetButtonWidth = 20;
const QString PercentUnit = QStringLiteral("%");

// A free function because the base class initializer needs the bits before the members exist. A
// null view gives 0, hence no optional section.
int bannerOptions(const ViewSettingsSumal *view)
{
    return view ? view->bannerOptions().toInt() : 0;
}

QString translate(const QString &key)
{
    return SumalsBannerWidget::tr(key.toLocal8Bit().constData());
}

bool isFocusWidget(const QWidget *widget)
{
    return widget && QApplication::focusWidget() == widget;
}

// Skips the field being typed in: a host that answers an edit signal with the matching setter
// would otherwise replace the text under the cursor. A value passed meanwhile is dropped, not kept
// for later.
void setEditValue(BannerLineEdit *edit, const QVariant &value)
{
    if (edit && !isFocusWidget(edit))
        edit->setValue(value);
}

QLabel *boldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QGridLayout *gridOf(QWidget *row, int spacing = RowSpacing)
{
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    // A negative spacing leaves the style's own spacing in place; the rows of the reset buttons
    // and of the total use this.
    if (spacing >= 0)
        grid->setSpacing(spacing);
    return grid;
}

// A row: its caption over two columns, then the edit and its unit label.
QWidget *editRow(QWidget *caption, QWidget *edit, const QString &unit)
{
    // The widgets arrive without a parent; adding them to a layout installed on the row makes the
    // row their owner. The caption is a plain QWidget so that a radio button can serve as one.
    auto *row = new QWidget;
    QGridLayout *grid = gridOf(row);
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(edit, 1, 0);
    grid->addWidget(new QLabel(unit), 1, 1);
    return row;
}

// A row: its caption above the edit, and an optional unit label beside the edit.
QWidget *stackedRow(QLabel *caption, QWidget *edit, QLabel *unit)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(RowSpacing);
    column->addWidget(caption);
    if (!unit) {
        column->addWidget(edit);
        return row;
    }
    // An empty unit label still goes through this branch and takes a place beside the edit, as in
    // the work force row.
    auto *line = new QHBoxLayout;
    line->addWidget(edit);
    line->addWidget(unit);
    column->addLayout(line);
    return row;
}

// Expanded (flag true): under its label with its text; folded: beside it, icon only.
void placeResetButton(bool flag, QToolButton *button)
{
    // Needs a button that already sits in a widget with a grid layout, so call it after the button
    // was added to its row; before that it does nothing.
    if (!button || !button->parentWidget())
        return;
    auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
    if (!grid)
        return;
    // The button leaves its present cell, then takes cell (1, 0) when expanded or (0, 1) when
    // folded.
    grid->removeWidget(button);
    if (flag) {
        grid->addWidget(button, 1, 0, Qt::AlignRight);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Folding fixes the width at 20, which sets both the minimum and the maximum; both must be
        // released here or the text would stay cut off.
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        grid->addWidget(button, 0, 1);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(CompactResetButtonWidth);
    }
}

// A copy of the label's font with its point size set explicitly, so that a later change of
// the application font does not change the total's size.
void fixFont(QLabel *label, bool bold)
{
    QFont font = label->font();
    // Looks idle, but setting the size marks it as explicitly chosen in the font, and that is what
    // stops it from being inherited.
    font.setPointSize(font.pointSize());
    if (bold)
        font.setBold(true);
    label->setFont(font);
}

} // namespace

SumalsBannerWidget::SumalsBannerWidget(ViewSettingsSumal *viewSettings, SumalsUserPlugin *userPlugin,
                                       QWidget *parent)
    : BannerWidget(bannerOptions(viewSettings) & CollapsibleBannerOption ? 1 : 0, parent)
    , m_userPlugin(userPlugin)
    , m_viewSettings(viewSettings)
    , m_totalInfoKey(viewSettings ? viewSettings->totalInfo() : QString())
{
    // The order of the blocks below is the order of the sections in the banner's layout. The total
    // option yields two of them, the reset-quantities section before the tariff and the total
    // after it.
    const int options = bannerOptions(viewSettings);
    auto *border = new BannerBorderWidget;
    border->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout()->addWidget(border);

    QList<QWidget *> captions;
    if (options & FinderBannerOption) {
        buildFinderWidget();
        layout()->addWidget(m_finderWidget);
    }
    if (options & DiscountBannerOption) {
        captions += buildDiscountWidget();
        layout()->addWidget(m_discountWidget);
    }
    if (options & SupplyBannerOption) {
        captions += buildSupplyWidget();
        layout()->addWidget(m_supplyWidget);
    }
    if (options & WorkForceBannerOption) {
        captions += buildWorkForceWidget();
        layout()->addWidget(m_workForceWidget);
    }
    if (options & TransportBannerOption) {
        captions += buildTransportWidget();
        layout()->addWidget(m_transportWidget);
    }
    if (options & TotalBannerOption) {
        buildResetQuantityWidget();
        layout()->addWidget(m_resetQuantityWidget);
    }
    // The price list is tested once, here: without a valid one there is no tariff section, and the
    // tariff date and error setters then do nothing.
    const UserReferenceManager *prices = m_userPlugin && m_userPlugin->user() ? m_userPlugin->user()->referenceManager() : nullptr;
    if ((options & TariffBannerOption) && prices && prices->hasValidPriceList()) {
        buildTariffWidget();
        layout()->addWidget(m_tariffWidget);
    }
    if (options & TotalBannerOption) {
        buildTotalWidget();
        layout()->addWidget(m_totalWidget);
    }

    // The reset-quantities section alone gives nothing to fold.
    const bool foldable = m_finderWidget || m_discountWidget || m_supplyWidget || m_workForceWidget
        || m_transportWidget || m_tariffWidget || m_totalWidget;
    if (!foldable)
        setCollapseWidgetVisible(false);

    // Must follow the building of the sections, since fillIcons() passes over buttons that do not
    // exist yet.
    fillIcons();

    // Gives the collected captions the height of the tallest one, so that the edits below them
    // line up across sections: hints of 16, 32 and 16 make all three 32 high.
    int captionHeight = 0;
    for (const QWidget *caption : std::as_const(captions))
        captionHeight = qMax(captionHeight, caption->sizeHint().height());
    for (QWidget *caption : std::as_const(captions))
        caption->setFixedHeight(captionHeight);

    layout()->update();
}

SumalsBannerWidget::~SumalsBannerWidget() = default;

// Returns the section and, through titleLabel, the label that retranslate() needs to change the
// title later. titleLabel must not be null.
BannerSubWidget *SumalsBannerWidget::newSection(const QString &title, const QString &iconPath, QLabel **titleLabel)
{
    auto *section = new BannerSubWidget(this);
    auto *titleWidget = new QWidget;
    auto *line = new QHBoxLayout(titleWidget);
    line->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel;
    icon->setPixmap(QPixmap(iconPath));
    *titleLabel = new QLabel(title);
    (*titleLabel)->setForegroundRole(QPalette::Button);
    line->addWidget(icon);
    line->addWidget(*titleLabel);
    line->addStretch(1);
    section->setTitleWidget(titleWidget);
    return section;
}

// changed is the signal to emit, passed as a member pointer, so that one function can wire edits
// that differ only in their maximum and their signal.
BannerLineEdit *SumalsBannerWidget::newEdit(double maximum, void (SumalsBannerWidget::*changed)(const double &))
{
    auto *edit = new BannerLineEdit;
    edit->setValidator(new DoubleValidatorForLineEdit(0.0, maximum, ValueDecimals, this));
    // textEdited fires for the user's typing and not for setText(), so text set by code is not
    // reported as an edit. Text that gives no number is reported as the fallback 0.0. With the
    // edit as context, the connection ends when the edit is destroyed.
    connect(
        edit, &QLineEdit::textEdited, edit,
        [this, changed](const QString &text) { Q_EMIT(this->*changed)(DoubleValidatorForLineEdit::toDouble(text, 0.0)); },
        Qt::DirectConnection);
    return edit;
}

// The parent may be null, as long as the caller then adds the button to a layout that adopts it.
QToolButton *SumalsBannerWidget::newResetButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedHeight(ResetButtonHeight);
    button->setText(text);
    // The folded button shows its icon alone, so the tool tip carries the text.
    button->setToolTip(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

void SumalsBannerWidget::buildFinderWidget()
{
    m_finderWidget = new BannerSubWidget(this);
    m_finderEdit = new KorvoLineEdit;
    m_finderEdit->setPlaceholderText(tr("IDS_RECHERCHER_DANS_LA_LISTE"));
    m_finderEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_finderWidget->addWidget(m_finderEdit);
}

QList<QWidget *> SumalsBannerWidget::buildDiscountWidget()
{
    m_discountWidget = newSection(tr("IDS_REMISES"), QStringLiteral(":/remises"), &m_discountTitle);
    // Without the plug-in there are no brands to list, and the section keeps just its title.
    if (!m_userPlugin)
        return {};
    QList<QWidget *> captions;
    // Each brand's row holds both forms, the percent edit for a global discount and the bold label
    // for discounts per family; showDiscount() decides which of them is visible.
    for (const QString &brand : m_userPlugin->familyDiscount()) {
        auto *row = new QWidget;
        QGridLayout *grid = gridOf(row);
        auto *caption = new QLabel(tr("IDS_CATALOGUE_MARQUE").arg(brand));
        QLabel *perFamily = boldLabel(tr("IDS_A_LA_FAMILLE"));
        auto *edit = new BannerLineEdit;
        edit->setValidator(new DoubleValidatorForLineEdit(0.0, PercentMaximum, ValueDecimals, this));
        auto *percent = new QLabel(PercentUnit);
        grid->addWidget(caption, 0, 0, 1, 2);
        grid->addWidget(perFamily, 1, 0, 1, 2);
        grid->addWidget(edit, 2, 0);
        grid->addWidget(percent, 2, 1);
        m_brandLabels.insert(brand, caption);
        m_brandDiscountEdits.insert(brand, edit);
        // Two entries under one brand, so that the edit and its percent sign are shown and hidden
        // together.
        m_globalDiscountWidgets.insert(brand, edit);
        m_globalDiscountWidgets.insert(brand, percent);
        m_familyDiscountWidgets.insert(brand, perFamily);
        // Not wired through newEdit(), because this signal must also name the brand; the brand is
        // captured by copy since the loop variable ends before the first edit.
        connect(edit, &QLineEdit::textEdited, this, [this, brand](const QString &text) {
            Q_EMIT discountBrandChanged(brand, DoubleValidatorForLineEdit::toDouble(text, 0.0));
        });
        m_discountWidget->addWidget(row);
        captions << caption;
    }
    return captions;
}

QList<QWidget *> SumalsBannerWidget::buildSupplyWidget()
{
    m_supplyWidget = newSection(tr("IDS_MATIERES"), QStringLiteral(":/matiere"), &m_supplyTitle);
    m_wireSupplyLabel = new QLabel(tr("IDS_FOURNITURE_CABLAGES"));
    m_wireSupplyEdit = newEdit(PercentMaximum, &SumalsBannerWidget::wireSupplyEditChanged);
    m_supplyWidget->addWidget(editRow(m_wireSupplyLabel, m_wireSupplyEdit, PercentUnit));
    m_grossMarginLabel = new QLabel(tr("IDS_MARGE_BRUTE"));
    m_grossMarginEdit = newEdit(PercentMaximum, &SumalsBannerWidget::marginEditChanged);
    m_supplyWidget->addWidget(editRow(m_grossMarginLabel, m_grossMarginEdit, PercentUnit));
    // The captions go back to the constructor, which evens out their heights.
    return {m_wireSupplyLabel, m_grossMarginLabel};
}

QList<QWidget *> SumalsBannerWidget::buildWorkForceWidget()
{
    m_workForceWidget = newSection(tr("IDS_MAIN_OEUVRE"), QStringLiteral(":/main-d-oeuvre"), &m_workForceTitle);
    m_workForceUnitLabel = new QLabel(tr("IDS_UMO_EN_CENTIEMES_HEURES"));
    m_workForceUnitEdit = newEdit(WorkForceUnitMaximum, &SumalsBannerWidget::workForceUnitEditChanged);
    m_workForceWidget->addWidget(stackedRow(m_workForceUnitLabel, m_workForceUnitEdit, new QLabel));
    m_hourlyRateLabel = new QLabel(tr("IDS_TAUX_HORAIRE"));
    m_hourlyRateEdit = newEdit(AmountMaximum, &SumalsBannerWidget::workForceRateEditChanged);
    m_workForceWidget->addWidget(editRow(m_hourlyRateLabel, m_hourlyRateEdit, currency()));
    return {m_workForceUnitLabel, m_hourlyRateLabel};
}

QList<QWidget *> SumalsBannerWidget::buildTransportWidget()
{
    m_transportWidget = newSection(tr("IDS_TRANSPORT"), QStringLiteral(":/transport"), &m_transportTitle);
    m_totalTransportRadio = new QRadioButton(tr("IDS_TOTAL_AFFAIRE"));
    m_transportWidget->addWidget(m_totalTransportRadio);
    m_lumpSumTransportRadio = new QRadioButton(tr("IDS_FORFAIT_GLOBAL"));
    m_lumpSumTransportEdit = newEdit(AmountMaximum, &SumalsBannerWidget::lumpSumTransportEditChanged);
    m_transportWidget->addWidget(editRow(m_lumpSumTransportRadio, m_lumpSumTransportEdit, currency()));
    // The two radio buttons have different parents, the second one being inside its own row, so
    // Qt's exclusivity among siblings would not link them. The group does.
    m_transportGroup = new QButtonGroup(m_transportWidget);
    m_transportGroup->setExclusive(true);
    m_transportGroup->addButton(m_totalTransportRadio);
    m_transportGroup->addButton(m_lumpSumTransportRadio);
    // Connected to toggled rather than clicked, so a choice made by code through the toggle
    // functions is handled like a user's click.
    connect(m_transportGroup, &QButtonGroup::idToggled, this, &SumalsBannerWidget::transportRadioClicked);

    m_transportCountLabel = new QLabel(tr("IDS_CADENCEMENT"));
    m_transportCountEdit = new KorvoLineEdit;
    QFont bold = m_transportCountEdit->font();
    bold.setBold(true);
    m_transportCountEdit->setFont(bold);
    m_transportCountEdit->setMaximumWidth(EditMaximumWidth);
    m_transportCountEdit->setAutoFillBackground(false);
    m_transportCountEdit->setAlignment(Qt::AlignRight);
    m_transportCountEdit->setValidator(new QIntValidator(TransportCountMinimum, TransportCountMaximum, this));
    // An emptied field is still reported, as 0, although the validator's range starts at 1;
    // receivers have to expect that value.
    connect(
        m_transportCountEdit, &QLineEdit::textEdited, m_transportCountEdit,
        [this](const QString &text) { Q_EMIT transportCountEditChanged(text.toInt(nullptr, 10)); }, Qt::DirectConnection);
    m_transportWidget->addWidget(stackedRow(m_transportCountLabel, m_transportCountEdit, nullptr));
    return {m_totalTransportRadio, m_lumpSumTransportRadio, m_transportCountLabel};
}

void SumalsBannerWidget::buildResetQuantityWidget()
{
    m_resetQuantityWidget = new BannerSubWidget(this);
    auto *row = new QWidget(m_resetQuantityWidget);
    QGridLayout *grid = gridOf(row, -1);
    m_resetQuantityLabel = new QLabel(tr("IDS_REINITIALISER_QUANTITES"));
    grid->addWidget(m_resetQuantityLabel, 0, 0, Qt::AlignRight);
    m_resetQuantityButton = newResetButton(tr("IDS_REINITIALISER"), nullptr);
    grid->addWidget(m_resetQuantityButton, 0, 1);
    connect(m_resetQuantityButton, &QToolButton::clicked, this, &SumalsBannerWidget::buttonResetQuantityCliked);
    // Comes after addWidget(), which gives the button the parent whose grid placeResetButton()
    // looks up.
    placeResetButton(isCollapsible(), m_resetQuantityButton);
    m_resetQuantityWidget->addWidget(row);
    // The whole section stays hidden, label included, until setVisibleButtonResetQuantity(true).
    m_resetQuantityWidget->hide();
}

void SumalsBannerWidget::buildTariffWidget()
{
    m_tariffWidget = new BannerSubWidget(this);
    auto *row = new QWidget(m_tariffWidget);
    QGridLayout *grid = gridOf(row, -1);
    m_tariffDateLabel = new QLabel(tariffDateText());
    grid->addWidget(m_tariffDateLabel, 0, 0, Qt::AlignRight);
    m_resetTariffButton = newResetButton(tr("IDS_ACTUALISER_TARIF_EN_COURS"), this);
    // An explicit hide() survives the parent being shown. The button appears with an error message
    // or through setVisibleButtonResetTariff(), while the date label beside it stays visible.
    m_resetTariffButton->hide();
    grid->addWidget(m_resetTariffButton, 1, 0);
    connect(m_resetTariffButton, &QToolButton::clicked, this, &SumalsBannerWidget::buttonResetTariffCliked);
    placeResetButton(isCollapsible(), m_resetTariffButton);
    m_tariffWidget->addWidget(row);
}

void SumalsBannerWidget::buildTotalWidget()
{
    m_totalWidget = new BannerSubWidget(this);
    auto *row = new QWidget(m_totalWidget);
    QGridLayout *grid = gridOf(row, -1);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    m_totalInfoLabel = new QLabel(translate(m_totalInfoKey));
    m_tariffLabel = new QLabel(tariffText());
    // Done before the labels join the layout; the amount is also made bold, its caption is not.
    fixFont(m_totalInfoLabel, false);
    fixFont(m_tariffLabel, true);
    line->addWidget(m_totalInfoLabel);
    line->addWidget(m_tariffLabel);
    grid->addLayout(line, 0, 0, Qt::AlignRight);
    m_totalWidget->addWidget(row);
}

// Safe to repeat: it runs at construction, on a style change and on folding, and skips a button
// whose section was not built.
void SumalsBannerWidget::fillIcons()
{
    KorvoTheme &theme = KorvoTheme::instance();
    if (m_resetQuantityButton)
        m_resetQuantityButton->setIcon(theme.loadComplexThemeIcon(QStringLiteral("actualiser")));
    if (m_resetTariffButton)
        m_resetTariffButton->setIcon(theme.loadComplexThemeIcon(QStringLiteral("synchroniser")));
}

void SumalsBannerWidget::changeEvent(QEvent *event)
{
    // The icons come from the theme and have to be loaded again when the style changes. The base
    // class still receives the event.
    if (event->type() == QEvent::StyleChange)
        fillIcons();
    BannerWidget::changeEvent(event);
}

// flag is true when the banner is expanded; placeResetButton() ignores a null button, so no test
// is needed here.
void SumalsBannerWidget::bannerCollapsingToggled(bool flag)
{
    fillIcons();
    placeResetButton(flag, m_resetQuantityButton);
    placeResetButton(flag, m_resetTariffButton);
}

QString SumalsBannerWidget::currency() const
{
    // A null plug-in becomes a null user, for which priceListCurrency() returns an empty text.
    return priceListCurrency(m_userPlugin ? m_userPlugin->user() : nullptr);
}

QString SumalsBannerWidget::tariffDateText() const
{
    // Until the host gives the price list's date there is none to show.
    if (m_tariffDate.isNull())
        return QString();
    // Names the month in the default locale's language; the day of the date is not shown.
    const QString month = QCalendar().monthName(QLocale(), m_tariffDate.month(), m_tariffDate.year(), QLocale::LongFormat);
    return tr("IDS_FORMAT_DATE_TARIF").arg(month, QString::number(m_tariffDate.year()));
}

QString SumalsBannerWidget::tariffText() const
{
    // Exactly 0.0 stands for no amount and shows the placeholder. In an English locale 1234.5
    // becomes 1,234.50, while 0.001 is not zero and shows as 0.00.
    const QString amount = m_tariff == 0.0 ? missingValuePlaceholder : QLocale().toString(m_tariff, 'f', ValueDecimals);
    return tr("IDS_TARIF_ET_SYMBOLE_MONETAIRE").arg(amount, currency());
}

void SumalsBannerWidget::setVisibleButtonResetTariff(bool visible)
{
    if (m_resetTariffButton)
        m_resetTariffButton->setVisible(visible);
}

void SumalsBannerWidget::setVisibleButtonResetQuantity(bool visible)
{
    if (m_resetQuantityWidget)
        m_resetQuantityWidget->setVisible(visible);
}

// Also ends the error state: the date replaces the message and the normal colour returns. The
// reset button's visibility is left as it is, since setVisibleButtonResetTariff() controls it.
void SumalsBannerWidget::setTariffDate(const QDate &tariffDate)
{
    if (!m_tariffDateLabel || !m_resetTariffButton)
        return;
    m_tariffDateLabel->show();
    m_tariffDate = tariffDate;
    m_tariffDateLabel->setText(tariffDateText());
    m_resetTariffButton->setText(tr("IDS_ACTUALISER_TARIF_EN_COURS"));
    m_tariffDateLabel->setForegroundRole(QPalette::WindowText);
    m_tariffDateLabel->updateGeometry();
}

// message is a translation key, not finished text. The label shows it in place of the date, but
// m_tariffDate keeps its value.
void SumalsBannerWidget::setTariffErrorMessage(const QString &message)
{
    if (!m_tariffWidget)
        return;
    // Needs no test of its own, because the button and the label are created together with the
    // section.
    m_resetTariffButton->show();
    m_tariffDateLabel->setForegroundRole(QPalette::BrightText);
    m_tariffDateLabel->setText(translate(message));
    m_tariffDateLabel->updateGeometry();
}

void SumalsBannerWidget::setTariff(double tariff)
{
    if (!m_tariffLabel)
        return;
    m_tariff = tariff;
    m_tariffLabel->setText(tariffText());
    // The new amount can be wider or narrower than the last one, so the layout is brought up to
    // date.
    layout()->update();
}

void SumalsBannerWidget::setDiscountBrand(const QString &brand, const QVariant &discount)
{
    // An unknown brand yields a null edit, which setEditValue() ignores.
    setEditValue(m_brandDiscountEdits.value(brand), discount);
}

void SumalsBannerWidget::setWireSupply(const QVariant &wireSupply)
{
    setEditValue(m_wireSupplyEdit, wireSupply);
}

void SumalsBannerWidget::setMargin(const QVariant &margin)
{
    setEditValue(m_grossMarginEdit, margin);
}

void SumalsBannerWidget::setWorkForceUnit(const QVariant &unitWorkForce)
{
    setEditValue(m_workForceUnitEdit, unitWorkForce);
}

void SumalsBannerWidget::setWorkForceRate(const QVariant &rateWorkForce)
{
    setEditValue(m_hourlyRateEdit, rateWorkForce);
}

// Unlike the edit setters this one does signal: checking the radio runs transportRadioClicked().
// False has no effect on the checked radio, because an exclusive group keeps one checked; check
// the other one instead.
void SumalsBannerWidget::toggleTotalTransport(bool value)
{
    if (m_totalTransportRadio)
        m_totalTransportRadio->setChecked(value);
}

void SumalsBannerWidget::toggleLumpSumTransport(bool value)
{
    if (m_lumpSumTransportRadio)
        m_lumpSumTransportRadio->setChecked(value);
}

void SumalsBannerWidget::setLumpSumTransport(const QVariant &lumpSumTransport)
{
    setEditValue(m_lumpSumTransportEdit, lumpSumTransport);
}

void SumalsBannerWidget::setTransportCount(int transportCount)
{
    // Repeats the focus rule of setEditValue(), which takes a BannerLineEdit and so cannot be used
    // for this field.
    if (m_transportCountEdit && !isFocusWidget(m_transportCountEdit))
        m_transportCountEdit->setText(QString::number(transportCount));
}

// A switch from one radio to the other calls this twice, once for the radio that goes off and once
// for the one that comes on. The first call is ignored, so the host gets a single signal.
void SumalsBannerWidget::transportRadioClicked(int id, bool checked)
{
    Q_UNUSED(id)
    if (!checked)
        return;
    // The group assigned the ids itself, so the radios are asked for their state instead of
    // comparing ids.
    if (m_totalTransportRadio->isChecked())
        Q_EMIT totalTransportRadioToggled();
    else if (m_lumpSumTransportRadio->isChecked())
        Q_EMIT lumpSumTransportRadioToggled();
    // The amount can be edited only while the lump sum is the chosen mode.
    m_lumpSumTransportEdit->setEnabled(m_lumpSumTransportRadio->isChecked());
}

// Shows for each brand the form that fits its discount type in the current study. The constructor
// does not call it, so it has to be called once the study exists and again after a type changes;
// without a study the rows stay as they are.
void SumalsBannerWidget::showDiscount()
{
    if (!m_userPlugin)
        return;
    const SumalsStudyPlugin *study = m_userPlugin->sumalsStudyPlugin();
    if (!study)
        return;
    const DiscountSettings &discounts = study->currentDiscountSettings();
    for (const QString &brand : m_userPlugin->familyDiscount()) {
        // The two sets are switched in opposite directions, so a brand never ends up with both
        // forms or with neither.
        const bool global = discounts.brandDiscountType(brand) == DiscountSettings::GlobalDiscount;
        for (QWidget *widget : m_globalDiscountWidgets.values(brand))
            widget->setVisible(global);
        for (QWidget *widget : m_familyDiscountWidgets.values(brand))
            widget->setVisible(!global);
    }
    layout()->update();
}

void SumalsBannerWidget::retranslate()
{
    if (m_finderEdit)
        m_finderEdit->setPlaceholderText(tr("IDS_RECHERCHER_DANS_LA_LISTE"));
    if (m_discountTitle)
        m_discountTitle->setText(tr("IDS_REMISES"));
    for (auto label = m_brandLabels.cbegin(); label != m_brandLabels.cend(); ++label) {
        // The brand is the map's key, so the caption is rebuilt from it and not from the old text.
        if (label.value())
            label.value()->setText(tr("IDS_CATALOGUE_MARQUE").arg(label.key()));
    }
    for (QWidget *widget : std::as_const(m_familyDiscountWidgets)) {
        // The container holds plain widgets because showDiscount() needs no more than that; the
        // cast gets the label back.
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(tr("IDS_A_LA_FAMILLE"));
    }
    // One test covers the section's labels as well, since they are created along with it.
    if (m_supplyWidget) {
        m_supplyTitle->setText(tr("IDS_MATIERES"));
        m_wireSupplyLabel->setText(tr("IDS_FOURNITURE_CABLAGES"));
        m_grossMarginLabel->setText(tr("IDS_MARGE_BRUTE"));
    }
    if (m_workForceWidget) {
        m_workForceTitle->setText(tr("IDS_MAIN_OEUVRE"));
        m_workForceUnitLabel->setText(tr("IDS_UMO_EN_CENTIEMES_HEURES"));
        m_hourlyRateLabel->setText(tr("IDS_TAUX_HORAIRE"));
    }
    if (m_transportWidget) {
        m_transportTitle->setText(tr("IDS_TRANSPORT"));
        m_totalTransportRadio->setText(tr("IDS_TOTAL_AFFAIRE"));
        m_lumpSumTransportRadio->setText(tr("IDS_FORFAIT_GLOBAL"));
        m_transportCountLabel->setText(tr("IDS_CADENCEMENT"));
    }
    if (m_resetQuantityWidget) {
        m_resetQuantityLabel->setText(tr("IDS_REINITIALISER_QUANTITES"));
        m_resetQuantityButton->setText(tr("IDS_REINITIALISER"));
    }
    // Passing the stored date back in rebuilds the month name and the button's text in the new
    // language.
    if (m_tariffWidget)
        setTariffDate(m_tariffDate);
    if (m_totalWidget) {
        m_totalInfoLabel->setText(translate(m_totalInfoKey));
        // The same idea for the amount: the unchanged value is formatted again with the current
        // locale and currency text.
        setTariff(m_tariff);
    }
}
