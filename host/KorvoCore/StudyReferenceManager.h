#pragma once

#include <QObject>
#include <QStringList>

// The references used by one study, as the study saves them.
class StudyReferenceManager : public QObject
{
    Q_OBJECT
public:
    explicit StudyReferenceManager(QObject *parent = nullptr);
    ~StudyReferenceManager() override;

    QStringList references() const { return m_references; }
    void setReferences(const QStringList &references) { m_references = references; }

private:
    QStringList m_references;
};
