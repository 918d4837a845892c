/*
 * Lays out three titled sections of editable costing lines, filled from the plug-in's default
 * settings, above a row with two buttons. Each section builder reads the defaults, turns the
 * numbers into text and keeps pointers to its lines. From then on the lines alone hold the edits:
 * validate() reads them back as numbers, stores them in the plug-in and closes, while the other
 * button just closes. Both directions use the system locale and must keep doing so. The caption
 * keys are shared by the builders and retranslate(), so a change of language finds the same texts
 * again.
 */
#include "CostingSettingsSubWindow.h"

#include "ConditionsCommercialesSettings.h"
#include "CostingLineWidget.h"
#include "KorvoActionButtonBox.h"
#include "KorvoUser.h"
#include "PriceListCurrency.h"
#include "SumalsUserPlugin.h"
#include "TitleWidget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int OuterMargin = 25;
constexpr int BottomMargin = 50;
constexpr int TopSpacing = 50;
constexpr int ButtonsSpacing = 100;
constexpr int ButtonFontIncrease = 2;
const QString PercentUnit = QStringLiteral("%");

// Each key is used twice, when its title or line is built and again in retranslate(); a new line
// needs both.
const char SupplyTitleKey[] = "IDS_COEFFICIENTS_PAR_DEFAUT_MATIERE";
const char WorkForceTitleKey[] = "IDS_COEFFICIENTS_PAR_DEFAUT_MAIN_OEUVRE";
const char TransportTitleKey[] = "IDS_COEFFICIENTS_PAR_DEFAUT_TRANSPORT";
const char WireSupplyKey[] = "IDS_FOURNITURE_CABLAGES";
const char GrossMarginKey[] = "IDS_MARGE_BRUTE";
const char WorkForceUnitKey[] = "IDS_U_M_O";
const char WorkForceRateKey[] = "IDS_TAUX_HORAIRE";
const char TransportKey[] = "IDS_ESTIMATION_FORFAITAIRE";

QString valueText(double value)
{
    // Must match the way CostingLineWidget::firstValue() reads text. With a decimal comma 12.5
    // becomes "12,50" and is read back as 12.5. Two decimals is also the precision written back:
    // 12.344 is shown, and then stored, as 12.34.
    return QLocale::system().toString(value, 'f', 2);
}

KorvoUser *userOf(const SumalsUserPlugin *plugin)
{
    // Lets the window be built without a plug-in: the user is then null.
    return plugin ? plugin->user() : nullptr;
}

// The defaults shown at opening: the plug-in's, or zeros without a plug-in.
ConditionsCommercialesSettings currentDefaults(SumalsUserPlugin *plugin)
{
    return plugin ? *plugin->defaultCostingSettings() : ConditionsCommercialesSettings();
}

} // namespace

CostingSettingsSubWindow::CostingSettingsSubWindow(SumalsUserPlugin *userPlugin, QWidget *parent)
    : KorvoSubWindow(parent)
    , m_userPlugin(userPlugin)
{
    // Blocks input to the parent window while this one is open, so the settings are edited in one
    // place at a time.
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCentered(true);
    setSubWindowTitle(tr("IDS_OPTIONS_CONDITIONS_COMMERCIAL"));

    auto *central = new QWidget(this);
    auto *outer = new QHBoxLayout(central);
    outer->setContentsMargins(OuterMargin, OuterMargin, OuterMargin, BottomMargin);
    auto *column = new QVBoxLayout;
    outer->addLayout(column);
    column->addSpacing(TopSpacing);
    // The builders fill the title and line members that retranslate() and validate() use without a
    // null check, so all three have to run here.
    auto *views = new QHBoxLayout;
    views->addWidget(buildSupplyView());
    views->addWidget(buildWorkForceView());
    views->addWidget(buildTransportView());
    column->addLayout(views);
    column->addSpacing(ButtonsSpacing);

    m_validateButton = new QPushButton(tr("IDS_VALIDER"));
    m_validateButton->setDefault(true);
    QFont buttonFont = m_validateButton->font();
    buttonFont.setPointSize(buttonFont.pointSize() + ButtonFontIncrease);
    m_validateButton->setFont(buttonFont);
    connect(m_validateButton, &QPushButton::clicked, this, &CostingSettingsSubWindow::validate);
    m_cancelButton = new QPushButton(tr("IDS_ANNULER"));
    m_cancelButton->setFont(buttonFont);
    // Closing is all that is needed to cancel, since nothing reaches the plug-in before
    // validate().
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_validateButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(1);
    column->addLayout(buttons);

    setCentralWidget(central);
    actionButtons()->addButton(m_validateButton, QDialogButtonBox::AcceptRole);
    actionButtons()->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
}

QWidget *CostingSettingsSubWindow::buildSupplyView()
{
    const ConditionsCommercialesSettings defaults = currentDefaults(m_userPlugin);
    m_supplyTitle = new TitleWidget(userOf(m_userPlugin), tr(SupplyTitleKey), QPixmap(QStringLiteral(":/matiere")));
    // The "%" unit does more than label the line: it also makes CostingLineWidget limit the field
    // to 0 to 100.
    m_wireSupplyLine = buildLine(WireSupplyKey, defaults.defaultWireSupply(), PercentUnit, QPalette::Base);
    m_grossMarginLine = buildLine(GrossMarginKey, defaults.defaultGrossMargin(), PercentUnit, QPalette::AlternateBase);
    return buildView(m_supplyTitle, {m_wireSupplyLine, m_grossMarginLine});
}

QWidget *CostingSettingsSubWindow::buildWorkForceView()
{
    const ConditionsCommercialesSettings defaults = currentDefaults(m_userPlugin);
    // Read once while the window is built; retranslate() leaves the units as they are.
    const QString currency = priceListCurrency(userOf(m_userPlugin));
    m_workForceTitle = new TitleWidget(userOf(m_userPlugin), tr(WorkForceTitleKey), QPixmap(QStringLiteral(":/main-d-oeuvre")));
    // This line has no unit. An empty unit leaves the unit label blank and gives the field the
    // wide amount range rather than 0 to 100.
    m_workForceUnitLine = buildLine(WorkForceUnitKey, defaults.defaultWorkForceUnit(), QString(), QPalette::Base);
    m_workForceRateLine = buildLine(WorkForceRateKey, defaults.defaultWorkForceRate(), currency, QPalette::AlternateBase);
    return buildView(m_workForceTitle, {m_workForceUnitLine, m_workForceRateLine});
}

QWidget *CostingSettingsSubWindow::buildTransportView()
{
    const ConditionsCommercialesSettings defaults = currentDefaults(m_userPlugin);
    const QString currency = priceListCurrency(userOf(m_userPlugin));
    m_transportTitle = new TitleWidget(userOf(m_userPlugin), tr(TransportTitleKey), QPixmap(QStringLiteral(":/transport")));
    // A unit other than "%" selects the amount range, so a lump sum above 100 can be typed.
    m_transportLine = buildLine(TransportKey, defaults.defaultTransportFee(), currency, QPalette::Base);
    return buildView(m_transportTitle, {m_transportLine});
}

QWidget *CostingSettingsSubWindow::buildView(TitleWidget *title, const QList<CostingLineWidget *> &lines)
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(title);
    for (CostingLineWidget *line : lines)
        layout->addWidget(line);
    // The three views stand side by side at the same height. The stretch takes up the spare space,
    // so the single transport line stays right under its title instead of spreading over the
    // height of the two-line sections.
    layout->addStretch(1);
    return view;
}

CostingLineWidget *CostingSettingsSubWindow::buildLine(const char *captionKey, double value, const QString &unit,
                                                       QPalette::ColorRole band)
{
    // Made without a parent; the line gets one when buildView adds it to the view's layout.
    auto *line = new CostingLineWidget(band);
    // Plain Editable, so these lines have no reset button. Only the translated caption is stored
    // in the line, not its key, which is why retranslate() has to supply the key again.
    line->setForm(tr(captionKey), valueText(value), unit, CostingLineWidget::Editable);
    return line;
}

// Renews titles, captions and button texts only. The values are left alone, so numbers typed but
// not yet validated survive a change of language.
void CostingSettingsSubWindow::retranslate()
{
    setSubWindowTitle(tr("IDS_OPTIONS_CONDITIONS_COMMERCIAL"));
    m_validateButton->setText(tr("IDS_VALIDER"));
    m_cancelButton->setText(tr("IDS_ANNULER"));
    m_supplyTitle->setTitle(tr(SupplyTitleKey));
    m_workForceTitle->setTitle(tr(WorkForceTitleKey));
    m_transportTitle->setTitle(tr(TransportTitleKey));
    m_wireSupplyLine->setFirstLabelText(tr(WireSupplyKey));
    m_grossMarginLine->setFirstLabelText(tr(GrossMarginKey));
    m_workForceUnitLine->setFirstLabelText(tr(WorkForceUnitKey));
    m_workForceRateLine->setFirstLabelText(tr(WorkForceRateKey));
    m_transportLine->setFirstLabelText(tr(TransportKey));
}

void CostingSettingsSubWindow::validate()
{
    if (m_userPlugin) {
        // Points at the plug-in's own settings object, so each setter below takes effect there at
        // once.
        ConditionsCommercialesSettings *defaults = m_userPlugin->defaultCostingSettings();
        // firstValue() gives 0 for a field that is empty or holds no number, so clearing a line
        // and validating stores 0 as that default.
        defaults->setDefaultWireSupply(m_wireSupplyLine->firstValue());
        defaults->setDefaultGrossMargin(m_grossMarginLine->firstValue());
        defaults->setDefaultWorkForceUnit(m_workForceUnitLine->firstValue());
        defaults->setDefaultWorkForceRate(m_workForceRateLine->firstValue());
        defaults->setDefaultTransportFee(m_transportLine->firstValue());
    } else {
        qWarning("CostingSettingsSubWindow: no user plug-in, the default costing settings are not written");
    }
    // Reached on both paths: without a plug-in the window closes as well and the edits are dropped
    // after the warning.
    close();
}
