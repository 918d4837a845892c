// The title widget: what each form shows, left to right, the total's zero rule in the system
// locale and the outline it draws. Run in English and in French (LC_ALL),
// each also under the other as the default locale.

#include "KorvoUser.h"
#include "TitleWidget.h"
#include "UserReferenceManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTest>

namespace {

QPixmap squarePixmap()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkBlue);
    return pixmap;
}

// The layout's items left to right: a label's text ("<b>" before a bold one), "[pixmap]" for
// a label with a pixmap, "~" for a stretch.
QString layoutItems(const TitleWidget &widget)
{
    QStringList items;
    QLayout *layout = widget.layout();
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (auto *label = qobject_cast<QLabel *>(item->widget())) {
            if (!label->pixmap().isNull())
                items << QStringLiteral("[pixmap]");
            else
                items << (label->font().bold() ? QStringLiteral("<b>") : QString()) + label->text();
        } else if (item->spacerItem()) {
            items << QStringLiteral("~");
        }
    }
    return items.join(QLatin1Char('|'));
}

// The label of the full form that shows the total (the fifth item: after the total name).
QString shownTotal(const TitleWidget &widget)
{
    return qobject_cast<QLabel *>(widget.layout()->itemAt(4)->widget())->text();
}

bool isFrench()
{
    return QLocale::system().language() == QLocale::French;
}

} // namespace

class TitleWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void fullFormShowsTitleTotalAndCurrency_data();
    void fullFormShowsTitleTotalAndCurrency();
    void shortFormShowsTitleLeftAndPixmapRight();
    void setTotalShowsADashForZero_data();
    void setTotalShowsADashForZero();
    void slotsChangeTheTexts();
    void drawsAnOutlineInTheButtonColour();
};

void TitleWidgetTest::fullFormShowsTitleTotalAndCurrency_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<QString>("currency"); // null: the price list gives none
    QTest::addColumn<QString>("items");
    QTest::newRow("price list in euros") << true << "€" << "[pixmap]|<b>Material|~|Total|<b>|<b>€";
    QTest::newRow("price list without currency") << true << QString() << "[pixmap]|<b>Material|~|Total|<b>|<b>";
    QTest::newRow("no user") << false << QString() << "[pixmap]|<b>Material|~|Total|<b>|<b>";
}

void TitleWidgetTest::fullFormShowsTitleTotalAndCurrency()
{
    QFETCH(bool, withUser);
    QFETCH(QString, currency);
    QFETCH(QString, items);
    KorvoUser user;
    if (!currency.isNull())
        user.referenceManager()->setPriceListCurrency(currency);

    TitleWidget title(withUser ? &user : nullptr, QStringLiteral("Material"), QStringLiteral("Total"), squarePixmap());

    QCOMPARE(layoutItems(title), items);
    QCOMPARE(title.minimumHeight(), 33);
}

void TitleWidgetTest::shortFormShowsTitleLeftAndPixmapRight()
{
    KorvoUser user;
    user.referenceManager()->setPriceListCurrency(QStringLiteral("€"));
    TitleWidget title(&user, QStringLiteral("Transport"), squarePixmap());

    // The short form has no total: both slots leave it as it is.
    title.setTotalName(QStringLiteral("Total"));
    title.setTotal(QStringLiteral("12"));

    QCOMPARE(layoutItems(title), QStringLiteral("<b>Transport|~|[pixmap]"));
}

void TitleWidgetTest::setTotalShowsADashForZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QLocale system = QLocale::system();
    QTest::newRow("0") << "0" << "-";
    QTest::newRow("zero with decimals in the system locale") << system.toString(0.0, 'f', 2) << "-";
    QTest::newRow("not a number") << "n/a" << "-";
    QTest::newRow("empty") << "" << "-";
    QTest::newRow("amount in the system locale, unchanged") << system.toString(12.5, 'f', 2) << system.toString(12.5, 'f', 2);
    QTest::newRow("thousands in the system locale, unchanged") << system.toString(1234.5, 'f', 2) << system.toString(1234.5, 'f', 2);
    QTest::newRow("negative amount") << system.toString(-3.25, 'f', 2) << system.toString(-3.25, 'f', 2);
    QTest::newRow("a hundredth is not zero") << system.toString(0.01, 'f', 2) << system.toString(0.01, 'f', 2);
    if (isFrench()) {
        QTest::newRow("French zero 0,00") << "0,00" << "-";
        QTest::newRow("French 12,50") << "12,50" << "12,50";
    } else {
        // A decimal comma is no number in English: it reads as 0.
        QTest::newRow("12,50 is no English number") << "12,50" << "-";
        QTest::newRow("English 12.50") << "12.50" << "12.50";
    }
}

void TitleWidgetTest::setTotalShowsADashForZero()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TitleWidget title(nullptr, QStringLiteral("Material"), QStringLiteral("Total"), QPixmap());

    title.setTotal(text);

    QCOMPARE(shownTotal(title), shown);
}

void TitleWidgetTest::slotsChangeTheTexts()
{
    TitleWidget title(nullptr, QStringLiteral("Material"), QStringLiteral("Total"), squarePixmap());

    title.setTitle(QStringLiteral("Work force"));
    title.setTotalName(QStringLiteral("Net total"));

    QCOMPARE(layoutItems(title), QStringLiteral("[pixmap]|<b>Work force|~|Net total|<b>|<b>"));
}

void TitleWidgetTest::drawsAnOutlineInTheButtonColour()
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, QColor(200, 30, 30));
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    window.setPalette(palette);
    auto *layout = new QHBoxLayout(&window);
    auto *title = new TitleWidget(nullptr, QStringLiteral("Material"), QPixmap(), &window);
    layout->addWidget(title);
    window.resize(300, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The outline's last column and row are the widget's own last ones.
    const QImage image = title->grab().toImage();
    const QRect outline(QPoint(0, 0), title->size());

    QCOMPARE(image.pixelColor(outline.topLeft()), QColor(200, 30, 30));
    QCOMPARE(image.pixelColor(outline.bottomRight()), QColor(200, 30, 30));
    QCOMPARE(image.pixelColor(outline.center().x(), 1), QColor(250, 250, 250));
}

QTEST_MAIN(TitleWidgetTest)
#include "TitleWidgetTest.moc"
