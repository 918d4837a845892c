/*
 * Holds the text and severity of one message as plain values. Setters emit no signal, so text and
 * level should be set before the message is handed to a manager.
 */
#pragma once

#include <QObject>
#include <QString>

// A message the host shows the user in its notification area.
class UserNotification : public QObject
{
    Q_OBJECT
public:
    enum NotificationLevel { Information = 0, Warning = 1, Error = 2 };
    Q_ENUM(NotificationLevel)

    explicit UserNotification(QObject *parent = nullptr);
    ~UserNotification() override;

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    NotificationLevel level() const { return m_level; }
    void setLevel(NotificationLevel level) { m_level = level; }

private:
    QString m_text;
    NotificationLevel m_level = Information;
};
