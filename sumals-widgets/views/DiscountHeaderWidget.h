#pragma once

#include <QWidget>

#include <memory>

class QAction;
namespace Ui {
class DiscountHeaderWidget;
}

// The title of one percent column of a discount table, laid over its header section: the bold
// title above a line and, once an action is added, a row of tool buttons between two lines.
class DiscountHeaderWidget : public QWidget
{
    Q_OBJECT

public:
    DiscountHeaderWidget(int section, QWidget *parent);
    ~DiscountHeaderWidget() override;

    int section() const { return m_section; }
    void setText(const QString &text);
    QString text() const;
    void setAlignment(Qt::Alignment alignment);
    // A tool button for the action, after the buttons added before.
    void addAction(QAction *action);
    // At least the form's minimum size.
    QSize sizeHint() const override;

private:
    std::unique_ptr<Ui::DiscountHeaderWidget> m_ui;
    int m_section;
};
