#pragma once

#include <QMainWindow>

class KorvoActionButtonBox;
class QLabel;

// The host's sub-window: a window of its own over the host's main window, with a title bar
// (the sub-window title) above the central widget and an action button box. Return clicks
// the enabled accept-role button, Escape the reject-role one (or closes the window when there
// is none). A centred sub-window is placed over the centre of its parent's window when shown,
// or of its screen without a parent.
class KorvoSubWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit KorvoSubWindow(QWidget *parent = nullptr);
    ~KorvoSubWindow() override;

    void setSubWindowTitle(const QString &title);
    QString subWindowTitle() const;
    void setCentered(bool centered);
    bool isCentered() const { return m_centered; }
    KorvoActionButtonBox *actionButtons() const { return m_actionButtons; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void centre();

    QLabel *m_titleBar;
    KorvoActionButtonBox *m_actionButtons;
    bool m_centered = false;
};
