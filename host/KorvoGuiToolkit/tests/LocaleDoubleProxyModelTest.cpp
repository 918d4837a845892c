/*
 * Checks the number proxy in both directions: how doubles are shown and edited as text, and what
 * reaches the source when an editor or a caller writes back. Most tests share a one-row Fixture,
 * whose columns hold a double, a text and an int, and pick their expected text with shownIn() for
 * the system language. Further tests cover sorting through a sorter and the match between
 * multiData() and data().
 */
#include "LocaleDoubleProxyModel.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <array>

namespace {

// One row: a double in column 0, a text in column 1, an int in column 2.
struct Fixture
{
    // The order of these members matters: the tester needs a finished proxy, and destruction in
    // reverse order lets the source outlive both.
    QStandardItemModel source{1, 3};
    LocaleDoubleProxyModel proxy;
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};

    explicit Fixture(double value, const QVariant &decimals = QVariant())
    {
        // A standard item keeps one value for the edit and display roles, so this sets both.
        source.setData(source.index(0, 0), value, Qt::EditRole);
        source.setData(source.index(0, 1), QStringLiteral("Cable 3.5"), Qt::EditRole);
        source.setData(source.index(0, 2), 1234, Qt::EditRole);
        // An invalid variant leaves the header role unset, which is the case where the default of
        // two decimals applies.
        if (decimals.isValid())
            source.setHeaderData(0, Qt::Horizontal, decimals, LocaleDoubleProxyModel::DecimalsRole);
        proxy.setSourceModel(&source);
    }
    QModelIndex cell(int column) const { return proxy.index(0, column); }
    QVariant sourceValue() const { return source.data(source.index(0, 0), Qt::EditRole); }
};

bool frenchSystem()
{
    return QLocale::system().language() == QLocale::French;
}

// ctest runs this program in English and in French (LC_ALL), each also under the other
// language as the application's default locale: the texts follow the system locale only.
QString shownIn(const QString &english, const QString &french)
{
    return frenchSystem() ? french : english;
}

} // namespace

class LocaleDoubleProxyModelTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsDoubles_data();
    void formatsDoubles();
    void leavesOtherValuesAndRolesAlone();
    void editorRoundTrip();
    void refusesTextThatIsNoNumber();
    void passesOtherEditsThrough();
    void forwardsSortToSource();
    void multiDataMatchesData();
};

void LocaleDoubleProxyModelTest::formatsDoubles_data()
{
    QTest::addColumn<double>("value");
    // A variant, so that a row can give no value, a number or a text.
    QTest::addColumn<QVariant>("decimals");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("edit");

    // French groups digits with U+202F, a narrow no-break space. It appears in the display text
    // only, as the edit text drops grouping.
    QTest::newRow("two decimals without header")
        << 1234.5 << QVariant() << shownIn("1,234.50", "1\u202f234,50") << shownIn("1234.50", "1234,50");
    QTest::newRow("one decimal from header") << 12.24 << QVariant(1) << shownIn("12.2", "12,2") << shownIn("12.2", "12,2");
    // Rounded, not cut: 12.6 without decimals becomes "13", the same in both languages.
    QTest::newRow("no decimals from header") << 12.6 << QVariant(0) << "13" << "13";
    QTest::newRow("negative header counts as absent")
        << 3.0 << QVariant(-1) << shownIn("3.00", "3,00") << shownIn("3.00", "3,00");
    QTest::newRow("non-numeric header counts as absent")
        << 3.0 << QVariant("many") << shownIn("3.00", "3,00") << shownIn("3.00", "3,00");
}

void LocaleDoubleProxyModelTest::formatsDoubles()
{
    QFETCH(double, value);
    QFETCH(QVariant, decimals);
    QFETCH(QString, display);
    QFETCH(QString, edit);
    Fixture f(value, decimals);

    QCOMPARE(f.cell(0).data(Qt::DisplayRole).toString(), display);
    QCOMPARE(f.cell(0).data(Qt::EditRole).toString(), edit);
}

void LocaleDoubleProxyModelTest::leavesOtherValuesAndRolesAlone()
{
    Fixture f(2.5);
    // A double in a role that is neither display nor edit, so it has to stay a number.
    f.source.setData(f.source.index(0, 0), 7.25, Qt::ToolTipRole);
    f.source.setHeaderData(0, Qt::Horizontal, QStringLiteral("Price"));

    QCOMPARE(f.cell(1).data(), QVariant(QStringLiteral("Cable 3.5")));
    // The int stays 1234 without a group separator, because only doubles and floats are formatted.
    QCOMPARE(f.cell(2).data(), QVariant(1234));
    QCOMPARE(f.cell(0).data(Qt::ToolTipRole), QVariant(7.25));
    QCOMPARE(f.proxy.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Price")));
}

// A delegate's line edit gets the locale text and hands back the typed locale
// text; the source must receive the number, not a text that reads as 0.
void LocaleDoubleProxyModelTest::editorRoundTrip()
{
    Fixture f(12.5);
    QStyledItemDelegate delegate;
    QLineEdit editor;

    // The delegate reads the edit role and puts it into the line edit's text.
    delegate.setEditorData(&editor, f.cell(0));
    QCOMPARE(editor.text(), shownIn("12.50", "12,50"));

    editor.setText(shownIn("1234.75", "1234,75"));
    // The delegate passes the editor's text on as a string, the kind of value that setData()
    // parses.
    delegate.setModelData(&editor, &f.proxy, f.cell(0));
    // The type is checked as well as the value, since a stored text would no longer be formatted
    // on the next read.
    QCOMPARE(f.sourceValue().typeId(), QMetaType::Double);
    QCOMPARE(f.sourceValue().toDouble(), 1234.75);
    QCOMPARE(f.cell(0).data().toString(), shownIn("1,234.75", "1\u202f234,75"));
}

void LocaleDoubleProxyModelTest::refusesTextThatIsNoNumber()
{
    Fixture f(12.5);

    QVERIFY(!f.proxy.setData(f.cell(0), QStringLiteral("douze")));
    // Starts like a number, but a second decimal separator makes the whole text invalid.
    QVERIFY(!f.proxy.setData(f.cell(0), shownIn("12.5.1", "12,5,1")));
    QCOMPARE(f.sourceValue(), QVariant(12.5));
}

void LocaleDoubleProxyModelTest::passesOtherEditsThrough()
{
    Fixture f(12.5);

    // The cell holds a text, so "2,5" inside the new text is left alone and no number is looked
    // for.
    QVERIFY(f.proxy.setData(f.cell(1), QStringLiteral("Gaine 2,5")));
    QCOMPARE(f.source.data(f.source.index(0, 1)), QVariant(QStringLiteral("Gaine 2,5")));
    // A value that is already a double skips the parsing.
    QVERIFY(f.proxy.setData(f.cell(0), 8.0));
    QCOMPARE(f.sourceValue(), QVariant(8.0));
    // A text for the tooltip role is stored as it is, although the cell's own value is a double.
    QVERIFY(f.proxy.setData(f.cell(0), QStringLiteral("note"), Qt::ToolTipRole));
    QCOMPARE(f.source.data(f.source.index(0, 0), Qt::ToolTipRole), QVariant(QStringLiteral("note")));
}

void LocaleDoubleProxyModelTest::forwardsSortToSource()
{
    QStandardItemModel items;
    // The values tell the two kinds of order apart: descending by number gives 10, 2, 1, while
    // descending by text would put "2.00" before "10.00".
    for (const double value : {2.0, 10.0, 1.0}) {
        auto *item = new QStandardItem;
        item->setData(value, Qt::EditRole);
        // The model takes ownership of the item.
        items.appendRow(item);
    }
    QSortFilterProxyModel sorter;
    sorter.setSourceModel(&items);
    LocaleDoubleProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&sorter);

    proxy.sort(0, Qt::DescendingOrder);

    QStringList shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown << proxy.index(row, 0).data().toString();
    QCOMPARE(shown, QStringList({shownIn("10.00", "10,00"), shownIn("2.00", "2,00"), shownIn("1.00", "1,00")}));
}

// Views and the proxies above read several roles in one multiData call: they must see
// what data() gives, role by role.
void LocaleDoubleProxyModelTest::multiDataMatchesData()
{
    Fixture f(1234.5, 1);
    f.source.setData(f.source.index(0, 0), 7.25, Qt::ToolTipRole);

    for (int column = 0; column < 3; ++column) {
        const QModelIndex cell = f.cell(column);
        // The span mixes two formatted roles, a tooltip that must stay a double in column 0, and a
        // decoration that is not set.
        std::array<QModelRoleData, 4> roles{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::EditRole),
                                            QModelRoleData(Qt::ToolTipRole), QModelRoleData(Qt::DecorationRole)};
        f.proxy.multiData(cell, roles);
        // Both ways of reading must agree for each role in the double, text and int columns.
        for (const QModelRoleData &roleData : roles)
            QCOMPARE(roleData.data(), cell.data(roleData.role()));
    }
    // A span of a single role must work as well; the header's one decimal applies to it too.
    std::array<QModelRoleData, 1> display{QModelRoleData(Qt::DisplayRole)};
    f.proxy.multiData(f.cell(0), display);
    QCOMPARE(display[0].data(), QVariant(shownIn("1,234.5", "1\u202f234,5")));
}

// The line edit needs a full widget application.
QTEST_MAIN(LocaleDoubleProxyModelTest)
#include "LocaleDoubleProxyModelTest.moc"
