#pragma once

#include "KorvoLineEdit.h"
#include "sumalswidgets_export.h"

#include <QVariant>

// The small bold number field of the costing banner (at most 55 pixels wide, right aligned,
// on the banner's own background). Getting the focus selects its whole text once the click
// that gave it has been handled.
class SUMALSWIDGETS_EXPORT BannerLineEdit : public KorvoLineEdit
{
    Q_OBJECT

public:
    explicit BannerLineEdit(QWidget *parent = nullptr);
    ~BannerLineEdit() override;

public Q_SLOTS:
    // A null value shows "???"; any other its number in the system locale with 2 decimals.
    void setValue(const QVariant &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
