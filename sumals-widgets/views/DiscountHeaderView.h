#pragma once

#include <QHeaderView>
#include <QList>

class DiscountHeaderWidget;
class QAction;

// The horizontal header of a discount table: over each section from 2 on it lays a
// DiscountHeaderWidget titled with the section's SumalsRoles::HeaderDiscountTitleRole and
// aligned by its text alignment role, and fixes the section to the widget's width; section 1
// stretches. Sections may carry tool buttons for actions (addSectionAction).
class DiscountHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit DiscountHeaderView(QWidget *parent);
    ~DiscountHeaderView() override;

    void setModel(QAbstractItemModel *model) override;
    // A tool button for the action on the widget of the section (2 or more); nothing for a
    // section without a widget.
    void addSectionAction(int section, QAction *action);
    // The widget of a section, or null.
    DiscountHeaderWidget *headerWidget(int section) const;

public slots:
    void updateHeaderWidgets();

private:
    static constexpr int FirstWidgetSection = 2;
    QList<DiscountHeaderWidget *> m_headerWidgets;
};
