#pragma once

#include "sumalswidgets_export.h"

#include <QPalette>
#include <QString>
#include <QWidget>

class CostingLineEdit;
class DoubleValidatorForLineEdit;
class QHBoxLayout;
class QLabel;
class QToolButton;

// One line of a costing form: on a band of the given colour role, a caption, a value and its
// unit, and optionally a second caption-value pair sharing the band's width equally:
//   | Wire supply                 [ 12,50] %  | Gross margin               [ 20,00] % |
// An editable value is a CostingLineEdit taking numbers in the system locale (0 to 100 with
// a "%" unit, else 0 to 9999999999.99, 2 decimals); each keystroke signals the value typed so
// far. A first value made with EditableWithReset also has a reset button, shown while the
// value is marked as edited. Values pushed in by the slots never replace what the user is
// typing: a field that has the keyboard focus is left alone.
class SUMALSWIDGETS_EXPORT CostingLineWidget : public QWidget
{
    Q_OBJECT

public:
    enum LineProperty {
        ReadOnly = 0,
        Editable = 1,
        EditableWithReset = 2, // first value only; a second value made so is read-only
    };
    Q_ENUM(LineProperty)

    CostingLineWidget(const QPalette::ColorRole &role, QWidget *parent = nullptr);

    void setForm(const QString &label, const QString &value, const QString &unit, LineProperty property);
    void setAdditionalForm(const QString &label, const QString &value, const QString &unit, LineProperty property);
    void setFirstLabelText(const QString &text);
    void setSecondLabelText(const QString &text);

    // The value's text as a number in the system locale; 0 when it is none or there is no value.
    double firstValue() const;
    double secondValue() const;

    // Shows the translation of text in place of an editable first value and its unit, until
    // the next setFirstValue.
    void setReadOnlyFirstValue(const QString &text);
    void setFirstValueReadOnly();
    // Marks an editable first value as edited by the user (style property 22, filled
    // background) and shows its reset button while it is.
    void setFirstValueEdited(bool edited);
    void setFirstValueDoubleValidator(const DoubleValidatorForLineEdit *validator);

public Q_SLOTS:
    void setFirstValue(const QString &text);
    void setSecondValue(const QString &text);

Q_SIGNALS:
    void firstValueChanged(double value);
    void secondValueChanged(double value);
    void resetFirstCalulatedValue();

private:
    void addForm(QHBoxLayout *row);
    void buildForm(QLabel *value, QLabel *label, const QString &unit);
    // Returns the unit label it made.
    QLabel *buildFormEditable(CostingLineEdit *edit, QLabel *label, const QString &value, const QString &unit,
                              LineProperty property);
    QLabel *newLabel(const QString &text);

    QLabel *m_firstLabel = nullptr;
    QLabel *m_secondLabel = nullptr;
    // Unit label and unit of an editable first value.
    QLabel *m_unitLabel = nullptr;
    QString m_unit;
    QHBoxLayout *m_mainLayout;
    QToolButton *m_resetButton = nullptr;
    QWidget *m_firstValue = nullptr;
    QWidget *m_secondValue = nullptr;
};
