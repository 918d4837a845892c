/*
 * Builds a notification with no text and the level Information.
 */
#include "UserNotification.h"

UserNotification::UserNotification(QObject *parent)
    : QObject(parent)
{
}

UserNotification::~UserNotification() = default;
