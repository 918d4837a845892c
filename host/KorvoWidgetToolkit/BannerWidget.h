#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// The host's banner: a strip above a view whose sections (BannerSubWidget) sit side by side
// in its horizontal layout. A collapsible banner has a collapse control at its right edge that
// folds every section with a title down to its title, and back; sections without a title stay
// as they are. Each toggle reaches the subclass through bannerCollapsingToggled(expanded).
class BannerWidget : public QWidget
{
    Q_OBJECT

public:
    // collapsible: 1 gives the collapse control, 0 none.
    explicit BannerWidget(int collapsible, QWidget *parent = nullptr);
    ~BannerWidget() override;

    bool isCollapsible() const { return m_collapsible; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    void setCollapseWidgetVisible(bool visible);
    bool isCollapseWidgetVisible() const;

protected:
    // After the sections were folded (expanded false) or unfolded (expanded true).
    virtual void bannerCollapsingToggled(bool expanded);
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCollapseButton();

    bool m_collapsible;
    bool m_collapsed = false;
    bool m_collapseWidgetVisible = true;
    QToolButton *m_collapseButton;
};
