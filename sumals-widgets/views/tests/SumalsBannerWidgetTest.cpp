// The costing banner: the sections its option bits build, the signals of the user's edits,
// the setters' focus rule and texts in the system locale, the transport radios, the discount
// visibility per brand, the tariff texts and the reset buttons. Run in English and in French
// (LC_ALL), and in each under the other as the application's default locale.

#include "BannerLineEdit.h"
#include "BannerSubWidget.h"
#include "DiscountSettings.h"
#include "KeyTranslator.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "SumalsBannerWidget.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QCalendar>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace SumalsRoles;

namespace {

// Looked up by key under the translation context that init() gives. The helpers below find rows
// and buttons by these English texts, so a changed text must be changed in the expectations too,
// and two captions of one banner must not share a text: editOf and labelWith return the first
// match.
const QHash<QString, QString> EnglishTexts = {
    {QStringLiteral("IDS_RECHERCHER_DANS_LA_LISTE"), QStringLiteral("Search the list")},
    {QStringLiteral("IDS_REMISES"), QStringLiteral("Discounts")},
    {QStringLiteral("IDS_CATALOGUE_MARQUE"), QStringLiteral("Catalogue %1")},
    {QStringLiteral("IDS_A_LA_FAMILLE"), QStringLiteral("Per family")},
    {QStringLiteral("IDS_MATIERES"), QStringLiteral("Material")},
    {QStringLiteral("IDS_FOURNITURE_CABLAGES"), QStringLiteral("Wiring supplies")},
    {QStringLiteral("IDS_MARGE_BRUTE"), QStringLiteral("Gross margin")},
    {QStringLiteral("IDS_MAIN_OEUVRE"), QStringLiteral("Work force")},
    {QStringLiteral("IDS_UMO_EN_CENTIEMES_HEURES"), QStringLiteral("Units")},
    {QStringLiteral("IDS_TAUX_HORAIRE"), QStringLiteral("Hourly rate")},
    {QStringLiteral("IDS_TRANSPORT"), QStringLiteral("Transport")},
    {QStringLiteral("IDS_TOTAL_AFFAIRE"), QStringLiteral("Study total")},
    {QStringLiteral("IDS_FORFAIT_GLOBAL"), QStringLiteral("Lump sum")},
    {QStringLiteral("IDS_CADENCEMENT"), QStringLiteral("Deliveries")},
    {QStringLiteral("IDS_REINITIALISER_QUANTITES"), QStringLiteral("Quantities edited")},
    {QStringLiteral("IDS_REINITIALISER"), QStringLiteral("Reset")},
    {QStringLiteral("IDS_ACTUALISER_TARIF_EN_COURS"), QStringLiteral("Update prices")},
    {QStringLiteral("IDS_FORMAT_DATE_TARIF"), QStringLiteral("Prices of %1 %2")},
    {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2")},
    {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Net total:")},
    {QStringLiteral("IDS_TARIF_PERIME"), QStringLiteral("Price list out of date")},
};

// Leaves out CollapsibleBannerOption, which builds no section of its own; tests that need a
// foldable banner add that bit themselves.
constexpr int AllSections = FinderBannerOption | DiscountBannerOption | SupplyBannerOption | WorkForceBannerOption
    | TransportBannerOption | TariffBannerOption | TotalBannerOption;

// A user with a valid price list in euros, a study, and discounts for the brands Brandon and
// Lumex; the view's total is "IDS_TOTAL_NET".
struct Costing
{
    // The banner is given bare pointers to view and plugin, so a test declares its Costing before
    // the banner or window: locals are destroyed in reverse order, and the banner then goes first.
    std::unique_ptr<KorvoUser> user = std::make_unique<KorvoUser>();
    // Not deleted by Costing: the constructor hands this plugin to the user and the next one to
    // the study. The pointers are kept so that tests can reach both directly.
    SumalsUserPlugin *plugin = new SumalsUserPlugin;
    SumalsStudyPlugin *studyPlugin = new SumalsStudyPlugin;
    ViewSettingsSumal view{QStringLiteral("Material"), QStringLiteral("chiffrage_materiel")};

    // Everything is set up before a banner exists, because the banner chooses its sections and
    // brand rows while it is being built. With validPriceList false no validity date is set, and
    // the tariff section is then not built.
    explicit Costing(int options, bool validPriceList = true)
    {
        user->addPlugin(plugin);
        auto *study = new KorvoStudy(user.get());
        study->addPlugin(studyPlugin);
        user->setStudy(study);
        user->referenceManager()->setPriceListCurrency(QStringLiteral("€"));
        // Counted from today, so the price list is still valid whenever the tests run.
        if (validPriceList)
            user->referenceManager()->setPriceListValidity(QDate::currentDate().addYears(1));
        // Gives one discount row per brand, in this order; showDiscountFollowsEachBrandsType
        // relies on Brandon coming before Lumex.
        plugin->setFamilyDiscount({QStringLiteral("Brandon"), QStringLiteral("Lumex")});
        view.setBannerOptions(options);
        view.setTotalInfo(QStringLiteral("IDS_TOTAL_NET"));
    }
};

// A section by what it shows: its title, or for the untitled ones what they hold.
QString sectionName(const BannerSubWidget *section)
{
    // The first label with a text names the section, for example "Discounts"; empty labels in the
    // title are passed over. A title without any text falls through to the checks below.
    if (const QWidget *title = section->titleWidget()) {
        for (const QLabel *label : title->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                return label->text();
        }
    }
    // The order of these checks matters: the edit is looked for before the tool buttons, and
    // "total" is what remains when neither is found.
    if (section->findChild<KorvoLineEdit *>())
        return QStringLiteral("finder");
    // Both the reset and the tariff section hold a tool button. Only a button whose text is
    // "Reset" makes it the reset section, so this works with the English texts alone.
    if (section->findChild<QToolButton *>(QString(), Qt::FindChildrenRecursively)) {
        for (const QToolButton *button : section->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String("Reset"))
                return QStringLiteral("reset");
        }
        return QStringLiteral("tariff");
    }
    return QStringLiteral("total");
}

// The banner's layout left to right: "border", then each section ("(hidden)" after a hidden one).
QString sections(const SumalsBannerWidget &banner)
{
    // Gives a string such as "border reset(hidden) total", which lets one comparison check
    // presence, order and hidden state together.
    QStringList names;
    for (int i = 0; i < banner.layout()->count(); ++i) {
        // Null for a spacer or a nested layout, which is then left out of the names. A widget that
        // is no BannerSubWidget counts as the border.
        QWidget *widget = banner.layout()->itemAt(i)->widget();
        if (auto *section = qobject_cast<BannerSubWidget *>(widget))
            names << sectionName(section) + (section->isHidden() ? QStringLiteral("(hidden)") : QString());
        else if (widget)
            names << QStringLiteral("border");
    }
    return names.join(QLatin1Char(' '));
}

// The edit in the row of the caption (a label or a radio button) with that text.
QLineEdit *editOf(const SumalsBannerWidget &banner, const QString &caption)
{
    // Relies on each row having a parent widget of its own that holds both caption and edit. The
    // search stops at the first widget with the caption, so the result is null when no caption
    // matches and also when that row has no edit.
    for (QWidget *widget : banner.findChildren<QWidget *>()) {
        const QLabel *label = qobject_cast<QLabel *>(widget);
        const QRadioButton *radio = qobject_cast<QRadioButton *>(widget);
        if ((label && label->text() == caption) || (radio && radio->text() == caption))
            return widget->parentWidget()->findChild<QLineEdit *>();
    }
    return nullptr;
}

QLabel *labelWith(const SumalsBannerWidget &banner, const QString &text)
{
    // The text must match exactly, and the first match in child order wins. Null when there is
    // none, for example when the section was not built.
    for (QLabel *label : banner.findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

QToolButton *buttonWith(const SumalsBannerWidget &banner, const QString &tip)
{
    // Matches the tool tip and not the button's text, so a button is still found after
    // retranslate() has given it another text.
    for (QToolButton *button : banner.findChildren<QToolButton *>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

// The tariff amount label of the total section.
QLabel *tariffLabel(const SumalsBannerWidget &banner)
{
    // The caption is the first label under that parent and the amount the second. The total
    // section must be built and the English texts in place, since the result of labelWith is used
    // without a check.
    return labelWith(banner, QStringLiteral("Net total:"))->parentWidget()->findChildren<QLabel *>().value(1);
}

QString systemNumber(double value)
{
    // Two fixed decimals with the locale's group separators: 1234.75 reads "1,234.75" in US
    // English. The edits use the system locale, whereas the tariff amount is compared with
    // QLocale(), the default one; the two differ in some of the runs.
    return QLocale::system().toString(value, 'f', 2);
}

// A banner shown in an active window, so that the keyboard focus can be given to its edits.
struct ShownBanner
{
    // Must stay declared before banner: members are initialised in this order, and the banner
    // takes the window as its parent. The window also deletes the banner.
    QWidget window;
    SumalsBannerWidget *banner;

    ShownBanner(Costing &costing)
        : banner(new SumalsBannerWidget(&costing.view, costing.plugin, &window))
    {
        (new QVBoxLayout(&window))->addWidget(banner);
    }
    // Returns false when the window does not become active in time, so callers wrap it in QVERIFY.
    // Without an active window hasFocus() stays false and the focus tests could not tell anything.
    bool show()
    {
        window.resize(1400, 200);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Every number signal of the user's edits (a brand's discount too) appends its value to received.
void recordNumberEdits(SumalsBannerWidget &banner, QObject *context, QList<double> *received)
{
    // Captures the pointer, so the caller's list must live as long as signals can arrive. Values
    // are appended in order of arrival, which lets a test compare the whole sequence.
    const auto record = [received](const double &value) { *received << value; };
    QObject::connect(&banner, &SumalsBannerWidget::wireSupplyEditChanged, context, record);
    QObject::connect(&banner, &SumalsBannerWidget::marginEditChanged, context, record);
    QObject::connect(&banner, &SumalsBannerWidget::workForceUnitEditChanged, context, record);
    QObject::connect(&banner, &SumalsBannerWidget::workForceRateEditChanged, context, record);
    QObject::connect(&banner, &SumalsBannerWidget::lumpSumTransportEditChanged, context, record);
    // This signal has the brand as its first argument; it is dropped so that a discount row can be
    // checked like the other number edits. The delivery count is not recorded here,
    // setTransportCountUnlessFocused spies on it.
    QObject::connect(&banner, &SumalsBannerWidget::discountBrandChanged, context,
                     [received](const QString &, const double &value) { *received << value; });
}

using ValueSetter = std::function<void(SumalsBannerWidget &, const QVariant &)>;

} // namespace

// Lets QTest::addColumn and QFETCH carry a setter in the data table. The macro specialises a Qt
// template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ValueSetter)

class SumalsBannerWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The translator has to be
    // installed before a banner is built, because the constructor already fetches the texts.
    void init()
    {
        m_texts = std::make_unique<SumalsTest::KeyTranslator>("SumalsBannerWidget", EnglishTexts);
        QCoreApplication::installTranslator(m_texts.get());
    }
    // Runs even when a check has failed and left the test early. Destroying a QTranslator also
    // removes it from the application, so no separate removal is needed.
    void cleanup() { m_texts.reset(); }

    // Qt Test pairs slots by name: it calls X_data once to fill the table and then X for each row.
    // A renamed test needs its _data slot renamed with it.
    void optionsChooseTheSections_data();
    void optionsChooseTheSections();
    void bannerWithoutUserPlugin();
    void setterShowsTheValueUnlessFocused_data();
    void setterShowsTheValueUnlessFocused();
    void editsSignalEachKeystroke_data();
    void editsSignalEachKeystroke();
    void shownValueEditedArrivesAsTyped_data();
    void shownValueEditedArrivesAsTyped();
    void transportRadiosSignalAndEnableTheLumpSum();
    void setTransportCountUnlessFocused();
    void showDiscountFollowsEachBrandsType();
    void showDiscountWithoutStudyChangesNothing();
    void tariffTexts();
    void tariffAmount_data();
    void tariffAmount();
    void resetButtons();
    void collapsingPlacesTheResetButtons();
    void foldedRowMakesRoomForItsButton();
    void rowCaptionsShareOneHeight();
    void retranslateSetsTheTextsAgain();
    void lineEditSelectsItsTextOnFocus();

private:
    // Owns the translator between init() and cleanup(); installTranslator does not take ownership.
    std::unique_ptr<SumalsTest::KeyTranslator> m_texts;
};

void SumalsBannerWidgetTest::optionsChooseTheSections_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("validPriceList");
    QTest::addColumn<QString>("sections");
    QTest::addColumn<bool>("collapseControl");

    QTest::newRow("no option: the border only") << 0 << true << "border" << false;
    QTest::newRow("collapsible without sections: no collapse control") << int(CollapsibleBannerOption) << true << "border" << false;
    // The total option brings two sections, the reset of the quantities, hidden at first, and the
    // total itself. Together with the collapsible bit this is enough for a collapse control.
    QTest::newRow("reset quantities and total; the total counts for folding")
        << int(CollapsibleBannerOption | TotalBannerOption) << true << "border reset(hidden) total" << true;
    // With its only section left out the banner is down to the border, so there is nothing to fold
    // and no collapse control either.
    QTest::newRow("tariff without a valid price list is not built")
        << int(CollapsibleBannerOption | TariffBannerOption) << false << "border" << false;
    QTest::newRow("tariff with a valid price list")
        << int(CollapsibleBannerOption | TariffBannerOption) << true << "border tariff" << true;
    QTest::newRow("every section, in the banner's order")
        << (CollapsibleBannerOption | AllSections) << true
        << "border finder Discounts Material Work force Transport reset(hidden) tariff total" << true;
    // The same sections as in the row above; only the collapse control depends on the collapsible
    // bit.
    QTest::newRow("not collapsible") << AllSections << true
        << "border finder Discounts Material Work force Transport reset(hidden) tariff total" << false;
}

void SumalsBannerWidgetTest::optionsChooseTheSections()
{
    QFETCH(int, options);
    QFETCH(bool, validPriceList);
    QFETCH(QString, sections);
    QFETCH(bool, collapseControl);
    Costing costing(options, validPriceList);

    SumalsBannerWidget banner(&costing.view, costing.plugin);

    // The leading :: is needed: QFETCH has declared a local string named sections, which hides the
    // function. The banner is never shown here, which is why the function asks isHidden();
    // isVisible() would be false for every section.
    QCOMPARE(::sections(banner), sections);
    QCOMPARE(banner.isCollapseWidgetVisible(), collapseControl);
    // Slots of sections not built do nothing.
    banner.setWireSupply(1.0);
    // No result is compared from here on. In the rows without the matching section, the test
    // passes when these calls return without a crash.
    banner.setTariff(2.0);
    banner.setTariffDate(QDate(2026, 3, 1));
    banner.setTariffErrorMessage(QStringLiteral("IDS_TARIF_PERIME"));
    banner.setVisibleButtonResetTariff(true);
    banner.toggleLumpSumTransport(true);
    banner.setTransportCount(3);
    banner.showDiscount();
    banner.retranslate();
}

void SumalsBannerWidgetTest::bannerWithoutUserPlugin()
{
    ViewSettingsSumal view(QStringLiteral("Material"), QStringLiteral("chiffrage_materiel"));
    // The tariff option is set on purpose: without a user plugin there is no price list to go by,
    // so the expected sections below contain no "tariff".
    view.setBannerOptions(DiscountBannerOption | WorkForceBannerOption | TransportBannerOption | TariffBannerOption
                          | TotalBannerOption);
    view.setTotalInfo(QStringLiteral("IDS_TOTAL_NET"));

    SumalsBannerWidget banner(&view, nullptr);
    // Called with no plugin to ask for discount types; it must leave the sections as they are.
    banner.showDiscount();

    QCOMPARE(sections(banner), QStringLiteral("border Discounts Work force Transport reset(hidden) total"));
    // The delivery count has an edit too, but it is not a BannerLineEdit and so does not add to
    // the three.
    QVERIFY(banner.findChildren<BannerLineEdit *>().size() == 3); // unit, rate and lump sum; no brand
    QCOMPARE(tariffLabel(banner)->text(), QStringLiteral("??? "));
    // Without view settings there are no option bits to read, and only the border is built.
    SumalsBannerWidget noView(nullptr, nullptr);
    QCOMPARE(sections(noView), QStringLiteral("border"));
}

void SumalsBannerWidgetTest::setterShowsTheValueUnlessFocused_data()
{
    // This table serves two tests: shownValueEditedArrivesAsTyped calls it from its own _data
    // slot. The value column is read only there; the focus test uses fixed numbers.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ValueSetter>("setter");
    QTest::addColumn<double>("value"); // a value within the edit's range, with thousands where it has room
    QTest::newRow("wire supply") << "Wiring supplies"
                                 << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setWireSupply(v); })
                                 << 12.75;
    QTest::newRow("gross margin") << "Gross margin"
                                  << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setMargin(v); })
                                  << 33.25;
    QTest::newRow("work-force unit") << "Units"
                                     << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setWorkForceUnit(v); })
                                     << 999.5;
    QTest::newRow("hourly rate") << "Hourly rate"
                                 << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setWorkForceRate(v); })
                                 << 1234.75;
    QTest::newRow("lump sum") << "Lump sum"
                              << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setLumpSumTransport(v); })
                              << 25000.5;
    QTest::newRow("discount of a brand")
        << "Catalogue Lumex"
        << ValueSetter([](SumalsBannerWidget &b, const QVariant &v) { b.setDiscountBrand(QStringLiteral("Lumex"), v); })
        << 7.5;
}

void SumalsBannerWidgetTest::setterShowsTheValueUnlessFocused()
{
    QFETCH(QString, caption);
    QFETCH(ValueSetter, setter);
    Costing costing(AllSections);
    ShownBanner shown(costing);
    QVERIFY(shown.show());
    QLineEdit *edit = editOf(*shown.banner, caption);
    QVERIFY(edit);

    setter(*shown.banner, QVariant());
    QCOMPARE(edit->text(), QStringLiteral("???"));
    setter(*shown.banner, 12.5);
    QCOMPARE(edit->text(), systemNumber(12.5));

    // Focus is given only after 12.5 is on display, so that the ignored 20.0 can be told from it.
    // The focus may arrive through the event loop, hence the QTRY.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // While the user is in the edit, a value from the host must not overwrite the text being
    // typed.
    setter(*shown.banner, 20.0);
    QCOMPARE(edit->text(), systemNumber(12.5));
}

void SumalsBannerWidgetTest::editsSignalEachKeystroke_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<double>>("signalled");
    // Typed in the locale the edits show their numbers in, whatever the default locale.
    const QString dp = QLocale::system().decimalPoint();
    // Each accepted key sends one signal. "1" and "15" give 1 and 15, the decimal separator gives
    // 15 a second time because "15." is still 15, and the last two digits give 15.2 and 15.25.
    QTest::newRow("wire supply") << "Wiring supplies" << "15" + dp + "25" << QList<double>{1, 15, 15, 15.2, 15.25};
    // The third key would make 150, above the limit of 100. It is refused and sends no signal, so
    // the list ends at 15.
    QTest::newRow("gross margin stops at 100") << "Gross margin" << "150" << QList<double>{1, 15};
    // The limit itself is accepted: the fourth key reaches 1000 and signals, and the fifth would
    // make 10001 and is refused.
    QTest::newRow("work-force unit up to 1000") << "Units" << "10001" << QList<double>{1, 10, 100, 1000};
    QTest::newRow("hourly rate") << "Hourly rate" << "48" << QList<double>{4, 48};
    QTest::newRow("lump sum") << "Lump sum" << "350" << QList<double>{3, 35, 350};
}

void SumalsBannerWidgetTest::editsSignalEachKeystroke()
{
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QList<double>, signalled);
    Costing costing(AllSections);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    QList<double> received;
    recordNumberEdits(banner, this, &received);

    // The keys go straight to the edit, so the banner need not be shown or active.
    QTest::keyClicks(editOf(banner, caption), typed);
    QCOMPARE(received, signalled);

    // Erasing the whole text sends 0.
    received.clear();
    // With all the text selected one Backspace clears the edit in a single change, so exactly one
    // 0 is expected and not one value per character.
    editOf(banner, caption)->selectAll();
    QTest::keyClick(editOf(banner, caption), Qt::Key_Backspace);
    QCOMPARE(received, QList<double>{0.0});

    // A value pushed by a slot is no edit of the user's.
    received.clear();
    // If setters signalled as well, a host that answers a signal by pushing a value would be
    // called back by its own update.
    banner.setWireSupply(3.0);
    banner.setLumpSumTransport(3.0);
    QCOMPARE(received, QList<double>{});
}

void SumalsBannerWidgetTest::shownValueEditedArrivesAsTyped_data()
{
    // Shares the rows so that a setter added to the table is checked for both rules.
    setterShowsTheValueUnlessFocused_data();
}

// The user changes the last digit of a value the host pushed: what was shown is read back in
// the locale that showed it, so the signal carries the number on screen.
void SumalsBannerWidgetTest::shownValueEditedArrivesAsTyped()
{
    QFETCH(QString, caption);
    QFETCH(ValueSetter, setter);
    QFETCH(double, value);
    Costing costing(AllSections);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    QList<double> received;
    recordNumberEdits(banner, this, &received);
    QLineEdit *edit = editOf(banner, caption);
    QVERIFY(edit);

    // Traced for 12.75 with a point as separator: the edit shows "12.75", Backspace leaves "12.7"
    // and signals 12.7, and typing the 5 again signals 12.75. For 25000.5 the text also holds a
    // group separator, which must be read back correctly.
    setter(banner, value);
    const QString shown = systemNumber(value);
    QCOMPARE(edit->text(), shown);
    // Puts the cursor behind the last digit without selecting, so that Backspace removes that
    // digit alone.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, shown.right(1));

    QCOMPARE(edit->text(), shown);
    // The first expected number is parsed from the shortened text in the system locale, the one
    // that formatted it. Parsing in another locale could take a decimal comma for a group
    // separator.
    QCOMPARE(received, (QList<double>{QLocale::system().toDouble(shown.chopped(1)), value}));
}

void SumalsBannerWidgetTest::transportRadiosSignalAndEnableTheLumpSum()
{
    Costing costing(TransportBannerOption);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    QSignalSpy total(&banner, &SumalsBannerWidget::totalTransportRadioToggled);
    QSignalSpy lumpSum(&banner, &SumalsBannerWidget::lumpSumTransportRadioToggled);
    // The caption here is the text of a radio button, which editOf accepts like a label.
    QLineEdit *lumpSumEdit = editOf(banner, QStringLiteral("Lump sum"));

    // Only the radio being switched on signals: total stays at 0 here, and lumpSum stays at 1 when
    // the next step switches back. The lump sum can be edited only while its own radio is checked.
    banner.toggleLumpSumTransport(true);
    QCOMPARE(lumpSum.size(), 1);
    QCOMPARE(total.size(), 0);
    QVERIFY(lumpSumEdit->isEnabled());

    banner.toggleTotalTransport(true);
    QCOMPARE(total.size(), 1);
    QCOMPARE(lumpSum.size(), 1);
    QVERIFY(!lumpSumEdit->isEnabled());

    // The user's click goes the same way.
    auto *radio = banner.findChildren<QRadioButton *>().value(1);
    // Clicks near the left edge at half height, where the indicator is. A click in the middle
    // could miss, since a radio button reacts only on its indicator and text.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
    QCOMPARE(lumpSum.size(), 2);
    QVERIFY(lumpSumEdit->isEnabled());
}

void SumalsBannerWidgetTest::setTransportCountUnlessFocused()
{
    Costing costing(TransportBannerOption);
    ShownBanner shown(costing);
    QVERIFY(shown.show());
    QSignalSpy count(shown.banner, &SumalsBannerWidget::transportCountEditChanged);
    QLineEdit *edit = editOf(*shown.banner, QStringLiteral("Deliveries"));

    // The host's value is shown but not signalled, as with the number edits.
    shown.banner->setTransportCount(12);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(count.size(), 0);

    // Focus selects the whole text, and waiting for the selection covers both. Backspace then
    // clears "12" at once and signals 0, and the 7 signals 7: two signals in all.
    edit->setFocus();
    QTRY_COMPARE(edit->selectedText(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("7"));
    // Pushed while the edit has the focus, so the 7 typed by the user stays.
    shown.banner->setTransportCount(3);

    QCOMPARE(edit->text(), QStringLiteral("7"));
    QCOMPARE(count.size(), 2);
    QCOMPARE(count.at(0).at(0).toInt(), 0);
    QCOMPARE(count.at(1).at(0).toInt(), 7);
}

void SumalsBannerWidgetTest::showDiscountFollowsEachBrandsType()
{
    Costing costing(DiscountBannerOption);
    // Works on a local object: the changed type takes effect only through
    // applyCurrentDiscountSettings. Brandon keeps its default type, so the two rows can be told
    // apart.
    DiscountSettings discounts = costing.studyPlugin->currentDiscountSettings();
    discounts.setBrandDiscountType(QStringLiteral("Lumex"), DiscountSettings::FamilyDiscount);
    costing.studyPlugin->applyCurrentDiscountSettings(discounts);
    QWidget window;
    auto *banner = new SumalsBannerWidget(&costing.view, costing.plugin, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit *brandon = editOf(*banner, QStringLiteral("Catalogue Brandon"));
    QLineEdit *lumex = editOf(*banner, QStringLiteral("Catalogue Lumex"));
    // In a brand row the caption is the first label and the "Per family" text the second.
    const QList<QLabel *> perFamily = {brandon->parentWidget()->findChildren<QLabel *>().value(1),
                                       lumex->parentWidget()->findChildren<QLabel *>().value(1)};
    QCOMPARE(perFamily.at(0)->text(), QStringLiteral("Per family"));
    // Until showDiscount() is called each row shows both its edit and its "Per family" text. These
    // checks use isVisible(), which needs the window on screen.
    QVERIFY(brandon->isVisible() && lumex->isVisible() && perFamily.at(0)->isVisible() && perFamily.at(1)->isVisible());

    QSignalSpy changed(banner, &SumalsBannerWidget::discountBrandChanged);
    QTest::keyClicks(brandon, QStringLiteral("8"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Brandon"));
    QCOMPARE(changed.at(0).at(1).toDouble(), 8.0);

    // Picks one of the two for each brand: the edit with its percent sign for Brandon, the "Per
    // family" text for Lumex.
    banner->showDiscount();

    QVERIFY(brandon->isVisible());
    QVERIFY(!perFamily.at(0)->isVisible());
    QVERIFY(!lumex->isVisible());
    QVERIFY(perFamily.at(1)->isVisible());
    QStringList percentShown;
    // The percent labels come in the order of the brand rows, hence Brandon's "shown" before
    // Lumex's "hidden".
    for (QLabel *label : banner->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("%"))
            percentShown << (label->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    QCOMPARE(percentShown, (QStringList{QStringLiteral("shown"), QStringLiteral("hidden")}));
}

void SumalsBannerWidgetTest::showDiscountWithoutStudyChangesNothing()
{
    Costing costing(DiscountBannerOption);
    // The brand rows come from the user plugin and are still built; only the study, which holds
    // the discount types, is gone.
    costing.user->setStudy(nullptr);
    QWidget window;
    auto *banner = new SumalsBannerWidget(&costing.view, costing.plugin, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    banner->showDiscount();

    for (const QString &brand : {QStringLiteral("Catalogue Brandon"), QStringLiteral("Catalogue Lumex")}) {
        QLineEdit *edit = editOf(*banner, brand);
        QVERIFY(edit->isVisible());
        // The edit and the "Per family" text both stay visible, the state in which the rows are
        // built.
        QVERIFY(edit->parentWidget()->findChildren<QLabel *>().value(1)->isVisible());
    }
}

void SumalsBannerWidgetTest::tariffTexts()
{
    Costing costing(TariffBannerOption);
    QWidget window;
    auto *banner = new SumalsBannerWidget(&costing.view, costing.plugin, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *resetTariff = buttonWith(*banner, QStringLiteral("Update prices"));
    // The date label has no fixed text to search for, so it is reached as the first label beside
    // the button.
    QLabel *date = resetTariff->parentWidget()->findChild<QLabel *>();
    // No date given yet: nothing to show.
    QCOMPARE(date->text(), QString());
    QVERIFY(!resetTariff->isVisible());

    banner->setTariffDate(QDate(2026, 3, 15));
    // The month name follows the default locale, as the banner's does: "Prices of March 2026" in
    // English, with "mars" for the month in French.
    const QString march = QCalendar().monthName(QLocale(), 3, 2026, QLocale::LongFormat);
    QCOMPARE(date->text(), QStringLiteral("Prices of %1 2026").arg(march));
    QCOMPARE(date->foregroundRole(), QPalette::WindowText);

    // Takes the key of a text, not the text. The message replaces the date, changes the colour
    // role and brings up the button for updating the prices.
    banner->setTariffErrorMessage(QStringLiteral("IDS_TARIF_PERIME"));
    QCOMPARE(date->text(), QStringLiteral("Price list out of date"));
    QCOMPARE(date->foregroundRole(), QPalette::BrightText);
    QVERIFY(resetTariff->isVisible());

    // Sets the text from the date given earlier, with the normal colour role. An error message
    // therefore does not outlast a retranslation and has to be set again by the host.
    banner->retranslate();
    QCOMPARE(date->text(), QStringLiteral("Prices of %1 2026").arg(march));
    QCOMPARE(date->foregroundRole(), QPalette::WindowText);

    banner->setVisibleButtonResetTariff(false);
    QVERIFY(!resetTariff->isVisible());
}

void SumalsBannerWidgetTest::tariffAmount_data()
{
    QTest::addColumn<double>("tariff");
    QTest::addColumn<QString>("shown");
    // A tariff of zero counts as missing and looks the same as before any tariff was given.
    QTest::newRow("zero") << 0.0 << "??? €";
    QTest::newRow("an amount in the default locale") << 1234.5 << QLocale().toString(1234.5, 'f', 2) + QStringLiteral(" €");
    // The smallest amount with two decimals must still be shown as a number, which sets it apart
    // from zero.
    QTest::newRow("a cent") << 0.01 << QLocale().toString(0.01, 'f', 2) + QStringLiteral(" €");
}

void SumalsBannerWidgetTest::tariffAmount()
{
    QFETCH(double, tariff);
    QFETCH(QString, shown);
    Costing costing(TotalBannerOption);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    // Before the host gives a tariff, the amount is missing.
    QCOMPARE(tariffLabel(banner)->text(), QStringLiteral("??? €"));
    QVERIFY(tariffLabel(banner)->font().bold());

    banner.setTariff(tariff);

    QCOMPARE(tariffLabel(banner)->text(), shown);
}

void SumalsBannerWidgetTest::resetButtons()
{
    Costing costing(CollapsibleBannerOption | TariffBannerOption | TotalBannerOption);
    QWidget window;
    auto *banner = new SumalsBannerWidget(&costing.view, costing.plugin, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy quantity(banner, &SumalsBannerWidget::buttonResetQuantityCliked);
    QSignalSpy tariff(banner, &SumalsBannerWidget::buttonResetTariffCliked);
    QToolButton *resetQuantity = buttonWith(*banner, QStringLiteral("Reset"));
    QToolButton *resetTariff = buttonWith(*banner, QStringLiteral("Update prices"));
    // The quantity button stays hidden until the host asks for it, even with the window on screen.
    QVERIFY(!resetQuantity->isVisible());
    QVERIFY(!resetQuantity->icon().isNull());
    QVERIFY(!resetTariff->icon().isNull());

    // Both buttons are made visible first, so that the clicks below reach widgets that are on
    // screen.
    banner->setVisibleButtonResetQuantity(true);
    banner->setVisibleButtonResetTariff(true);
    QVERIFY(resetQuantity->isVisible());
    QTest::mouseClick(resetQuantity, Qt::LeftButton);
    QTest::mouseClick(resetTariff, Qt::LeftButton);

    QCOMPARE(quantity.size(), 1);
    QCOMPARE(tariff.size(), 1);
    banner->setVisibleButtonResetQuantity(false);
    QVERIFY(!resetQuantity->isVisible());
}

void SumalsBannerWidgetTest::collapsingPlacesTheResetButtons()
{
    Costing costing(CollapsibleBannerOption | TariffBannerOption | TotalBannerOption);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    // Describes a button as "row,column style width", for example "1,0 text wide" when it sits
    // below its label. The button's parent must be laid out by a QGridLayout, as the cast is not
    // checked; a maximum width of 20 counts as narrow.
    const auto place = [](QToolButton *button) {
        auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        return QStringLiteral("%1,%2 %3 %4").arg(row).arg(column)
            .arg(button->toolButtonStyle() == Qt::ToolButtonIconOnly ? QStringLiteral("icon") : QStringLiteral("text"))
            .arg(button->maximumWidth() == 20 ? QStringLiteral("narrow") : QStringLiteral("wide"));
    };
    QToolButton *resetQuantity = buttonWith(banner, QStringLiteral("Reset"));
    QToolButton *resetTariff = buttonWith(banner, QStringLiteral("Update prices"));
    QCOMPARE(place(resetQuantity), QStringLiteral("1,0 text wide"));
    QCOMPARE(place(resetTariff), QStringLiteral("1,0 text wide"));

    // Folding moves both buttons from the second row to the second column of the first row and
    // reduces them to a narrow icon.
    banner.setCollapsed(true);
    QCOMPARE(place(resetQuantity), QStringLiteral("0,1 icon narrow"));
    QCOMPARE(place(resetTariff), QStringLiteral("0,1 icon narrow"));

    banner.setCollapsed(false);
    QCOMPARE(place(resetQuantity), QStringLiteral("1,0 text wide"));

    // A banner that cannot fold starts with the compact buttons.
    costing.view.setBannerOptions(TotalBannerOption);
    // The options are read while a banner is being built, so the new ones apply to this banner.
    SumalsBannerWidget fixed(&costing.view, costing.plugin);
    QCOMPARE(place(buttonWith(fixed, QStringLiteral("Reset"))), QStringLiteral("0,1 icon narrow"));
}

void SumalsBannerWidgetTest::foldedRowMakesRoomForItsButton()
{
    Costing costing(CollapsibleBannerOption | TotalBannerOption);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    // The section is hidden by default, and a hidden row would get no geometry to check.
    banner.setVisibleButtonResetQuantity(true);
    banner.resize(600, 100);
    banner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banner));
    QLabel *label = labelWith(banner, QStringLiteral("Quantities edited"));
    QToolButton *button = buttonWith(banner, QStringLiteral("Reset"));

    // Folded only once the banner is on screen, so that the move has to be laid out again in a
    // visible window. That happens through the event loop, so the position is awaited below.
    banner.setCollapsed(true);

    // The button moves beside the label, and the row grows instead of cutting the label.
    QTRY_VERIFY(button->geometry().left() > label->geometry().right());
    // A width equal to the size hint means the full text fits. The button must not take its place
    // from the label.
    QCOMPARE(label->width(), label->sizeHint().width());
}

void SumalsBannerWidgetTest::rowCaptionsShareOneHeight()
{
    Costing costing(AllSections);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    // A set keeps one entry per distinct height, so a size of 1 means that all captions agree.
    QSet<int> heights;
    for (const QString &caption : {QStringLiteral("Catalogue Brandon"), QStringLiteral("Wiring supplies"), QStringLiteral("Units"),
                                   QStringLiteral("Hourly rate"), QStringLiteral("Deliveries")})
        heights << labelWith(banner, caption)->maximumHeight();
    for (QRadioButton *radio : banner.findChildren<QRadioButton *>())
        heights << radio->maximumHeight();

    QCOMPARE(heights.size(), 1);
    // Widgets without a height limit would all report QWIDGETSIZE_MAX and agree as well; this
    // proves that a limit was really set.
    QVERIFY(*heights.begin() < QWIDGETSIZE_MAX);
}

void SumalsBannerWidgetTest::retranslateSetsTheTextsAgain()
{
    Costing costing(CollapsibleBannerOption | AllSections);
    SumalsBannerWidget banner(&costing.view, costing.plugin);
    banner.setTariff(1.0);
    // Qt asks the translator installed last first. Keys missing here, such as IDS_TRANSPORT, still
    // get their English text from m_texts. At the end of the test the local object removes itself.
    SumalsTest::KeyTranslator french("SumalsBannerWidget", {
        {QStringLiteral("IDS_REMISES"), QStringLiteral("Remises")},
        {QStringLiteral("IDS_CATALOGUE_MARQUE"), QStringLiteral("Catalogue de %1")},
        {QStringLiteral("IDS_FOURNITURE_CABLAGES"), QStringLiteral("Fournitures")},
        {QStringLiteral("IDS_FORFAIT_GLOBAL"), QStringLiteral("Forfait")},
        {QStringLiteral("IDS_TOTAL_NET"), QStringLiteral("Total net :")},
        {QStringLiteral("IDS_TARIF_ET_SYMBOLE_MONETAIRE"), QStringLiteral("%1 %2 HT")},
        {QStringLiteral("IDS_REINITIALISER"), QStringLiteral("Réinitialiser")},
    });
    QCoreApplication::installTranslator(&french);

    banner.retranslate();

    QVERIFY(labelWith(banner, QStringLiteral("Remises")));
    QVERIFY(labelWith(banner, QStringLiteral("Catalogue de Lumex")));
    QVERIFY(labelWith(banner, QStringLiteral("Fournitures")));
    QVERIFY(editOf(banner, QStringLiteral("Forfait")));
    QVERIFY(labelWith(banner, QStringLiteral("Total net :")));
    // The amount set before the change is kept and put into the new pattern, "%1 %2 HT", which
    // gives "1.00 € HT" with a point as separator.
    QVERIFY(labelWith(banner, QLocale().toString(1.0, 'f', 2) + QStringLiteral(" € HT")));
    // Found by its tool tip, which still reads "Reset" after the retranslation; the button's text
    // is what changes.
    QToolButton *reset = buttonWith(banner, QStringLiteral("Reset"));
    QCOMPARE(reset->text(), QStringLiteral("Réinitialiser"));
}

void SumalsBannerWidgetTest::lineEditSelectsItsTextOnFocus()
{
    QWidget window;
    auto *edit = new BannerLineEdit(&window);
    edit->setValue(12.5);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A mouse click normally sets the cursor and drops a selection, so this checks that the
    // selection made on focus survives the click. It may be made after the click has been handled,
    // hence the QTRY.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, 3));

    QTRY_COMPARE(edit->selectedText(), systemNumber(12.5));
    QVERIFY(edit->font().bold());
    QCOMPARE(edit->maximumWidth(), 55);
    QCOMPARE(edit->alignment(), Qt::AlignRight);
}

// Creates the application object and runs the private slots. The .moc include is needed because
// the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(SumalsBannerWidgetTest)
#include "SumalsBannerWidgetTest.moc"
