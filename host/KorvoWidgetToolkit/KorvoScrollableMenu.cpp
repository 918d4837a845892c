#include "KorvoScrollableMenu.h"

#include "KorvoCheckableMenuItem.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int FixedRegion = 0;
const char SeparatorProperty[] = "korvoMenuSeparator";

bool isSeparator(const QWidget *widget)
{
    return widget->property(SeparatorProperty).toBool();
}

void takeAll(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

} // namespace

KorvoScrollableMenu::KorvoScrollableMenu(bool closesOnClick, QWidget *parent)
    : QMenu(parent)
    , m_closesOnClick(closesOnClick)
    , m_container(new QWidget(this))
    , m_fixedLayout(new QVBoxLayout)
    , m_scrollArea(new QScrollArea(m_container))
    , m_scrolledLayout(new QVBoxLayout)
{
    auto *layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    m_fixedLayout->setSpacing(0);
    layout->addLayout(m_fixedLayout);
    layout->addWidget(m_scrollArea);
    auto *scrolled = new QWidget;
    m_scrolledLayout->setContentsMargins(0, 0, 0, 0);
    m_scrolledLayout->setSpacing(0);
    scrolled->setLayout(m_scrolledLayout);
    m_scrollArea->setWidget(scrolled);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(m_container);
    addAction(action);
}

KorvoScrollableMenu::~KorvoScrollableMenu() = default;

void KorvoScrollableMenu::addItem(QWidget *item, int region)
{
    if (!item)
        return;
    item->setParent(m_container);
    item->hide();
    m_regions[region].append(item);
    if (auto *checkable = qobject_cast<KorvoCheckableMenuItem *>(item)) {
        connect(checkable, &KorvoCheckableMenuItem::toggled, this, [this] {
            if (m_closesOnClick)
                close();
        });
    }
}

void KorvoScrollableMenu::addSeparator(int region)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setProperty(SeparatorProperty, true);
    addItem(line, region);
}

QList<QWidget *> KorvoScrollableMenu::entriesInOrder() const
{
    QList<QWidget *> entries;
    for (auto it = m_regions.cbegin(); it != m_regions.cend(); ++it)
        entries += it.value();
    return entries;
}

QList<QWidget *> KorvoScrollableMenu::items() const
{
    QList<QWidget *> result;
    for (QWidget *entry : entriesInOrder()) {
        if (!isSeparator(entry))
            result.append(entry);
    }
    return result;
}

void KorvoScrollableMenu::rebuild()
{
    takeAll(m_fixedLayout);
    takeAll(m_scrolledLayout);
    int fixedHeight = 0;
    int scrolledHeight = 0;
    for (auto it = m_regions.cbegin(); it != m_regions.cend(); ++it) {
        const bool fixed = it.key() == FixedRegion;
        for (QWidget *entry : it.value()) {
            if (fixed) {
                entry->setParent(m_container);
                m_fixedLayout->addWidget(entry);
                fixedHeight += entry->sizeHint().height();
            } else {
                m_scrolledLayout->addWidget(entry);
                scrolledHeight += entry->sizeHint().height();
            }
            entry->show();
        }
    }
    m_scrolledLayout->addStretch();
    // The scrolled part is as tall as its entries, within what the maximum height leaves.
    const int room = qMax(0, maximumHeight() - fixedHeight - 8);
    m_scrollArea->setVisible(scrolledHeight > 0);
    m_scrollArea->setFixedHeight(qMin(scrolledHeight, room));
    m_scrollArea->setMinimumWidth(m_scrollArea->widget()->sizeHint().width()
                                  + m_scrollArea->verticalScrollBar()->sizeHint().width());
    m_container->adjustSize();
    adjustSize();
}
