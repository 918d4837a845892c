#pragma once

#include <QWidget>

// The leading part of a banner: an empty area that takes the room the sections leave, so
// that the sections sit together at the banner's right.
class BannerBorderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BannerBorderWidget(QWidget *parent = nullptr);
};
