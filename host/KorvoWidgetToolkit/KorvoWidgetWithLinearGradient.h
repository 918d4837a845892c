#pragma once

#include <QColor>
#include <QWidget>

// A container that paints its background with the host's vertical linear gradient (by default
// from the palette's base colour at the top to its window colour at the bottom) in a rounded
// frame; the host groups the parts of its windows in such panels.
class KorvoWidgetWithLinearGradient : public QWidget
{
    Q_OBJECT

public:
    explicit KorvoWidgetWithLinearGradient(QWidget *parent = nullptr);

    // Invalid colours (the default) follow the palette.
    void setGradientColors(const QColor &top, const QColor &bottom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
