// Costing lines: numbers typed and read in the system locale, the limits of the fields, the
// focus rule of the setters, the read-only and edited states. Run in English and in French
// (LC_ALL), each also under the other as the default locale; the texts are written with the system locale's decimal point.

#include "CostingLineEdit.h"
#include "CostingLineWidget.h"
#include "DoubleValidatorForLineEdit.h"
#include "KorvoStyleUtils.h"

#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Property id under which the edited flag is read back from the edit's style properties.
constexpr int EditedStyleProperty = 22;

// "15{dp}25" with the system locale's decimal point.
QString number(QString text)
{
    // text is a copy, so it can be changed in place: the result is "15,25" in French and "15.25"
    // in English.
    return text.replace(QStringLiteral("{dp}"), QLocale::system().decimalPoint());
}

bool isFrench()
{
    return QLocale::system().language() == QLocale::French;
}

void describeLayout(const QLayout *layout, QStringList &items)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            // isHidden() looks at the widget's own state, so lines that are not put on screen can
            // be described too; isVisible() would be false for everything in them.
            if (widget->isHidden())
                continue;
            // The kinds with a text form of their own come first. Another widget is searched
            // through its layout, and one without a layout leaves no trace in the list.
            if (auto *label = qobject_cast<QLabel *>(widget))
                items << label->text();
            else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                items << QLatin1Char('[') + edit->text() + QLatin1Char(']');
            else if (qobject_cast<QToolButton *>(widget))
                items << QStringLiteral("(reset)");
            else if (widget->layout())
                describeLayout(widget->layout(), items);
        } else if (QLayout *inner = item->layout()) {
            describeLayout(inner, items);
        } else if (item->spacerItem()) {
            items << QStringLiteral("~");
        }
    }
}

// The line as the user reads it, left to right: captions, "[edit text]", "(reset)" for a shown
// reset button, "~" for a stretch; hidden widgets are left out.
QString describe(const CostingLineWidget &line)
{
    QStringList items;
    describeLayout(line.layout(), items);
    // A shown label with an empty text still adds an item, so an empty unit leaves a bar at the
    // end, as in "Work force|~|[3]|".
    return items.join(QLatin1Char('|'));
}

QList<CostingLineEdit *> edits(const CostingLineWidget &line)
{
    // The tests take item 0 as the first value's edit and item 1 as the second's, and call setForm
    // before setAdditionalForm.
    return line.findChildren<CostingLineEdit *>();
}

// A line shown in an active window, so that the keyboard focus can be given to its edits.
struct ShownLine
{
    // Declared before line, whose initialiser takes its address as the parent. The window deletes
    // the line.
    QWidget window;
    CostingLineWidget *line = new CostingLineWidget(QPalette::Base, &window);

    bool show()
    {
        window.resize(800, 40);
        window.show();
        window.activateWindow();
        // False when the window does not become active in time. Callers verify the result, because
        // without an active window no field gets the focus.
        return QTest::qWaitForWindowActive(&window);
    }
};

QList<double> values(const QSignalSpy &spy)
{
    QList<double> result;
    // Each entry is the argument list of one emission, and its first argument is the value.
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toDouble();
    return result;
}

} // namespace

class CostingLineWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void typingSignalsEachAcceptedKeystroke_data();
    void typingSignalsEachAcceptedKeystroke();
    void erasingTheTextSignalsZero();
    void valueReadsTheSystemLocale_data();
    void valueReadsTheSystemLocale();
    void settersLeaveAFocusedFieldAlone();
    void readOnlyTextReplacesTheFirstValueOnly();
    void resetButtonFollowsTheEditedState();
    void lineWithoutResetButton();
    void secondValueIsEditableOnlyWithEditable();
    void readOnlyAndValidatorApplyToAnEditOnly();
    void operationsBeforeAnyFormDoNothing();
    void focusSelectsTheWholeText();
};

void CostingLineWidgetTest::typingSignalsEachAcceptedKeystroke_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("signalled");

    // One signal for each accepted key. The decimal point signals too and repeats 15, because the
    // text still reads as 15 with the point at its end.
    QTest::newRow("percentage with two decimals")
        << "%" << number("15{dp}25") << number("15{dp}25") << QList<double>{1, 15, 15, 15.2, 15.25};
    // The third key would make 150, over the limit, so it is refused: the text stays 15 and
    // nothing is signalled for it.
    QTest::newRow("percentage stops at 100")
        << "%" << "150" << "15" << QList<double>{1, 15};
    QTest::newRow("100 itself") << "%" << "100" << "100" << QList<double>{1, 10, 100};
    // The 1, the decimal point, the 2 and the 3 are accepted and give four signals; the 4 would be
    // a third decimal and gives none.
    QTest::newRow("no third decimal")
        << "%" << number("1{dp}234") << number("1{dp}23") << QList<double>{1, 1, 1.2, 1.23};
    // Thirteen keys give thirteen signals: ten digits, the point, which repeats the tenth value,
    // and two decimals.
    QTest::newRow("amount up to 9999999999.99")
        << "€" << number("9999999999{dp}99") << number("9999999999{dp}99")
        << QList<double>{9, 99, 999, 9999, 99999, 999999, 9999999, 99999999, 999999999, 9999999999,
                         9999999999, 9999999999.9, 9999999999.99};
    // Eleven digits are typed and the last is refused, hence ten signals.
    QTest::newRow("no eleventh digit")
        << "€" << "99999999999" << "9999999999"
        << QList<double>{9, 99, 999, 9999, 99999, 999999, 9999999, 99999999, 999999999, 9999999999};
    // The minus sign is refused without a signal, so the 5 after it is read as a positive number.
    QTest::newRow("no negative number") << "%" << "-5" << "5" << QList<double>{5};
}

void CostingLineWidgetTest::typingSignalsEachAcceptedKeystroke()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QList<double>, signalled);
    CostingLineWidget line(QPalette::Base);
    // The unit is the only part of the form that differs between the data rows, and the limits
    // follow it: 100 for "%", 9999999999.99 for "€".
    line.setForm(QStringLiteral("Wire supply"), QString(), unit, CostingLineWidget::Editable);
    QSignalSpy changed(&line, &CostingLineWidget::firstValueChanged);

    // The keys go straight to the edit, so neither a shown window nor the focus is needed.
    QTest::keyClicks(edits(line).at(0), typed);

    QCOMPARE(edits(line).at(0)->text(), text);
    QCOMPARE(values(changed), signalled);
    QCOMPARE(line.firstValue(), signalled.last());
}

void CostingLineWidgetTest::erasingTheTextSignalsZero()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Gross margin"), number("20{dp}00"), QStringLiteral("%"), CostingLineWidget::Editable);
    QSignalSpy changed(&line, &CostingLineWidget::firstValueChanged);
    CostingLineEdit *edit = edits(line).at(0);

    // One key then removes the selected text in a single change, so a single signal is expected.
    // An empty text reads as 0.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);

    QCOMPARE(values(changed), QList<double>{0.0});
    QCOMPARE(line.firstValue(), 0.0);
}

void CostingLineWidgetTest::valueReadsTheSystemLocale_data()
{
    // The enum travels as an int and is cast back in the test, so that the column needs no
    // registered type.
    QTest::addColumn<int>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QLocale system = QLocale::system();
    const int editable = CostingLineWidget::Editable;
    const int readOnly = CostingLineWidget::ReadOnly;
    QTest::newRow("edit, decimals") << editable << number("12{dp}50") << 12.5;
    // The grouped form, "12,480.50" in English, must be read back with its separator in it.
    QTest::newRow("label, thousands") << readOnly << system.toString(12480.5, 'f', 2) << 12480.5;
    QTest::newRow("edit, empty") << editable << QString() << 0.0;
    QTest::newRow("label, no number") << readOnly << "n/a" << 0.0;
    // In French the point is not the decimal separator. In English the comma separates groups and
    // needs three digits after it, so "12,50" is no number either. Both read as 0.
    if (isFrench())
        QTest::newRow("decimal point is no French number") << readOnly << "12.50" << 0.0;
    else
        QTest::newRow("decimal comma is no English number") << readOnly << "12,50" << 0.0;
}

void CostingLineWidgetTest::valueReadsTheSystemLocale()
{
    QFETCH(int, property);
    QFETCH(QString, text);
    QFETCH(double, value);
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Total"), text, QStringLiteral("€"), CostingLineWidget::LineProperty(property));
    // The second value gets the same text and property, so each data row checks the reading of
    // both.
    line.setAdditionalForm(QStringLiteral("Total"), text, QStringLiteral("€"), CostingLineWidget::LineProperty(property));

    QCOMPARE(line.firstValue(), value);
    QCOMPARE(line.secondValue(), value);
}

void CostingLineWidgetTest::settersLeaveAFocusedFieldAlone()
{
    ShownLine shown;
    shown.line->setForm(QStringLiteral("Hourly rate"), number("48{dp}00"), QStringLiteral("€"), CostingLineWidget::Editable);
    shown.line->setAdditionalForm(QStringLiteral("Transport"), number("350{dp}00"), QStringLiteral("€"), CostingLineWidget::Editable);
    QVERIFY(shown.show());
    CostingLineEdit *first = edits(*shown.line).at(0);
    CostingLineEdit *second = edits(*shown.line).at(1);

    first->setFocus();
    // The selection may come later than the focus, so it is waited for. Typed too early, the 5
    // would be inserted into the old text instead of replacing it.
    QTRY_COMPARE(first->selectedText(), first->text());
    QTest::keyClicks(first, QStringLiteral("5"));
    shown.line->setFirstValue(number("60{dp}00"));
    shown.line->setSecondValue(number("400{dp}00"));
    // The first field has the focus and keeps the typed 5; the second has none and takes 400.
    QCOMPARE(first->text(), QStringLiteral("5"));
    QCOMPARE(second->text(), number("400{dp}00"));

    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    // With the focus moved the roles change: the first field now takes 60, and the second ignores
    // 500 and stays at 400.
    shown.line->setFirstValue(number("60{dp}00"));
    shown.line->setSecondValue(number("500{dp}00"));
    QCOMPARE(first->text(), number("60{dp}00"));
    QCOMPARE(second->text(), number("400{dp}00"));
}

void CostingLineWidgetTest::readOnlyTextReplacesTheFirstValueOnly()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Work force"), QStringLiteral("3"), QStringLiteral("h"), CostingLineWidget::Editable);
    line.setAdditionalForm(QStringLiteral("Rate"), QStringLiteral("48"), QStringLiteral("€"), CostingLineWidget::Editable);

    line.setReadOnlyFirstValue(QStringLiteral("not calculated"));
    // The text takes the place of both the edit and its unit "h"; the second value keeps its edit
    // and its unit.
    QCOMPARE(describe(line), QStringLiteral("Work force|~|not calculated|Rate|~|[48]|€"));

    // A new value brings the edit and the unit back, so the read-only text lasts only until
    // setFirstValue is called again.
    line.setFirstValue(QStringLiteral("4"));
    QCOMPARE(describe(line), QStringLiteral("Work force|~|[4]|h|Rate|~|[48]|€"));
}

void CostingLineWidgetTest::resetButtonFollowsTheEditedState()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Work force"), QStringLiteral("3"), QString(), CostingLineWidget::EditableWithReset);
    QSignalSpy reset(&line, &CostingLineWidget::resetFirstCalulatedValue);
    CostingLineEdit *edit = edits(line).at(0);
    QCOMPARE(describe(line), QStringLiteral("Work force|~|[3]|"));

    // The edited state shows in three ways: the reset button in front of the edit, the style
    // property and the filled background. Setting it to false further down has to take all three
    // back.
    line.setFirstValueEdited(true);
    QCOMPARE(describe(line), QStringLiteral("Work force|~|(reset)|[3]|"));
    QCOMPARE(KorvoStyleUtils::widgetStyleProperty(edit, EditedStyleProperty), QVariant(true));
    QVERIFY(edit->autoFillBackground());
    auto *button = line.findChild<QToolButton *>();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(reset.size(), 1);

    line.setFirstValueEdited(false);
    QCOMPARE(describe(line), QStringLiteral("Work force|~|[3]|"));
    QCOMPARE(KorvoStyleUtils::widgetStyleProperty(edit, EditedStyleProperty), QVariant(false));
    QVERIFY(!edit->autoFillBackground());
}

void CostingLineWidgetTest::lineWithoutResetButton()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Margin"), QStringLiteral("3"), QStringLiteral("%"), CostingLineWidget::Editable);

    // A line made with plain Editable gets no reset button, so the edited state has none to show
    // and the line reads as before.
    line.setFirstValueEdited(true);

    QVERIFY(!line.findChild<QToolButton *>());
    QCOMPARE(describe(line), QStringLiteral("Margin|~|[3]|%"));
}

void CostingLineWidgetTest::secondValueIsEditableOnlyWithEditable()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Total"), QStringLiteral("12"), QStringLiteral("€"), CostingLineWidget::ReadOnly);
    // EditableWithReset gives the second value a label, not an edit: there it counts as read-only.
    line.setAdditionalForm(QStringLiteral("Transport"), QStringLiteral("5"), QStringLiteral("€"), CostingLineWidget::EditableWithReset);

    QCOMPARE(describe(line), QStringLiteral("Total|~|12|€|Transport|~|5|€"));
    QVERIFY(edits(line).isEmpty());
    // Without an editable first value there is no unit to replace.
    line.setReadOnlyFirstValue(QStringLiteral("not calculated"));
    QCOMPARE(describe(line), QStringLiteral("Total|~|12|€|Transport|~|5|€"));
}

void CostingLineWidgetTest::readOnlyAndValidatorApplyToAnEditOnly()
{
    CostingLineWidget line(QPalette::Base);
    line.setForm(QStringLiteral("Margin"), QStringLiteral("3"), QStringLiteral("%"), CostingLineWidget::Editable);
    CostingLineEdit *edit = edits(line).at(0);
    DoubleValidatorForLineEdit validator(0.0, 5.0, 0);

    line.setFirstValueReadOnly();
    line.setFirstValueDoubleValidator(&validator);

    QVERIFY(edit->isReadOnly());
    // With NoFocus neither the Tab key nor a click can give the read-only field the focus.
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    // Compares pointers: the edit must hold this very validator in place of the one it had.
    QCOMPARE(edit->validator(), &validator);

    CostingLineWidget labels(QPalette::Base);
    labels.setForm(QStringLiteral("Total"), QStringLiteral("12"), QStringLiteral("€"), CostingLineWidget::ReadOnly);
    // The first value is a label here, so the same calls find no edit and must leave the line as
    // it is.
    labels.setFirstValueReadOnly();
    labels.setFirstValueDoubleValidator(&validator);
    labels.setFirstValueEdited(true);
    QCOMPARE(describe(labels), QStringLiteral("Total|~|12|€"));
}

void CostingLineWidgetTest::operationsBeforeAnyFormDoNothing()
{
    CostingLineWidget line(QPalette::AlternateBase);

    // Before setForm there is no label or edit to act on, so each of these calls has to cope with
    // an absent field.
    line.setFirstValue(QStringLiteral("1"));
    line.setSecondValue(QStringLiteral("2"));
    line.setFirstLabelText(QStringLiteral("a"));
    line.setSecondLabelText(QStringLiteral("b"));
    line.setReadOnlyFirstValue(QStringLiteral("c"));
    line.setFirstValueEdited(true);
    line.setFirstValueReadOnly();

    QCOMPARE(line.firstValue(), 0.0);
    QCOMPARE(line.secondValue(), 0.0);
    // The layout exists from construction on but is empty. The background comes from the
    // constructor's argument, so it is in place without a form.
    QCOMPARE(line.layout()->count(), 0);
    QCOMPARE(line.backgroundRole(), QPalette::AlternateBase);
    QVERIFY(line.autoFillBackground());
}

void CostingLineWidgetTest::focusSelectsTheWholeText()
{
    ShownLine shown;
    shown.line->setForm(QStringLiteral("Margin"), number("20{dp}00"), QStringLiteral("%"), CostingLineWidget::Editable);
    QVERIFY(shown.show());
    CostingLineEdit *edit = edits(*shown.line).at(0);
    // With this size the click at (5, 5) below lies inside the edit.
    QCOMPARE(edit->size(), QSize(55, 25));

    // A click normally places the cursor and drops the selection, so the whole text has to be
    // selected after the click has been handled. The comparison below retries until that has
    // happened.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));

    QTRY_COMPARE(edit->selectedText(), number("20{dp}00"));
}

QTEST_MAIN(CostingLineWidgetTest)
#include "CostingLineWidgetTest.moc"
