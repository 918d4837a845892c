#include "KorvoSubWindow.h"

#include "KorvoActionButtonBox.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {
constexpr int TitleBarHeight = 32;
constexpr int TitleBarIndent = 12;

// The first enabled button of the role, or null.
QAbstractButton *enabledButton(const KorvoActionButtonBox *box, QDialogButtonBox::ButtonRole role)
{
    for (QAbstractButton *button : box->buttons(role)) {
        if (button->isEnabled())
            return button;
    }
    return nullptr;
}
} // namespace

KorvoSubWindow::KorvoSubWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_titleBar(new QLabel(this))
    , m_actionButtons(new KorvoActionButtonBox(this))
{
    QFont bold = m_titleBar->font();
    bold.setBold(true);
    m_titleBar->setFont(bold);
    m_titleBar->setMinimumHeight(TitleBarHeight);
    m_titleBar->setIndent(TitleBarIndent);
    m_titleBar->setBackgroundRole(QPalette::Button);
    m_titleBar->setAutoFillBackground(true);
    setMenuWidget(m_titleBar);
}

KorvoSubWindow::~KorvoSubWindow() = default;

void KorvoSubWindow::setSubWindowTitle(const QString &title)
{
    m_titleBar->setText(title);
    setWindowTitle(title);
}

QString KorvoSubWindow::subWindowTitle() const
{
    return m_titleBar->text();
}

void KorvoSubWindow::setCentered(bool centered)
{
    m_centered = centered;
    if (centered && isVisible())
        centre();
}

void KorvoSubWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_centered)
        centre();
}

void KorvoSubWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QAbstractButton *accept = enabledButton(m_actionButtons, QDialogButtonBox::AcceptRole)) {
            accept->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (QAbstractButton *reject = enabledButton(m_actionButtons, QDialogButtonBox::RejectRole))
            reject->click();
        else
            close();
        return;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

void KorvoSubWindow::centre()
{
    QRect area;
    if (QWidget *owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}
