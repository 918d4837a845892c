// The toolkit's chooser widgets as their callers rely on them: a checkable menu entry tells only
// the user's clicks, a scrollable menu gives its entries back in menu order, a reorderable list
// keeps each entry's value, state and second text through a move, and an available file name
// steps aside only from a file that cannot be replaced.

#include "KorvoCheckableMenuItem.h"
#include "KorvoScrollableMenu.h"
#include "KorvoWidgetUtils.h"
#include "ReorderableListWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString listState(const ReorderableListWidget &list)
{
    QStringList entries;
    for (int row = 0; row < list.count(); ++row) {
        entries.append(list.item(row)->text() + u'=' + list.itemData(row).toString()
                       + (list.isItemChecked(row) ? u'+' : u'-') + list.itemOtherText(row));
    }
    return entries.join(u' ');
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class KorvoChooserWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkableItemTellsOnlyClicks()
    {
        KorvoCheckableMenuItem item(QStringLiteral("Main board"), 4, true);
        QSignalSpy toggled(&item, &KorvoCheckableMenuItem::toggled);
        item.setChecked(false);
        QCOMPARE(toggled.count(), 0);
        item.checkBox()->click();
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.at(0).at(0).toInt(), 4);
        QCOMPARE(toggled.at(0).at(1).toBool(), true);
        QVERIFY(item.isChecked());
    }

    void scrollableMenuGivesItemsInMenuOrder()
    {
        KorvoScrollableMenu menu(false);
        auto *second = new KorvoCheckableMenuItem(QStringLiteral("b"), 1, true);
        auto *all = new KorvoCheckableMenuItem(QStringLiteral("all"), -1, true);
        auto *third = new KorvoCheckableMenuItem(QStringLiteral("c"), 2, false);
        menu.addItem(second, 1);
        menu.addItem(all, 0);
        menu.addSeparator(0);
        menu.addItem(third, 1);
        menu.setMaximumHeight(380);
        menu.rebuild();
        QCOMPARE(menu.items(), (QList<QWidget *>{all, second, third}));
        QVERIFY(menu.sizeHint().height() <= 380);
    }

    void reorderableListKeepsEntriesThroughMoves()
    {
        ReorderableListWidget list;
        list.setCheckable(true);
        list.addItem(QStringLiteral("A"), 0, true, true, QStringLiteral("a"));
        list.addItem(QStringLiteral("B"), 1, true, false, QString());
        list.addItem(QStringLiteral("C"), 2, false, true, QString());
        QCOMPARE(listState(list), QStringLiteral("A=0+a B=1- C=2-"));
        list.moveItem(2, 0);
        list.moveItem(1, 2);
        QCOMPARE(listState(list), QStringLiteral("C=2- B=1- A=0+a"));
        list.moveItem(0, 7); // out of range: nothing moves
        QCOMPARE(listState(list), QStringLiteral("C=2- B=1- A=0+a"));
        list.setCurrentRow(2);
        QTest::keyClick(&list, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(listState(list), QStringLiteral("C=2- A=0+a B=1-"));
        QCOMPARE(list.currentRow(), 1);
    }

    void availableFileName()
    {
        QTemporaryDir dir;
        const QString free = dir.filePath(QStringLiteral("free.csv"));
        QCOMPARE(KorvoWidgetUtils::getAvailableFileName(free), free);
        const QString writable = dir.filePath(QStringLiteral("writable.csv"));
        touch(writable);
        QCOMPARE(KorvoWidgetUtils::getAvailableFileName(writable), writable);

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(KorvoWidgetUtils::getAvailableFileName(dir.filePath(QStringLiteral("folder"))),
                 dir.filePath(QStringLiteral("folder (2)")));

        const QString locked = dir.filePath(QStringLiteral("locked.tar.gz"));
        touch(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        if (QFileInfo(locked).isWritable())
            QSKIP("running as a user who may write read-only files");
        touch(dir.filePath(QStringLiteral("locked (2).tar.gz")));
        QCOMPARE(KorvoWidgetUtils::getAvailableFileName(locked), dir.filePath(QStringLiteral("locked (3).tar.gz")));

    }
};

QTEST_MAIN(KorvoChooserWidgetsTest)
#include "KorvoChooserWidgetsTest.moc"
