#pragma once

#include "KorvoObjectWithPlugins.h"
#include "KorvoPanel.h"

#include <QList>
#include <QPointer>
#include <QString>


// A study (project): its panels in order and the one being worked on.
class KorvoStudy : public KorvoObjectWithPlugins
{
    Q_OBJECT
public:
    enum StudyState { StudyDraft = 0, StudyQuoted = 1, StudyOrdered = 2 };
    Q_ENUM(StudyState)

    explicit KorvoStudy(QObject *parent = nullptr);
    ~KorvoStudy() override;

    QList<KorvoPanel *> panels() const;
    // Appends the panel, which becomes a child of the study. The first panel becomes current.
    void addPanel(KorvoPanel *panel);
    KorvoPanel *currentPanel() const { return m_currentPanel; }
    void setCurrentPanel(KorvoPanel *panel) { m_currentPanel = panel; }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString contractNumber() const { return m_contractNumber; }
    void setContractNumber(const QString &number) { m_contractNumber = number; }
    QString brisolReference() const { return m_brisolReference; }
    void setBrisolReference(const QString &reference) { m_brisolReference = reference; }

private:
    QList<QPointer<KorvoPanel>> m_panels;
    QPointer<KorvoPanel> m_currentPanel;
    QString m_name;
    QString m_contractNumber;
    QString m_brisolReference;
};
