#pragma once

#include <QList>
#include <QObject>

class UserNotification;

// The notifications of a user or a study; optionally the notifications are kept after display.
class UserNotificationManager : public QObject
{
    Q_OBJECT
public:
    explicit UserNotificationManager(bool keepHistory, QObject *parent = nullptr);
    ~UserNotificationManager() override;

    bool keepsHistory() const { return m_keepHistory; }
    // Takes ownership of the notification.
    void notify(UserNotification *notification);
    QList<UserNotification *> notifications() const { return m_notifications; }

private:
    bool m_keepHistory;
    QList<UserNotification *> m_notifications;
};
