/*
 * Wraps a designer form that shows a column title and, below it, an action area that stays hidden
 * until the first action arrives. Adding an action changes the size hint, so the owner has to lay
 * the widget out again afterwards, as DiscountHeaderView::addSectionAction does.
 */
#include "DiscountHeaderWidget.h"

#include "ui_DiscountHeaderWidget.h"

#include <QToolButton>

namespace {
constexpr int ButtonHeight = 20;
constexpr int IconSize = 16;
}

DiscountHeaderWidget::DiscountHeaderWidget(int section, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DiscountHeaderWidget>())
    , m_section(section)
{
    m_ui->setupUi(this);
    m_ui->actionWidget->hide();
    setAutoFillBackground(false);

    // Both lines are drawn in the window colour.
    QPalette linePalette = m_ui->line->palette();
    // color() reads the palette's current colour group while setColor() writes all groups, so the
    // lines keep one colour when the window is inactive or disabled.
    linePalette.setColor(QPalette::Window, linePalette.color(QPalette::Window));
    for (QFrame *line : {m_ui->line, m_ui->line_2}) {
        line->setPalette(linePalette);
        line->setForegroundRole(QPalette::Window);
    }
    QFont bold = m_ui->columnName->font();
    bold.setBold(true);
    m_ui->columnName->setFont(bold);
    m_ui->columnName->setForegroundRole(QPalette::WindowText);
}

// Defined here, where the Ui class is complete; unique_ptr could not delete the type that the
// header only declares.
DiscountHeaderWidget::~DiscountHeaderWidget() = default;

void DiscountHeaderWidget::setText(const QString &text)
{
    m_ui->columnName->setText(text);
}

QString DiscountHeaderWidget::text() const
{
    return m_ui->columnName->text();
}

void DiscountHeaderWidget::setAlignment(Qt::Alignment alignment)
{
    m_ui->columnName->setAlignment(alignment);
}

// Hides QWidget::addAction, which is not virtual: a call through a QWidget pointer makes no
// button.
void DiscountHeaderWidget::addAction(QAction *action)
{
    auto *button = new QToolButton(m_ui->actionWidget);
    button->setFixedHeight(ButtonHeight);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button takes its text, icon and enabled state from the action and follows its changes;
    // the action stays owned by others.
    button->setDefaultAction(action);
    button->setIconSize(QSize(IconSize, IconSize));
    // Before the closing line, the last item of the layout.
    QBoxLayout *layout = m_ui->verticalLayout_2;
    // With two items in the layout the first button goes in at index 1; the next one finds three
    // and goes in at 2, so the order of adding is kept.
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignHCenter);
    m_ui->actionWidget->show();
}

QSize DiscountHeaderWidget::sizeHint() const
{
    // Takes the larger value in each direction: a hint of 80 x 20 with a minimum of 100 x 15 gives
    // 100 x 20.
    return QWidget::sizeHint().expandedTo(minimumSize());
}
