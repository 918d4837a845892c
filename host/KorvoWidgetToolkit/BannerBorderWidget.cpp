#include "BannerBorderWidget.h"

BannerBorderWidget::BannerBorderWidget(QWidget *parent)
    : QWidget(parent)
{
}
