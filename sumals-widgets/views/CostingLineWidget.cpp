/*
 * Builds a costing line from one or two forms, each a caption, a value and a unit laid out in a
 * container of its own. setForm and setAdditionalForm create the value as either an edit field or
 * a label and keep it in a plain QWidget pointer, so later reads and writes go through the "text"
 * property that both kinds have. Typed text leaves as a number through the valueChanged signals,
 * while text pushed in by the setters raises no signal. Setters called before the matching form
 * exists do nothing, and the getters then give 0.
 */
#include "CostingLineWidget.h"

#include "CostingLineEdit.h"
#include "DoubleValidatorForLineEdit.h"
#include "KorvoStyleUtils.h"
#include "KorvoTheme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

namespace {

constexpr int MinimumWidth = 375;
constexpr int MinimumHeight = 30;
constexpr int SideMargin = 10;
constexpr int ResetButtonSide = 25;
constexpr int ValueDecimals = 2;
constexpr double PercentTop = 100.0;
// With ValueDecimals at 2, the largest amount that can be typed is 9999999999.99.
constexpr double AmountTop = 9999999999.9999;
constexpr int EditedStyleProperty = 22;
const QString PercentUnit = QStringLiteral("%");

double systemNumber(const QWidget *value)
{
    return value ? QLocale::system().toDouble(value->property("text").toString()) : 0.0;
}

bool isFocusWidget(const QWidget *value)
{
    return value && QApplication::focusWidget() == value;
}

QString translate(const QString &text)
{
    // The text is only known at run time, so it is looked up in this class's translation context;
    // tr hands back text without a translation unchanged, as for a unit such as "%".
    return CostingLineWidget::tr(text.toUtf8().constData());
}

} // namespace

CostingLineWidget::CostingLineWidget(const QPalette::ColorRole &role, QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QHBoxLayout)
{
    setBackgroundRole(role);
    // Without this the background role would not be painted and the band's colour would not show.
    setAutoFillBackground(true);
    setMinimumWidth(MinimumWidth);
    setMinimumHeight(MinimumHeight);
    m_mainLayout->setContentsMargins(SideMargin, 0, SideMargin, 0);
    setLayout(m_mainLayout);
}

void CostingLineWidget::setForm(const QString &label, const QString &value, const QString &unit, LineProperty property)
{
    m_firstLabel = newLabel(label);
    if (property == Editable || property == EditableWithReset) {
        auto *edit = new CostingLineEdit;
        m_firstValue = edit;
        m_unitLabel = buildFormEditable(edit, m_firstLabel, value, unit, property);
        m_unit = unit;
        // textEdited fires for typing only, not for setText, so a listener that answers by calling
        // setFirstValue starts no signal loop. Emptying the field signals 0.
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString &text) { Q_EMIT firstValueChanged(QLocale::system().toDouble(text)); });
    } else {
        QLabel *valueLabel = newLabel(value);
        m_firstValue = valueLabel;
        buildForm(valueLabel, m_firstLabel, unit);
    }
}

void CostingLineWidget::setAdditionalForm(const QString &label, const QString &value, const QString &unit,
                                          LineProperty property)
{
    m_secondLabel = newLabel(label);
    // Only Editable is tested, and Editable is what gets passed on, so a second form never
    // replaces m_resetButton. The returned unit label is not kept because setSecondValue never
    // swaps the unit.
    if (property == Editable) {
        auto *edit = new CostingLineEdit;
        m_secondValue = edit;
        buildFormEditable(edit, m_secondLabel, value, unit, Editable);
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString &text) { Q_EMIT secondValueChanged(QLocale::system().toDouble(text)); });
    } else {
        QLabel *valueLabel = newLabel(value);
        m_secondValue = valueLabel;
        buildForm(valueLabel, m_secondLabel, unit);
    }
}

void CostingLineWidget::setFirstLabelText(const QString &text)
{
    if (m_firstLabel)
        m_firstLabel->setText(text);
}

void CostingLineWidget::setSecondLabelText(const QString &text)
{
    if (m_secondLabel)
        m_secondLabel->setText(text);
}

double CostingLineWidget::firstValue() const
{
    return systemNumber(m_firstValue);
}

double CostingLineWidget::secondValue() const
{
    return systemNumber(m_secondValue);
}

void CostingLineWidget::setFirstValue(const QString &text)
{
    // Overwriting a focused field would move the cursor and lose a half-typed number, for instance
    // when a recalculation answers the keystroke just signalled.
    if (!m_firstValue || isFocusWidget(m_firstValue))
        return;
    m_firstValue->setProperty("text", text);
    // Undoes setReadOnlyFirstValue: the value is visible again and the unit label gets its unit
    // back in place of the substitute text.
    m_firstValue->setVisible(true);
    if (m_unitLabel)
        m_unitLabel->setText(translate(m_unit));
}

void CostingLineWidget::setSecondValue(const QString &text)
{
    if (m_secondValue && !isFocusWidget(m_secondValue))
        m_secondValue->setProperty("text", text);
}

void CostingLineWidget::setReadOnlyFirstValue(const QString &text)
{
    // Only an editable first form sets m_unitLabel, so this test also guarantees that m_firstValue
    // exists below.
    if (!m_unitLabel)
        return;
    m_unitLabel->setText(translate(text));
    // The hidden field keeps its text, so firstValue() still returns the last number.
    m_firstValue->setVisible(false);
}

void CostingLineWidget::setFirstValueReadOnly()
{
    // The cast gives null for a label and for a form not yet made, so only an edit field is
    // changed. Without focus by click or Tab, the field does not hold off setFirstValue.
    if (auto *edit = qobject_cast<CostingLineEdit *>(m_firstValue)) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
}

void CostingLineWidget::setFirstValueEdited(bool edited)
{
    if (m_resetButton)
        m_resetButton->setVisible(edited);
    if (auto *edit = qobject_cast<CostingLineEdit *>(m_firstValue)) {
        KorvoStyleUtils::setWidgetStyleProperty(edit, EditedStyleProperty, edited);
        edit->setAutoFillBackground(edited);
    }
}

// Replaces the range chosen in buildFormEditable. The field does not take ownership of the
// validator, so the caller keeps it alive for as long as it is in use.
void CostingLineWidget::setFirstValueDoubleValidator(const DoubleValidatorForLineEdit *validator)
{
    if (auto *edit = qobject_cast<CostingLineEdit *>(m_firstValue))
        edit->setValidator(validator);
}

QLabel *CostingLineWidget::newLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QLabel *CostingLineWidget::buildFormEditable(CostingLineEdit *edit, QLabel *label, const QString &value,
                                             const QString &unit, LineProperty property)
{
    edit->setText(value);
    // The range follows from the unit's exact text: "%" gives 0 to 100, anything else, an empty
    // unit included, gives the amount range. The line owns the validator as its parent.
    auto *validator = new DoubleValidatorForLineEdit(0.0, unit == PercentUnit ? PercentTop : AmountTop, ValueDecimals, this);
    // The value is read in the system locale, so it is typed in it too.
    validator->setLocale(QLocale::system());
    edit->setValidator(validator);
    edit->setProperty("alignment", int(Qt::AlignRight));
    auto *unitLabel = new QLabel(unit, this);
    unitLabel->setForegroundRole(QPalette::WindowText);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch(1);
    if (property == EditableWithReset) {
        m_resetButton = new QToolButton;
        m_resetButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_resetButton->setIcon(KorvoTheme::instance().loadComplexThemeIcon(QStringLiteral("actualiser")));
        m_resetButton->setFixedSize(ResetButtonSide, ResetButtonSide);
        // Stays hidden until setFirstValueEdited(true).
        m_resetButton->hide();
        // Signal to signal: the line does not restore a value itself. Whoever listens works out
        // the original value and passes it to setFirstValue.
        connect(m_resetButton, &QToolButton::released, this, &CostingLineWidget::resetFirstCalulatedValue);
        row->addWidget(m_resetButton, 0, Qt::AlignLeft);
    }
    auto *valueLayout = new QHBoxLayout;
    valueLayout->addWidget(edit);
    valueLayout->addWidget(unitLabel);
    row->addLayout(valueLayout);
    addForm(row);
    return unitLabel;
}

void CostingLineWidget::buildForm(QLabel *value, QLabel *label, const QString &unit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch(1);
    auto *valueLayout = new QHBoxLayout;
    valueLayout->addWidget(value);
    valueLayout->addWidget(newLabel(unit));
    row->addLayout(valueLayout);
    addForm(row);
}

void CostingLineWidget::addForm(QHBoxLayout *row)
{
    row->setContentsMargins(0, 0, 0, 0);
    auto *container = new QWidget(this);
    // Ignoring the width the contents ask for, together with the equal stretch below, is what
    // makes two forms share the band evenly. At the minimum width of 375 a single form gets 375 -
    // 2 x 10 = 355 pixels; two forms split that, less the layout's spacing.
    container->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Installing the row gives the captions, values and buttons in it their parent, and with it
    // their owner.
    container->setLayout(row);
    m_mainLayout->addWidget(container, 1);
}
