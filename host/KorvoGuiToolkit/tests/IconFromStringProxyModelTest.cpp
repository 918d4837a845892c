/*
 * Checks the icon proxy against small standard item models: an image path must become an icon,
 * other values must pass unchanged, and sort() must reach the source. Each test attaches an item
 * model tester before it sets the source, so that the model's general rules are checked during the
 * reset and the reads as well.
 */
#include "IconFromStringProxyModel.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <array>

class IconFromStringProxyModelTest : public QObject
{
    Q_OBJECT

private slots:
    void turnsImagePathIntoIcon();
    void leavesOtherDecorationsAndRolesAlone();
    void forwardsSortToSource();
};

void IconFromStringProxyModelTest::turnsImagePathIntoIcon()
{
    // The directory and its file are removed when dir goes out of scope, so it has to live until
    // the proxy has loaded the image.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("green.png"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(path));

    QStandardItemModel source(2, 1);
    source.setData(source.index(0, 0), path, Qt::DecorationRole);
    source.setData(source.index(1, 0), QString(), Qt::DecorationRole);
    IconFromStringProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);

    const QVariant decoration = proxy.index(0, 0).data(Qt::DecorationRole);
    QCOMPARE(decoration.typeId(), QMetaType::QIcon);
    // The size asked for is that of the image, so pixel (4, 4) comes from the plain green area
    // without scaling.
    const QImage shown = decoration.value<QIcon>().pixmap(8, 8).toImage();
    QCOMPARE(shown.pixelColor(4, 4), QColor(Qt::green));

    // The same icon through multiData, the way views and the proxies above read cells.
    std::array<QModelRoleData, 2> roles{QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::DisplayRole)};
    proxy.multiData(proxy.index(0, 0), roles);
    QCOMPARE(roles[0].data().typeId(), QMetaType::QIcon);
    // Two icons built separately from the same path have different cache keys, so equal keys show
    // that data() and multiData() handed out the same kept icon.
    QCOMPARE(roles[0].data().value<QIcon>().cacheKey(), decoration.value<QIcon>().cacheKey());
    QCOMPARE(roles[1].data(), proxy.index(0, 0).data(Qt::DisplayRole));
    // An empty name is no decoration at all, so the cell keeps its plain margins.
    QVERIFY(!proxy.index(1, 0).data(Qt::DecorationRole).isValid());
}

void IconFromStringProxyModelTest::leavesOtherDecorationsAndRolesAlone()
{
    QStandardItemModel source(1, 2);
    source.setData(source.index(0, 0), QColor(Qt::red), Qt::DecorationRole);
    source.setData(source.index(0, 1), QStringLiteral("edit-copy"), Qt::DisplayRole);
    source.setHeaderData(1, Qt::Horizontal, QStringLiteral("Name"));
    IconFromStringProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);

    // The colour is a decoration but not a text, and "edit-copy" is a text but not a decoration;
    // each lacks one of the two conditions for a conversion.
    QCOMPARE(proxy.index(0, 0).data(Qt::DecorationRole), QVariant(QColor(Qt::red)));
    QCOMPARE(proxy.index(0, 1).data(), QVariant(QStringLiteral("edit-copy")));
    QCOMPARE(proxy.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Name")));
}

void IconFromStringProxyModelTest::forwardsSortToSource()
{
    QStandardItemModel items;
    for (const QString &name : {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")})
        items.appendRow(new QStandardItem(name));
    // The sorter keeps the order b, c, a until its own sort() is called, so the order a, b, c
    // below can only come from the forwarded call.
    QSortFilterProxyModel sorter;
    sorter.setSourceModel(&items);
    IconFromStringProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&sorter);

    proxy.sort(0, Qt::AscendingOrder);

    QStringList shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown << proxy.index(row, 0).data().toString();
    QCOMPARE(shown, QStringList({"a", "b", "c"}));
}

QTEST_MAIN(IconFromStringProxyModelTest)
#include "IconFromStringProxyModelTest.moc"
