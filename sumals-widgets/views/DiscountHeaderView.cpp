/*
 * Covers the header's sections from FirstWidgetSection on with title widgets that are children of
 * the viewport. setModel rebuilds the widgets from the model's header data and sizes the sections
 * to them; updateHeaderWidgets then places them and runs again whenever sections are resized or
 * the geometry changes. The widget list is in section order without gaps, which headerWidget
 * relies on to find a section's widget.
 */
#include "DiscountHeaderView.h"

#include "DiscountColumns.h"
#include "DiscountHeaderWidget.h"
#include "KorvoStyleUtils.h"
#include "SumalsRoles.h"

namespace {
// The host style's look of a discount table header.
constexpr int DiscountHeaderStyleProperty = 14;
}

DiscountHeaderView::DiscountHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::geometriesChanged, this, &DiscountHeaderView::updateHeaderWidgets);
    connect(this, &QHeaderView::sectionResized, this, &DiscountHeaderView::updateHeaderWidgets);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    KorvoStyleUtils::setWidgetStyleProperty(this, DiscountHeaderStyleProperty, true);
}

DiscountHeaderView::~DiscountHeaderView() = default;

void DiscountHeaderView::setModel(QAbstractItemModel *model)
{
    // Comes first because the sections configured below exist only once the base class knows the
    // model.
    QHeaderView::setModel(model);
    // Widgets of an earlier model would label sections that are no longer theirs.
    qDeleteAll(m_headerWidgets);
    m_headerWidgets.clear();
    if (!model)
        return;

    for (int section = FirstWidgetSection; section < model->columnCount(); ++section) {
        auto *widget = new DiscountHeaderWidget(section, viewport());
        widget->setText(model->headerData(section, Qt::Horizontal, SumalsRoles::HeaderDiscountTitleRole).toString());
        widget->setAlignment(
            DiscountColumns::alignmentOf(model->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole)));
        // Appended before the resize below, whose sectionResized signal already runs
        // updateHeaderWidgets over the list.
        m_headerWidgets.append(widget);
        setSectionResizeMode(section, QHeaderView::Fixed);
        // The extra pixel is the one updateHeaderWidgets leaves free: a hint of 120 gives a
        // section of 121 and a widget 120 wide.
        resizeSection(section, widget->sizeHint().width() + 1);
        widget->show();
    }
    if (model->columnCount() > 1)
        setSectionResizeMode(1, QHeaderView::Stretch);
    updateHeaderWidgets();
}

void DiscountHeaderView::addSectionAction(int section, QAction *action)
{
    if (DiscountHeaderWidget *widget = headerWidget(section)) {
        widget->addAction(action);
        // The added button can make the widget taller, so the header's height is worked out again.
        updateHeaderWidgets();
    }
}

DiscountHeaderWidget *DiscountHeaderView::headerWidget(int section) const
{
    // Section 3 is entry 3 - 2 = 1. Section 1 gives -1, and value() answers an index out of range
    // with null.
    return m_headerWidgets.value(section - FirstWidgetSection, nullptr);
}

void DiscountHeaderView::updateHeaderWidgets()
{
    if (!model() || m_headerWidgets.isEmpty())
        return;
    int height = 0;
    for (DiscountHeaderWidget *widget : std::as_const(m_headerWidgets)) {
        const int section = widget->section();
        widget->setGeometry(sectionViewportPosition(section), 0, sectionSize(section) - 1,
                            widget->sizeHint().height());
        height = qMax(height, widget->sizeHint().height());
    }
    // The tallest widget sets the height for the whole header, so a title with buttons is not cut
    // off.
    setFixedHeight(height);
    viewport()->setFixedHeight(height);
}
