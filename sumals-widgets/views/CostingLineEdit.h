#pragma once

#include "KorvoLineEdit.h"
#include "sumalswidgets_export.h"

// The small number field of a costing line (55 x 25 pixels). Getting the focus selects its
// whole text once the click that gave it has been handled, so typing replaces the value.
class SUMALSWIDGETS_EXPORT CostingLineEdit : public KorvoLineEdit
{
    Q_OBJECT

public:
    explicit CostingLineEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
