#include "BannerSubWidget.h"

#include <QVBoxLayout>

namespace {
constexpr int Margin = 6;
constexpr int RowSpacing = 4;
} // namespace

BannerSubWidget::BannerSubWidget(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
    , m_body(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_body))
{
    m_layout->setContentsMargins(Margin, Margin, Margin, Margin);
    m_layout->setSpacing(RowSpacing);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(RowSpacing);
    m_layout->addWidget(m_body);
    m_layout->addStretch(1);
}

BannerSubWidget::~BannerSubWidget() = default;

void BannerSubWidget::setTitleWidget(QWidget *title)
{
    delete m_title;
    m_title = title;
    if (title)
        m_layout->insertWidget(0, title);
}

void BannerSubWidget::addWidget(QWidget *row)
{
    m_bodyLayout->addWidget(row);
}

void BannerSubWidget::setBodyVisible(bool visible)
{
    m_body->setVisible(visible);
}
