/*
 * Lays out a bold title with a pixmap and, in the longer constructor, a total with its name and
 * currency, then paints a one-pixel outline around them. The setters for the total test the label
 * pointers, which stay null after the shorter constructor. The currency is read once, at
 * construction.
 */
#include "TitleWidget.h"

#include "PriceListCurrency.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>

namespace {

constexpr int MinimumHeight = 33;
const QString ZeroTotalText = QStringLiteral("-");

// Made without a parent; the layout it is added to gives it one, as that layout is already
// installed on the widget.
QLabel *boldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *pixmapLabel(const QPixmap &pixmap)
{
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    return label;
}

} // namespace

TitleWidget::TitleWidget(KorvoUser *user, const QString &title, const QString &totalName, const QPixmap &pixmap,
                         QWidget *parent)
    : QWidget(parent)
    , m_user(user)
{
    QHBoxLayout *layout = initialize(title);
    m_totalName = new QLabel(totalName);
    m_total = boldLabel(QString());
    layout->addWidget(pixmapLabel(pixmap));
    layout->addWidget(m_title);
    layout->addStretch(1);
    layout->addWidget(m_totalName);
    layout->addWidget(m_total);
    layout->addWidget(boldLabel(priceListCurrency(user)));
}

TitleWidget::TitleWidget(KorvoUser *user, const QString &title, const QPixmap &pixmap, QWidget *parent)
    : QWidget(parent)
    , m_user(user)
{
    QHBoxLayout *layout = initialize(title);
    layout->addWidget(m_title);
    layout->addStretch(1);
    layout->addWidget(pixmapLabel(pixmap));
}

QHBoxLayout *TitleWidget::initialize(const QString &title)
{
    setMinimumHeight(MinimumHeight);
    auto *layout = new QHBoxLayout;
    setLayout(layout);
    m_title = boldLabel(title);
    return layout;
}

void TitleWidget::setTitle(const QString &text)
{
    m_title->setText(text);
}

void TitleWidget::setTotalName(const QString &text)
{
    if (m_totalName)
        m_totalName->setText(text);
}

void TitleWidget::setTotal(const QString &text)
{
    if (!m_total)
        return;
    // A text that is no number reads as 0 and shows as a zero total does.
    const double value = QLocale::system().toDouble(text);
    // In an English locale "0.00" and "n/a" both become "-", while "12.50" is shown exactly as
    // given.
    m_total->setText(value == 0.0 ? ZeroTotalText : text);
}

void TitleWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(QPen(palette().button(), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so both are
    // reduced: at 200 by 33 it covers columns 0 to 199 and rows 0 to 32.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
