#include "BannerWidget.h"

#include "BannerSubWidget.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
constexpr int CollapseButtonSide = 18;
} // namespace

BannerWidget::BannerWidget(int collapsible, QWidget *parent)
    : QWidget(parent)
    , m_collapsible(collapsible != 0)
    , m_collapseButton(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    // Room at the right for the collapse control, which floats over the banner's corner.
    layout->setContentsMargins(0, 0, CollapseButtonSide + 4, 0);
    m_collapseButton->setArrowType(Qt::UpArrow);
    m_collapseButton->setAutoRaise(true);
    m_collapseButton->setFixedSize(CollapseButtonSide, CollapseButtonSide);
    m_collapseButton->setVisible(m_collapsible);
    connect(m_collapseButton, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
}

BannerWidget::~BannerWidget() = default;

void BannerWidget::setCollapsed(bool collapsed)
{
    if (!m_collapsible || collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    for (BannerSubWidget *section : findChildren<BannerSubWidget *>(Qt::FindDirectChildrenOnly)) {
        if (section->titleWidget())
            section->setBodyVisible(!collapsed);
    }
    m_collapseButton->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
    bannerCollapsingToggled(!collapsed);
}

void BannerWidget::setCollapseWidgetVisible(bool visible)
{
    m_collapseWidgetVisible = visible;
    m_collapseButton->setVisible(m_collapsible && visible);
}

bool BannerWidget::isCollapseWidgetVisible() const
{
    return m_collapsible && m_collapseWidgetVisible;
}

void BannerWidget::bannerCollapsingToggled(bool expanded)
{
    Q_UNUSED(expanded)
}

void BannerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCollapseButton();
}

void BannerWidget::placeCollapseButton()
{
    m_collapseButton->move(width() - m_collapseButton->width() - 2, 2);
    m_collapseButton->raise();
}
