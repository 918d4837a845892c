#pragma once

#include <QLineEdit>

// The host's line edit: a QLineEdit that selects its whole text when it gets the
// focus, so that typing replaces the value being edited.
class KorvoLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KorvoLineEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
