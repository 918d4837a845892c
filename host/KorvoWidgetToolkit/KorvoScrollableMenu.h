#pragma once

#include <QList>
#include <QMap>
#include <QMenu>

class QScrollArea;
class QVBoxLayout;

// A menu of widgets in regions: region 0 stays at the top, the entries of the other regions
// (in region order) scroll below it once the menu would grow taller than its maximum height.
// Entries are added first, then rebuild() lays them out; the menu takes every entry.
class KorvoScrollableMenu : public QMenu
{
    Q_OBJECT

public:
    // closesOnClick false: clicking a checkable entry leaves the menu open, so that several
    // entries can be changed in one go.
    explicit KorvoScrollableMenu(bool closesOnClick, QWidget *parent = nullptr);
    ~KorvoScrollableMenu() override;

    void addItem(QWidget *item, int region);
    void addSeparator(int region);
    // The entries (separators left out) in menu order: region by region, each in adding order.
    QList<QWidget *> items() const;

    void rebuild();

private:
    QList<QWidget *> entriesInOrder() const;

    bool m_closesOnClick;
    QMap<int, QList<QWidget *>> m_regions;
    QWidget *m_container;
    QVBoxLayout *m_fixedLayout;
    QScrollArea *m_scrollArea;
    QVBoxLayout *m_scrolledLayout;
};
