// The widget toolkit stand-in behaves as its callers expect: the number validator refuses what
// can never come into its range, a sub-window's keys act through its action buttons.

#include "DoubleValidatorForLineEdit.h"
#include "KorvoActionButtonBox.h"
#include "KorvoSubWindow.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

// Qt Test calls each private slot as a test; a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row.
class KorvoWidgetToolkitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validatorRefusesWhatCannotComeIntoRange_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<QString>("text");
        // The validator state travels as an int, a type the test table handles without
        // registration.
        QTest::addColumn<int>("state");

        QTest::newRow("within a percentage") << 100.0 << "15.25" << int(QValidator::Acceptable);
        QTest::newRow("the top itself") << 100.0 << "100" << int(QValidator::Acceptable);
        // Typing further digits cannot bring 150 down to 100, so it is refused rather than kept as
        // partial input.
        QTest::newRow("three digits above 100") << 100.0 << "150" << int(QValidator::Invalid);
        QTest::newRow("decimals above the top") << 100.0 << "100.5" << int(QValidator::Invalid);
        // 12.345 lies within 0 to 100; it is refused for its third decimal, as the validator is
        // built with two.
        QTest::newRow("three decimals") << 100.0 << "12.345" << int(QValidator::Invalid);
        QTest::newRow("negative") << 100.0 << "-1" << int(QValidator::Invalid);
        QTest::newRow("empty, still to be typed") << 100.0 << "" << int(QValidator::Intermediate);
        // This top has ten digits before the point, more than a 32-bit integer can hold; the next
        // row's text has eleven and must be refused.
        QTest::newRow("large amount") << 9999999999.99 << "9999999999.99" << int(QValidator::Acceptable);
        QTest::newRow("beyond the large amount") << 9999999999.99 << "99999999999" << int(QValidator::Invalid);
    }

    void validatorRefusesWhatCannotComeIntoRange()
    {
        QFETCH(double, top);
        QFETCH(QString, text);
        QFETCH(int, state);
        DoubleValidatorForLineEdit validator(0.0, top, 2);
        // The table's texts use a decimal point, so the locale is fixed to keep the result
        // independent of the machine's settings.
        validator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        int pos = 0;
        QCOMPARE(int(validator.validate(text, pos)), state);
    }

    void validatorKeepsPartialInputAboveBottom()
    {
        // "5" on the way to "50" must stay typeable under a bottom of 10.
        DoubleValidatorForLineEdit validator(10.0, 100.0, 2);
        QString text = QStringLiteral("5");
        int pos = 1;
        QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
    }

    void toDoubleGivesTheDefaultForNoNumber()
    {
        // A default of -1 cannot be mistaken for the parsed number; empty text and letters both
        // have to return the default passed in.
        QCOMPARE(DoubleValidatorForLineEdit::toDouble(QStringLiteral("12.5"), -1.0), 12.5);
        QCOMPARE(DoubleValidatorForLineEdit::toDouble(QString(), -1.0), -1.0);
        QCOMPARE(DoubleValidatorForLineEdit::toDouble(QStringLiteral("abc"), 0.0), 0.0);
    }

    // Numbers are typed in the locale the toolkit shows them in, the system one, also when the
    // application's default locale is another.
    void validatorAndToDoubleReadTheSystemLocale()
    {
        const QLocale system = QLocale::system();
        // The other locale differs in language from the system's: English on a French system,
        // French elsewhere. On a US English system the text is 15.25, whereas the French default
        // would expect a comma, so reading by the default locale would show up.
        const QLocale other = system.language() == QLocale::French ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                                   : QLocale(QLocale::French, QLocale::France);
        QLocale::setDefault(other);
        // A failing QCOMPARE returns from the slot at once; the guard still resets the default
        // locale, so the following tests are not affected.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });

        DoubleValidatorForLineEdit validator(0.0, 100.0, 2);
        QString typed = system.toString(15.25, 'f', 2);
        int pos = int(typed.size());
        QCOMPARE(validator.validate(typed, pos), QValidator::Acceptable);
        QCOMPARE(DoubleValidatorForLineEdit::toDouble(typed, -1.0), 15.25);
    }

    // Each row names the key and which of the two buttons it has to click.
    void subWindowKeysClickTheActionButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("Return accepts") << int(Qt::Key_Return) << true << false;
        QTest::newRow("Escape rejects") << int(Qt::Key_Escape) << false << true;
    }

    void subWindowKeysClickTheActionButtons()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QFETCH(bool, rejected);
        KorvoSubWindow window;
        auto *central = new QWidget;
        // The buttons are children of the central widget, which the window owns once it is set;
        // they are deleted with the window.
        auto *accept = new QPushButton(central);
        auto *reject = new QPushButton(central);
        window.setCentralWidget(central);
        window.actionButtons()->addButton(accept, QDialogButtonBox::AcceptRole);
        window.actionButtons()->addButton(reject, QDialogButtonBox::RejectRole);
        // The spies listen to the buttons themselves, so they show that the key led to a real
        // click.
        QSignalSpy acceptSpy(accept, &QPushButton::clicked);
        QSignalSpy rejectSpy(reject, &QPushButton::clicked);

        // The key goes straight to the window, which is not shown in this test.
        QTest::keyClick(&window, Qt::Key(key));

        QCOMPARE(acceptSpy.size() == 1, accepted);
        QCOMPARE(rejectSpy.size() == 1, rejected);
        // Adding a button to the action button box must not reparent it: it stays in the central
        // widget it was created in.
        QCOMPARE(accept->parent(), central);
    }

    void escapeWithoutRejectButtonCloses()
    {
        KorvoSubWindow window;
        window.setSubWindowTitle(QStringLiteral("Title"));
        window.show();
        // The window has to be visible first; otherwise the check after Escape would pass without
        // anything having been closed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // The sub-window title also has to serve as the window title, and closing leaves it in
        // place.
        QCOMPARE(window.windowTitle(), QStringLiteral("Title"));
    }
};

// Supplies a main() that creates the application object, which widgets need before they can be
// constructed.
QTEST_MAIN(KorvoWidgetToolkitTest)
#include "KorvoWidgetToolkitTest.moc"
