#pragma once

#include <QWidget>

// The vertical counterpart of KorvoHorizontalSpacer: an empty widget that takes the free height
// of a layout (minimum horizontally, expanding vertically).
class KorvoVerticalSpacer : public QWidget
{
    Q_OBJECT

public:
    explicit KorvoVerticalSpacer(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
