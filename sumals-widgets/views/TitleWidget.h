#pragma once

#include "sumalswidgets_export.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class KorvoUser;
class QHBoxLayout;
class QLabel;

// The title bar above a report table or a settings section, inside a thin outline:
//   full form:  [pixmap] Title                       total name  total  currency
//   short form: Title                                                   [pixmap]
// Title, total and currency are bold; the currency is the user's price-list currency (empty
// without one). A total of zero, or a text that is no number in the system locale, shows "-".
class SUMALSWIDGETS_EXPORT TitleWidget : public QWidget
{
    Q_OBJECT

public:
    TitleWidget(KorvoUser *user, const QString &title, const QString &totalName, const QPixmap &pixmap,
                QWidget *parent = nullptr);
    TitleWidget(KorvoUser *user, const QString &title, const QPixmap &pixmap, QWidget *parent = nullptr);

public Q_SLOTS:
    void setTitle(const QString &text);
    // Full form only; the short form has no total and ignores both.
    void setTotalName(const QString &text);
    void setTotal(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Minimum height, the layout (returned) and the bold title label, not yet placed.
    QHBoxLayout *initialize(const QString &title);

    KorvoUser *m_user;
    QLabel *m_title = nullptr;
    QLabel *m_totalName = nullptr;
    QLabel *m_total = nullptr;
};
