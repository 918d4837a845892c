/*
 * Collects notifications in the order they arrive and owns them as child objects.
 */
#include "UserNotificationManager.h"

#include "UserNotification.h"

UserNotificationManager::UserNotificationManager(bool keepHistory, QObject *parent)
    : QObject(parent)
    , m_keepHistory(keepHistory)
{
}

UserNotificationManager::~UserNotificationManager() = default;

void UserNotificationManager::notify(UserNotification *notification)
{
    // The notification is used at once, so it must not be null.
    notification->setParent(this);
    m_notifications.append(notification);
}
