#pragma once

#include <QMenu>

#include <functional>

// A menu of checkable entries, one per table column, through which the user
// shows or hides columns. Each toggle calls the change callback with the
// section and its new visibility; toggling leaves the menu open, so that
// several columns can be changed in one go.
class KorvoColumnsMenu : public QMenu
{
    Q_OBJECT

public:
    using ChangedSectionsCB = std::function<void(int section, bool visible)>;

    explicit KorvoColumnsMenu(QWidget *parent = nullptr);

    void setChangedSectionsCB(ChangedSectionsCB callback);
    QAction *addSectionSelector(int section, const QString &text, bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ChangedSectionsCB m_changed;
};
