#pragma once

#include <QFrame>

class QVBoxLayout;

// One section of a banner: a title widget above its rows, one under the other. A folded
// section shows its title only.
class BannerSubWidget : public QFrame
{
    Q_OBJECT

public:
    explicit BannerSubWidget(QWidget *parent = nullptr);
    ~BannerSubWidget() override;

    // Replaces the title widget; the section takes it.
    void setTitleWidget(QWidget *title);
    QWidget *titleWidget() const { return m_title; }
    // Appends a row; the section takes it.
    void addWidget(QWidget *row);
    void setBodyVisible(bool visible);

private:
    QVBoxLayout *m_layout;
    QWidget *m_title = nullptr;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};
