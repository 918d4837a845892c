#pragma once

#include <QWidget>

class QCheckBox;

// One checkable entry of a KorvoScrollableMenu: a check box with a text and an id chosen by the
// owner. toggled() is emitted when the user clicks the entry, never for setChecked(), so that an
// owner can keep several entries in step without its own changes calling back.
class KorvoCheckableMenuItem : public QWidget
{
    Q_OBJECT

public:
    KorvoCheckableMenuItem(const QString &text, int id, bool checked, QWidget *parent = nullptr);

    int id() const { return m_id; }
    QString text() const;
    bool isChecked() const;
    void setChecked(bool checked);
    // The check box the user clicks.
    QCheckBox *checkBox() const { return m_checkBox; }

Q_SIGNALS:
    void toggled(int id, bool checked);

private:
    QCheckBox *m_checkBox;
    int m_id;
};
