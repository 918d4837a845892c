// The export's own number writer against QLocale, which it must match character for character.

#include "LocaleNumberFormatter.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using Exporter::LocaleNumberFormatter;

namespace {

// Builds the expected text: QLocale's fixed notation with all space characters taken out. French
// groups digits with a narrow no-break space, so 1234.5 at two decimals is expected as "1234,50",
// while English keeps its comma and gives "1,234.50".
QString throughLocale(const QLocale& locale, double value, int decimals)
{
    QString text = locale.toString(value, 'f', decimals);
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Values of every kind an export meets: prices and quantities, exact halves (the rounding
// ties), tiny and huge magnitudes, negative zero, and random bit patterns.
QList<double> sampleValues()
{
    QList<double> values{0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, -0.125, 0.045, 1.005, 2.675, 999.9995,
                         1e-300, 5e-324, 1e15, 1.8446744073709552e19, 1e20, 9007199254740993.0,
                         std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same values on each run, so a mismatch can be reproduced.
    QRandomGenerator random(20261230);
    for (int i = 0; i < 2000; ++i) {
        const double cents = double(random.bounded(-100000000, 100000000)) / 100.0;
        // Eighths are exact in binary, so they give true ties: 0.125 at two decimals, or 0.5 at
        // none, lies exactly halfway.
        const double eighths = double(random.bounded(-8000, 8000)) / 8.0;
        // Copying 64 random bits into a double reaches subnormals, NaNs and extreme exponents that
        // arithmetic on ordinary numbers would hardly produce.
        quint64 bits = random.generate64();
        double anything = 0;
        std::memcpy(&anything, &bits, sizeof anything);
        const double scaled = std::ldexp(random.generateDouble(), random.bounded(-40, 70));
        values << cents << eighths << anything << scaled << -scaled;
    }
    return values;
}

} // namespace

class TestLocaleNumberFormatter : public QObject
{
    Q_OBJECT

private slots:
    void writesWhatTheLocaleWrites_data();
    void writesWhatTheLocaleWrites();
    void integers();
};

void TestLocaleNumberFormatter::writesWhatTheLocaleWrites_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("fast");

    // The C locale omits group separators by default. Clearing its options turns them on, so
    // 1234567 becomes "1,234,567".
    QLocale groupedC = QLocale::c();
    groupedC.setNumberOptions({});
    QTest::newRow("C, groups omitted") << QLocale::c() << true;
    QTest::newRow("C with groups") << groupedC << true;
    QTest::newRow("French: narrow no-break space groups") << QLocale(QLocale::French, QLocale::France) << true;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true;
    QTest::newRow("Swiss German: apostrophe groups") << QLocale(QLocale::German, QLocale::Switzerland) << true;
    // Written through QLocale: groups from five digits, Indian grouping, other digits.
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << false;
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India) << false;
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << false;
}

void TestLocaleNumberFormatter::writesWhatTheLocaleWrites()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, fast);
    const LocaleNumberFormatter formatter(locale);
    // Pins which path the row exercises. A fast locale that fell back to QLocale would still pass
    // the comparisons below, since QLocale would then be compared with itself.
    QCOMPARE(formatter.isFast(), fast);
    static const QList<double> values = sampleValues();
    for (int decimals : {0, 2, 3, 17, 18}) {
        for (double value : values) {
            // The leading x shows that appendFixed adds to the text it is given and does not
            // replace it.
            QString own = QStringLiteral("x");
            formatter.appendFixed(own, value, decimals);
            const QString expected = u'x' + throughLocale(locale, value, decimals);
            // The message is built only on a mismatch, because each row makes 50,100 comparisons:
            // 10,020 values at five precisions.
            if (own != expected)
                QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals: %3, QLocale: %4")
                                     .arg(QString::number(value, 'g', 17), QString::number(decimals), own, expected)));
        }
    }
}

void TestLocaleNumberFormatter::integers()
{
    // The smallest qlonglong has no positive counterpart in its type, so a writer that simply
    // negates it would overflow.
    for (qlonglong value : {0LL, 7LL, -42LL, 1234567LL, std::numeric_limits<qlonglong>::min(),
                            std::numeric_limits<qlonglong>::max()}) {
        QString text;
        LocaleNumberFormatter::appendInteger(text, value);
        QCOMPARE(text, QVariant(value).toString());
    }
}

QTEST_GUILESS_MAIN(TestLocaleNumberFormatter)
#include "tst_LocaleNumberFormatter.moc"
