// The default costing settings window: what it shows from the user plug-in's defaults, that it
// writes the five values only on Validate, and its retranslation. Run in English and in French
// (LC_ALL), each also under the other as the default locale.

#include "ConditionsCommercialesSettings.h"
#include "CostingLineEdit.h"
#include "CostingLineWidget.h"
#include "CostingSettingsSubWindow.h"
#include "KeyTranslator.h"
#include "KorvoActionButtonBox.h"
#include "KorvoUser.h"
#include "SumalsUserPlugin.h"
#include "TitleWidget.h"
#include "UserReferenceManager.h"

#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The five defaults, in the window's order: wire supply, gross margin, work-force unit,
// work-force rate, transport fee.
using Values = QList<double>;

// Reads the settings back in the same order as Values, so one QCOMPARE of whole lists also shows a
// value that landed in the wrong setting.
Values defaultsOf(SumalsUserPlugin *plugin)
{
    const ConditionsCommercialesSettings *d = plugin->defaultCostingSettings();
    return {d->defaultWireSupply(), d->defaultGrossMargin(), d->defaultWorkForceUnit(), d->defaultWorkForceRate(),
            d->defaultTransportFee()};
}

struct Costing
{
    // Declared before the plug-in and created with it, because the constructor hands the plug-in
    // to this user. The struct never deletes the plug-in itself.
    std::unique_ptr<KorvoUser> user = std::make_unique<KorvoUser>();
    SumalsUserPlugin *plugin = new SumalsUserPlugin;

    // The five numbers all differ, so two swapped fields cannot compare equal by chance. The list
    // must hold at least five values, since at() does no bounds recovery.
    explicit Costing(const Values &values = {12.5, 20.0, 125.0, 48.0, 350.0})
    {
        user->addPlugin(plugin);
        ConditionsCommercialesSettings *d = plugin->defaultCostingSettings();
        d->setDefaultWireSupply(values.at(0));
        d->setDefaultGrossMargin(values.at(1));
        d->setDefaultWorkForceUnit(values.at(2));
        d->setDefaultWorkForceRate(values.at(3));
        d->setDefaultTransportFee(values.at(4));
    }
};

QString shown(double value)
{
    // Uses the system locale and not the default QLocale(), which the run may set to another
    // language. 12.5 becomes "12.50" in English and "12,50" in French.
    return QLocale::system().toString(value, 'f', 2);
}

QList<CostingLineEdit *> edits(const CostingSettingsSubWindow &window)
{
    // findChildren returns siblings in child order, and the tests index this list by position in
    // Values: 0 is the wire supply, 4 the transport fee.
    return window.findChildren<CostingLineEdit *>();
}

// A line as "caption value unit" (the unit left out when empty).
QString describe(const CostingLineWidget *line)
{
    QStringList texts;
    const QList<QLabel *> labels = line->findChildren<QLabel *>();
    // The first label found counts as the caption. A line needs at least one label and one edit,
    // as both are dereferenced below.
    const QLabel *caption = labels.value(0);
    texts << caption->text() << line->findChild<CostingLineEdit *>()->text();
    for (const QLabel *label : labels) {
        // Compares pointers and not texts, so a unit that read the same as the caption would still
        // be kept. Skipping empty labels avoids a trailing space: without a currency the line ends
        // at the number.
        if (label != caption && !label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QLatin1Char(' '));
}

QStringList lines(const CostingSettingsSubWindow &window)
{
    QStringList result;
    for (const CostingLineWidget *line : window.findChildren<CostingLineWidget *>())
        result << describe(line);
    return result;
}

QPushButton *button(const CostingSettingsSubWindow &window, QDialogButtonBox::ButtonRole role)
{
    // value(0) gives null when the box has no button of that role, and the cast passes null on.
    // Callers use the result at once, so both roles must have a button.
    return qobject_cast<QPushButton *>(window.actionButtons()->buttons(role).value(0));
}

} // namespace

class CostingSettingsSubWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDefaults_data();
    void showsTheDefaults();
    void validateWritesTheTypedValue_data();
    void validateWritesTheTypedValue();
    void cancelAndCloseLeaveTheDefaults_data();
    void cancelAndCloseLeaveTheDefaults();
    void emptyFieldIsWrittenAsZero();
    void windowWithoutPluginWritesNothing();
    void retranslateSetsEveryText();
};

void CostingSettingsSubWindowTest::showsTheDefaults_data()
{
    // No translator is installed in this test, so the captions expected below are the bare
    // translation keys.
    QTest::addColumn<QString>("currency"); // null: the price list gives none
    QTest::addColumn<QStringList>("lines");
    const QString wire = QStringLiteral("IDS_FOURNITURE_CABLAGES ") + shown(12.5) + QStringLiteral(" %");
    const QString margin = QStringLiteral("IDS_MARGE_BRUTE ") + shown(20) + QStringLiteral(" %");
    // The work-force unit is a plain count with no unit label, so its line ends after the number
    // in both rows.
    const QString unit = QStringLiteral("IDS_U_M_O ") + shown(125);
    QTest::newRow("price list in euros")
        << "€" << QStringList{wire, margin, unit, QStringLiteral("IDS_TAUX_HORAIRE ") + shown(48) + QStringLiteral(" €"),
                              QStringLiteral("IDS_ESTIMATION_FORFAITAIRE ") + shown(350) + QStringLiteral(" €")};
    QTest::newRow("no currency: empty units")
        << QString() << QStringList{wire, margin, unit, QStringLiteral("IDS_TAUX_HORAIRE ") + shown(48),
                                    QStringLiteral("IDS_ESTIMATION_FORFAITAIRE ") + shown(350)};
}

void CostingSettingsSubWindowTest::showsTheDefaults()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, lines);
    Costing costing;
    // Tests for null and not for empty: the null row leaves the reference manager untouched
    // instead of setting an empty currency.
    if (!currency.isNull())
        costing.user->referenceManager()->setPriceListCurrency(currency);

    // Declared after costing and so destroyed before it, which keeps the plug-in pointer valid for
    // the window's whole life. The other tests follow the same order.
    CostingSettingsSubWindow window(costing.plugin);

    // The fetched local variable hides the helper function of the same name, hence the leading
    // "::".
    QCOMPARE(::lines(window), lines);
    QCOMPARE(window.subWindowTitle(), QStringLiteral("IDS_OPTIONS_CONDITIONS_COMMERCIAL"));
    QCOMPARE(window.windowModality(), Qt::WindowModal);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window.isCentered());
    QCOMPARE(button(window, QDialogButtonBox::AcceptRole)->text(), QStringLiteral("IDS_VALIDER"));
    QCOMPARE(button(window, QDialogButtonBox::RejectRole)->text(), QStringLiteral("IDS_ANNULER"));
}

void CostingSettingsSubWindowTest::validateWritesTheTypedValue_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");
    // Holds all five values and not just the edited one, so each row also proves that the other
    // four stay as they were.
    QTest::addColumn<Values>("written");
    // The typed text has to use the decimal separator of the system locale, a comma in French,
    // because the fields are read in that locale.
    const QString dp = QLocale::system().decimalPoint();
    QTest::newRow("wire supply") << 0 << "15" + dp + "25" << Values{15.25, 20, 125, 48, 350};
    QTest::newRow("gross margin") << 1 << "33" + dp + "5" << Values{12.5, 33.5, 125, 48, 350};
    QTest::newRow("work-force unit") << 2 << "150" << Values{12.5, 20, 150, 48, 350};
    QTest::newRow("work-force rate") << 3 << "52" + dp + "75" << Values{12.5, 20, 125, 52.75, 350};
    QTest::newRow("transport") << 4 << "9999999999" + dp + "99" << Values{12.5, 20, 125, 48, 9999999999.99};
    // The keys arrive one at a time: "1" and "15" are accepted, the final "0" would make 150 and
    // is refused, so 15 is left in the field and gets written.
    QTest::newRow("a percentage above 100 cannot be typed") << 0 << "150" << Values{15, 20, 125, 48, 350};
}

void CostingSettingsSubWindowTest::validateWritesTheTypedValue()
{
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(Values, written);
    Costing costing;
    CostingSettingsSubWindow window(costing.plugin);
    window.show();
    // The mouse click below needs a window that is really on screen, and the closing check on
    // isVisible() would prove nothing if the window had never been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CostingLineEdit *edit = edits(window).at(line);
    // Selecting the old text makes the first key replace it. Otherwise the typed digits would be
    // added to the default already shown.
    edit->selectAll();
    QTest::keyClicks(edit, typed);

    // Typing alone must not reach the plug-in. The extra parentheses keep the commas inside the
    // braces from being read as further macro arguments.
    QCOMPARE(defaultsOf(costing.plugin), (Values{12.5, 20, 125, 48, 350}));
    QTest::mouseClick(button(window, QDialogButtonBox::AcceptRole), Qt::LeftButton);

    QCOMPARE(defaultsOf(costing.plugin), written);
    QVERIFY(!window.isVisible());
}

void CostingSettingsSubWindowTest::cancelAndCloseLeaveTheDefaults_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void CostingSettingsSubWindowTest::cancelAndCloseLeaveTheDefaults()
{
    QFETCH(QString, how);
    Costing costing;
    CostingSettingsSubWindow window(costing.plugin);
    // QSignalSpy cannot be copied, while QList copies its elements out of the initializer list, so
    // the spies are held through shared pointers.
    QList<std::shared_ptr<QSignalSpy>> spies = {
        std::make_shared<QSignalSpy>(&window, &CostingSettingsSubWindow::wireSupplyChanged),
        std::make_shared<QSignalSpy>(&window, &CostingSettingsSubWindow::marginChanged),
        std::make_shared<QSignalSpy>(&window, &CostingSettingsSubWindow::umoWorkForceChanged),
        std::make_shared<QSignalSpy>(&window, &CostingSettingsSubWindow::rateWorkForceChanged),
        std::make_shared<QSignalSpy>(&window, &CostingSettingsSubWindow::transportChanged)};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Changes all five fields, and 7 is none of the defaults, so a leaked write to any one setting
    // would show in the comparison below.
    for (CostingLineEdit *edit : edits(window)) {
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
    }

    if (how == QLatin1String("cancel"))
        QTest::mouseClick(button(window, QDialogButtonBox::RejectRole), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();

    QVERIFY(!window.isVisible());
    QCOMPARE(defaultsOf(costing.plugin), (Values{12.5, 20, 125, 48, 350}));
    // The settings could be unchanged while a listener was still told otherwise, so the change
    // signals have to stay silent as well.
    for (const auto &spy : spies)
        QCOMPARE(spy->size(), 0);
}

void CostingSettingsSubWindowTest::emptyFieldIsWrittenAsZero()
{
    Costing costing;
    CostingSettingsSubWindow window(costing.plugin);
    CostingLineEdit *margin = edits(window).at(1);
    margin->selectAll();
    // With everything selected, one Backspace leaves an empty text, which must be stored as 0 and
    // must not keep the former margin of 20.
    QTest::keyClick(margin, Qt::Key_Backspace);

    // click() triggers the button directly, so this window need not be shown first as it is for
    // the simulated mouse clicks.
    button(window, QDialogButtonBox::AcceptRole)->click();

    QCOMPARE(defaultsOf(costing.plugin), (Values{12.5, 0, 125, 48, 350}));
}

void CostingSettingsSubWindowTest::windowWithoutPluginWritesNothing()
{
    // A null plug-in is accepted: the window still opens, and its fields start from 0.
    CostingSettingsSubWindow window(nullptr);
    QCOMPARE(edits(window).at(0)->text(), shown(0));

    // Has to be registered before the click that logs it. Qt Test also fails the test if the
    // message never arrives, so this line is the check that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, "CostingSettingsSubWindow: no user plug-in, the default costing settings are not written");
    button(window, QDialogButtonBox::AcceptRole)->click();
}

void CostingSettingsSubWindowTest::retranslateSetsEveryText()
{
    Costing costing;
    CostingSettingsSubWindow window(costing.plugin);
    // The number is taken before the language changes, as retranslation must replace the caption
    // and leave the value alone.
    const QString before = shown(12.5);
    SumalsTest::KeyTranslator english("CostingSettingsSubWindow", {
        {QStringLiteral("IDS_OPTIONS_CONDITIONS_COMMERCIAL"), QStringLiteral("Commercial conditions")},
        {QStringLiteral("IDS_VALIDER"), QStringLiteral("Validate")},
        {QStringLiteral("IDS_ANNULER"), QStringLiteral("Cancel")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_MATIERE"), QStringLiteral("Material")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_MAIN_OEUVRE"), QStringLiteral("Work force")},
        {QStringLiteral("IDS_COEFFICIENTS_PAR_DEFAUT_TRANSPORT"), QStringLiteral("Transport")},
        {QStringLiteral("IDS_FOURNITURE_CABLAGES"), QStringLiteral("Wiring supplies")},
        {QStringLiteral("IDS_MARGE_BRUTE"), QStringLiteral("Gross margin")},
        {QStringLiteral("IDS_U_M_O"), QStringLiteral("Units")},
        {QStringLiteral("IDS_TAUX_HORAIRE"), QStringLiteral("Hourly rate")},
        {QStringLiteral("IDS_ESTIMATION_FORFAITAIRE"), QStringLiteral("Lump sum")},
    });
    // The window took its texts before this point, so they are still the keys. A translator
    // removes itself from the application when destroyed, so this local one does not reach later
    // tests.
    QCoreApplication::installTranslator(&english);

    // Called directly, so the result does not depend on a language change event being delivered
    // through an event loop.
    window.retranslate();

    QCOMPARE(window.subWindowTitle(), QStringLiteral("Commercial conditions"));
    QCOMPARE(button(window, QDialogButtonBox::AcceptRole)->text(), QStringLiteral("Validate"));
    QCOMPARE(button(window, QDialogButtonBox::RejectRole)->text(), QStringLiteral("Cancel"));
    QStringList titles;
    for (const TitleWidget *title : window.findChildren<TitleWidget *>())
        titles << title->findChild<QLabel *>()->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("Material"), QStringLiteral("Work force"), QStringLiteral("Transport")}));
    QStringList captions = lines(window);
    QCOMPARE(captions.value(0), QStringLiteral("Wiring supplies ") + before + QStringLiteral(" %"));
    // No currency was set in this test, so the transport line has no unit after its number.
    QCOMPARE(captions.value(4), QStringLiteral("Lump sum ") + shown(350));
}

QTEST_MAIN(CostingSettingsSubWindowTest)
#include "CostingSettingsSubWindowTest.moc"
