#pragma once

#include <QWidget>

// An empty widget that takes the free width of a layout (expanding horizontally, minimum
// vertically); forms use it where a layout spacer would need a widget of its own, for example
// to be shown or hidden.
class KorvoHorizontalSpacer : public QWidget
{
    Q_OBJECT

public:
    explicit KorvoHorizontalSpacer(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
