// The fixtures build what they promise: every role on every column, the header roles, the
// usual group layout, and a text form that reads back what it wrote.

#include "DataProxyModel.h"
#include "KeyTranslator.h"
#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "ReportModelBuilder.h"
#include "SampleStudy.h"
#include "SumalsUserPlugin.h"
#include "ViewSettingsSumal.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

using namespace SumalsTest;

// Checks the builders by reading their models back, mostly with rowOrder(), and comparing the
// result with rows written as short text. Each test makes its own model, so none depends on
// another having run; the translator that one of them installs is removed at its end. Two tests
// take their cases from the _data method named after them. Three tests attach a
// QAbstractItemModelTester, which reports breaches of the item model rules as test failures, and
// the last one goes through a whole SampleStudy.
class ReportModelBuilderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFormRoundTrips_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::newRow("two groups") << "A3 A0 A1:7 A1:1* A2 A3 B3 B0 B1:5 B2 B3";
        // The round trip holds for values that print as they were written: 2.5 does, while 2.50
        // would come back as 2.5.
        QTest::newRow("text and double values") << "A0 A1:x A1:2.5 A2";
        QTest::newRow("no group") << "1:3 1:1";
        QTest::newRow("empty") << "";
    }

    void textFormRoundTrips()
    {
        QFETCH(QString, rows);
        auto model = makeReportModel(rows);
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowOrder(model.get()), rows);
    }

    void rolesOnEveryColumn()
    {
        // The third value needs the column added below; with the two default columns makeItems()
        // would drop 2.5.
        ReportGroup a{QStringLiteral("A"), {item({QStringLiteral("a"), 1, 2.5}, true)}};
        a.groupingKind = SumalsRoles::ProductSegmentationGrouping;
        QList<ReportColumn> columns = defaultColumns();
        columns.append({QStringLiteral("price"), QStringLiteral("Price"), 3, false, 99.0});
        auto model = makeReportModel(QList<ReportGroup>{a}, columns);

        QCOMPARE(rowOrder(model.get()), QStringLiteral("A3 A0 A1:1* A2 A3"));
        for (int c = 0; c < 3; ++c) {
            // Row 2 is the item: the default layout puts the spacer at 0 and the header at 1, and
            // with one item the total follows at 3.
            const QModelIndex itemCell = model->index(2, c);
            QCOMPARE(itemCell.data(SumalsRoles::RowTypeRole).toInt(), int(GroupRow::Item));
            QCOMPARE(itemCell.data(SumalsRoles::GroupNameRole).toString(), QStringLiteral("A"));
            QCOMPARE(itemCell.data(SumalsRoles::GroupingKindRole).toInt(), 30);
            QCOMPARE(itemCell.data(SumalsRoles::PriorityRole).toBool(), true);
            QCOMPARE(model->index(3, c).data(SumalsRoles::RowTypeRole).toInt(), int(GroupRow::Total));
        }
        QCOMPARE(model->index(2, 2).data().toDouble(), 2.5);
        QCOMPARE(model->headerData(2, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString(), QStringLiteral("price"));
        QCOMPARE(model->headerData(2, Qt::Horizontal, SumalsRoles::HeaderDecimalsRole).toInt(), 3);
        QCOMPARE(model->headerData(2, Qt::Horizontal, SumalsRoles::HeaderHidableRole).toBool(), false);
        QCOMPARE(model->headerData(2, Qt::Horizontal, SumalsRoles::HeaderEditorMaximumRole).toDouble(), 99.0);
        // Column 1 comes from defaultColumns() with decimals at -1, so the role must be absent.
        // toInt() would read 0 for an absent role too, hence isValid().
        QVERIFY(!model->headerData(1, Qt::Horizontal, SumalsRoles::HeaderDecimalsRole).isValid());
    }

    // The models translate their keys where they are shown (display role, also through
    // multiData, which views and the sort proxy use) and keep them in the roles that rules compare.
    void displayedKeysAreTranslated()
    {
        // With no headerValues the group name is also the header's display text, so one key can be
        // checked both as a translated text and as an untouched role.
        auto model = makeReportModel(QList<ReportGroup>{{QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"),
                                                         {item({QStringLiteral("IDS_UNKNOWN"), 2})}}},
                                     {{QStringLiteral("label"), QStringLiteral("IDS_REFERENCE")},
                                      {QStringLiteral("value"), QStringLiteral("Value")}});
        KeyTranslator texts(ReportModel::TranslationContext, {{QStringLiteral("IDS_REFERENCE"), QStringLiteral("Reference")},
                                                              {QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"),
                                                               QStringLiteral("Additional products")}});
        // The model is already filled when the translator arrives, so the texts below can only be
        // right if keys are looked up on reading.
        QCoreApplication::installTranslator(&texts);
        const QModelIndex header = model->index(1, 0);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reference"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        QCOMPARE(header.data().toString(), QStringLiteral("Additional products"));
        // Both roles are asked for in one call, to see that multiData() translates the display
        // entry alone.
        QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(SumalsRoles::GroupNameRole)};
        header.multiData(roles);
        QCOMPARE(roles[0].data().toString(), QStringLiteral("Additional products"));
        QCOMPARE(roles[1].data().toString(), QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"));
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("IDS_UNKNOWN"));
        QCOMPARE(model->index(2, 1).data(), QVariant(2));
        QCoreApplication::removeTranslator(&texts);
        // The key is back once the translator is gone, since the stored text was never changed.
        QCOMPARE(header.data().toString(), QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"));
    }

    // A move is one rowsMoved and carries every role of the moved rows, in both directions.
    void moveRowsMovesWholeRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        // "to" is a gap counted before the move: 5 is the gap in front of C2, so A3 and A1:1* end
        // up right before it.
        QTest::newRow("down") << 0 << 2 << 5 << "B0 C1:3 B3 A3 A1:1* C2";
        QTest::newRow("up") << 3 << 2 << 1 << "A3 C1:3 B3 A1:1* B0 C2";
        QTest::newRow("to the end") << 1 << 1 << 6 << "A3 B0 C1:3 B3 C2 A1:1*";
    }

    void moveRowsMovesWholeRows()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, to);
        QFETCH(QString, expected);
        auto model = makeReportModel(QStringLiteral("A3 A1:1* B0 C1:3 B3 C2"));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(model.get(), &QAbstractItemModel::rowsMoved);
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(model->moveRows(QModelIndex(), first, count, QModelIndex(), to));
        QCOMPARE(rowOrder(model.get()), expected);
        // Removing and inserting rows could give the same row order; the signal counts tell that
        // apart from a real move.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(inserted.size() + removed.size(), 0);
        for (int r = 0; r < model->rowCount(); ++r) {
            // Column 0 shows group letter and type, such as C1, while the group role is read from
            // column 1: the two agree only if both columns moved together.
            const QString label = model->index(r, 0).data().toString();
            QCOMPARE(model->index(r, 1).data(SumalsRoles::GroupNameRole).toString(), label.left(1));
        }
    }

    void rowsUnderAParent()
    {
        auto model = makeReportModel(QStringLiteral("P0 Q0"));
        insertReportRows(model.get(), 0, rowsFromText(QStringLiteral("A0 A1:2 A2")), model->index(1, 0));
        QCOMPARE(rowOrder(model.get()), QStringLiteral("P0 Q0"));
        QCOMPARE(rowOrder(model.get(), 1, {}, model->index(1, 0)), QStringLiteral("A0 A1:2 A2"));
        // Column 1 exists under Q0 because insertReportRows() gives child rows the top-level
        // column count.
        QCOMPARE(model->index(1, 1, model->index(1, 0)).data(SumalsRoles::RowTypeRole).toInt(), int(GroupRow::Item));
    }

    void sampleStudyIsComplete()
    {
        SampleStudy sample;
        QCOMPARE(sample.user()->study(), sample.study());
        QCOMPARE(sample.panels().size(), 3);
        QVERIFY(sample.panels().at(2)->isHorsEnveloppe());
        QCOMPARE(sample.study()->currentPanel(), sample.panels().at(0));
        QVERIFY(sample.user()->pluginsQObjects().contains(sample.userPlugin()));
        QCOMPARE(sample.userPlugin()->views().value(0), sample.materialView());
        for (int p = 0; p < 3; ++p) {
            DataProxyModel *model = sample.materialModel(p);
            QVERIFY(model);
            QCOMPARE(model->tableId(), QStringLiteral("chiffrage_materiel"));
            QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model->columnCount(), sample.materialView()->columns().size());
        }
        // Column 0 holds the reference, which has no blanks here and so fits the text form. The
        // long group key is shortened to C.
        QCOMPARE(rowOrder(sample.materialModel(2), 0, {{QStringLiteral("IDS_PRODUIT_COMPLEMENTAIRES"), QStringLiteral("C")}}),
                 QStringLiteral("C3 C0 C1:900100 C1:CAB010 C2 C3"));
        // The wiring group is expected first, as in the source, though its segmentation order is
        // the higher one.
        QCOMPARE(rowOrder(sample.studyMaterialModel(), 0).left(7), QStringLiteral("SEG_WIR"));
    }
};

// This main creates a QCoreApplication without a GUI, which is enough for the models and which
// installTranslator() needs.
QTEST_GUILESS_MAIN(ReportModelBuilderTest)
#include "ReportModelBuilderTest.moc"
