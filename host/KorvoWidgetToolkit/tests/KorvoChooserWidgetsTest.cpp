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

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

// The user and group ids of "nobody": a user whom file permissions bind.
constexpr uid_t NobodyUserId = 65534;
constexpr gid_t NobodyGroupId = 65534;

// How the child of getAvailableFileNameAsNobody ends when it gives no answer.
enum NobodyExit { Answered = 0, StillPrivileged = 1, PathUnseen = 2, AnswerLost = 3 };

// getAvailableFileName(path) as "nobody", in a child process that gives up this process's rights
// first: root (as in CI) may write read-only files, nobody may not. The folders on the way to
// `path` must let nobody in. An empty text, and `error` set, when there is no answer.
QString getAvailableFileNameAsNobody(const QString &path, QString *error)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        *error = QStringLiteral("pipe: ") + qt_error_string(errno);
        return QString();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroupId) != 0 || ::setuid(NobodyUserId) != 0)
            ::_exit(StillPrivileged);
        if (!QFileInfo::exists(path))
            ::_exit(PathUnseen);
        const QByteArray answer = KorvoWidgetUtils::getAvailableFileName(path).toUtf8();
        ::_exit(::write(ends[1], answer.constData(), answer.size()) == answer.size() ? Answered : AnswerLost);
    }
    ::close(ends[1]);
    if (child < 0) {
        *error = QStringLiteral("fork: ") + qt_error_string(errno);
        ::close(ends[0]);
        return QString();
    }
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    switch (exitCode) {
    case Answered:
        return QString::fromUtf8(answer);
    case StillPrivileged:
        *error = QStringLiteral("the child could not become nobody");
        break;
    case PathUnseen:
        *error = QStringLiteral("nobody cannot see ") + path;
        break;
    default:
        *error = QStringLiteral("the child ended with status %1").arg(status);
        break;
    }
    return QString();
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
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
        touch(dir.filePath(QStringLiteral("locked (2).tar.gz")));
        const QString stepAside = dir.filePath(QStringLiteral("locked (3).tar.gz"));
        if (!QFileInfo(locked).isWritable()) {
            QCOMPARE(KorvoWidgetUtils::getAvailableFileName(locked), stepAside);
            return;
        }
        // This process may replace the read-only file, so it gets the path itself; a user
        // whom the file's permission binds gets the free name beside it.
        QCOMPARE(KorvoWidgetUtils::getAvailableFileName(locked), locked);
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ExeOther));
        QString error;
        const QString asNobody = getAvailableFileNameAsNobody(locked, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(asNobody, stepAside);
    }
};

QTEST_MAIN(KorvoChooserWidgetsTest)
#include "KorvoChooserWidgetsTest.moc"
