// The order-form template cache over a template folder built here: which files are templates,
// the switch of the cache file, one cache per user, the temporary copies, and cache files that
// are cut or corrupt.
#include "OrderFormCache.h"

#include "KorvoStandardPaths.h"
#include "KorvoUser.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <type_traits>

#ifdef Q_OS_LINUX
#include "FileSizeLimit.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Removals of the test watched for a file this process still holds open: Windows refuses to
// remove such a file, Linux does not, so the test sees it here. Every file removal of the
// process comes through this definition (it stands in front of the C library's), and goes on
// to the system's.
namespace {
std::atomic<bool> watchRemovals{false};
std::atomic<int> removedWhileOpen{0};

bool isOpenInThisProcess(const char* path)
{
    struct stat target {};
    if (stat(path, &target) != 0)
        return false;
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat open {};
        if (fstat(fd, &open) == 0 && open.st_dev == target.st_dev && open.st_ino == target.st_ino)
            return true;
    }
    return false;
}
} // namespace

extern "C" int unlink(const char* path) noexcept
{
    if (watchRemovals && isOpenInThisProcess(path))
        ++removedWhileOpen;
    return int(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
#endif

static_assert(!std::is_copy_constructible_v<OrderFormCache::FileDeleter>);
static_assert(!std::is_copy_assignable_v<OrderFormCache::FileDeleter>);
static_assert(std::is_nothrow_move_constructible_v<OrderFormCache::FileDeleter>);

namespace {

const QByteArray panelTemplate = "panel template bytes";
const QByteArray studyTemplate = "study template bytes";

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installation folder with its template folder, a cache folder and a user pointing at both.
struct Installation
{
    QTemporaryDir root;
    KorvoUser user;

    Installation()
    {
        QDir(root.path()).mkpath(QStringLiteral("data/Bon_commandes"));
        user.standardPaths()->setUserFolder(KorvoStandardPaths::InstallationDataFolder, root.filePath(QStringLiteral("data")));
        user.standardPaths()->setUserFolder(KorvoStandardPaths::CacheFolder, root.filePath(QStringLiteral("cache")));
        writeFile(templatePath(QStringLiteral("bon_commande.docx")), panelTemplate);
        writeFile(templatePath(QStringLiteral("bon_commande_affaire.docx")), studyTemplate);
    }

    QString templatePath(const QString& name) const { return root.filePath(QStringLiteral("data/Bon_commandes/") + name); }
    QString cacheFile() const { return root.filePath(QStringLiteral("cache/bon_commandes.cache")); }

    // Changes a template's content but not its date, so only a fresh read of the folder sees it.
    void changeTemplateQuietly(const QByteArray& content)
    {
        const QString path = templatePath(QStringLiteral("bon_commande.docx"));
        const QDateTime date = QFileInfo(path).lastModified();
        QVERIFY(writeFile(path, content));
        // Set once the content is written: a later flush would move the date again.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(date, QFileDevice::FileModificationTime));
    }
};

// The content of the template's copy, or nothing when there is no copy.
std::optional<QByteArray> templateContent(const OrderFormCache& cache, const QString& name)
{
    const OrderFormCache::FileDeleter copy = cache.file(name);
    if (copy.path().isEmpty())
        return std::nullopt;
    return readFile(copy.path());
}

class CacheVariable
{
public:
    explicit CacheVariable(const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv("KORVO_SUMAL_DISABLE_CACHE");
        else
            qputenv("KORVO_SUMAL_DISABLE_CACHE", value);
    }
    ~CacheVariable() { qunsetenv("KORVO_SUMAL_DISABLE_CACHE"); }
};

int tempFileCount()
{
    return int(QDir(QDir::tempPath()).entryList(QDir::Files).size());
}

} // namespace

class TestOrderFormCache : public QObject
{
    Q_OBJECT

private slots:
    void init() { qunsetenv("KORVO_SUMAL_DISABLE_CACHE"); }

    void templatesOfTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("panel form") << QStringLiteral("bon_commande") << panelTemplate;
        QTest::newRow("study form") << QStringLiteral("bon_commande_affaire") << studyTemplate;
        QTest::newRow("other extension") << QStringLiteral("notes") << QByteArray();
        QTest::newRow("two dots") << QStringLiteral("old") << QByteArray();
        QTest::newRow("two dots, whole name") << QStringLiteral("old.bon_commande") << QByteArray();
        QTest::newRow("upper-case extension") << QStringLiteral("UPPER") << QByteArray();
        QTest::newRow("folder named like a template") << QStringLiteral("folder") << QByteArray();
    }

    void templatesOfTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        Installation installation;
        QVERIFY(writeFile(installation.templatePath(QStringLiteral("notes.txt")), "n"));
        QVERIFY(writeFile(installation.templatePath(QStringLiteral("old.bon_commande.docx")), "o"));
        QVERIFY(writeFile(installation.templatePath(QStringLiteral("UPPER.DOCX")), "u"));
        QVERIFY(QDir().mkpath(installation.templatePath(QStringLiteral("folder.docx"))));
        const OrderFormCache cache(&installation.user);
        const std::optional<QByteArray> copy = templateContent(cache, name);
        QCOMPARE(copy.has_value(), !content.isNull());
        if (copy)
            QCOMPARE(*copy, content);
    }

    void cacheFileSwitch_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("cacheOn");
        QTest::newRow("unset") << QByteArray() << true;
        QTest::newRow("exactly 1") << QByteArray("1") << false;
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("blank before 1") << QByteArray(" 1") << true;
        QTest::newRow("11") << QByteArray("11") << true;
        QTest::newRow("empty") << QByteArray("") << true;
    }

    void cacheFileSwitch()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, cacheOn);
        Installation installation;
        {
            const OrderFormCache first(&installation.user);
        }
        QVERIFY(QFile::exists(installation.cacheFile()));
        installation.changeTemplateQuietly("changed in the folder");

        const CacheVariable variable(value);
        // With the cache on, the unchanged date lets the cache file win over the folder.
        const OrderFormCache second(&installation.user);
        QCOMPARE(templateContent(second, QStringLiteral("bon_commande")),
                 std::optional<QByteArray>(cacheOn ? panelTemplate : QByteArray("changed in the folder")));

        QVERIFY(QFile::remove(installation.cacheFile()));
        const OrderFormCache third(&installation.user);
        QCOMPARE(QFile::exists(installation.cacheFile()), cacheOn);
    }

    void corruptCacheFile_data()
    {
        QTest::addColumn<int>("keep");          // bytes kept of the block after the date; -1 all
        QTest::addColumn<QByteArray>("append"); // bytes put after them
        QTest::newRow("cut in the last template") << -4 << QByteArray();
        QTest::newRow("cut right after the date") << 0 << QByteArray();
        QTest::newRow("entry count beyond the data") << 0 << QByteArray("\x7f\xff\xff\xff", 4);
        QTest::newRow("bytes after the block") << -1 << QByteArray("xx");
    }

    void corruptCacheFile()
    {
        QFETCH(int, keep);
        QFETCH(QByteArray, append);
        Installation installation;
        {
            const OrderFormCache first(&installation.user);
        }
        QByteArray cache = readFile(installation.cacheFile());
        QDataStream header(cache);
        header.setVersion(QDataStream::Qt_6_0);
        QDateTime date;
        header >> date;
        QVERIFY(date.isValid());
        const qsizetype blockStart = header.device()->pos();
        if (keep >= 0)
            cache.truncate(blockStart + keep);
        else if (keep < -1)
            cache.chop(-keep);
        cache += append;
        QVERIFY(writeFile(installation.cacheFile(), cache));

        const OrderFormCache second(&installation.user);
        QCOMPARE(templateContent(second, QStringLiteral("bon_commande")), std::optional<QByteArray>(panelTemplate));
        QCOMPARE(templateContent(second, QStringLiteral("bon_commande_affaire")), std::optional<QByteArray>(studyTemplate));
        // The folder's templates were written back as a sound cache file.
        installation.changeTemplateQuietly("changed in the folder");
        const OrderFormCache third(&installation.user);
        QCOMPARE(templateContent(third, QStringLiteral("bon_commande")), std::optional<QByteArray>(panelTemplate));
    }

    void oneCachePerUser()
    {
        Installation installation;
        OrderFormCache* cache = OrderFormCache::getCache(&installation.user);
        QVERIFY(cache);
        QCOMPARE(OrderFormCache::getCache(&installation.user), cache);
        QCOMPARE(cache->parent(), &installation.user);
        KorvoUser other;
        QVERIFY(OrderFormCache::getCache(&other) != cache);
        QCOMPARE(OrderFormCache::getCache(nullptr), nullptr);
    }

    void copyIsRemovedOnceWithItsOwner()
    {
        Installation installation;
        const OrderFormCache cache(&installation.user);
        QString path;
        {
            const OrderFormCache::FileDeleter copy = cache.file(QStringLiteral("bon_commande"));
            path = copy.path();
            QVERIFY(path.startsWith(QDir::tempPath() + QLatin1Char('/')));
            QVERIFY(path.endsWith(QLatin1String(".docx")));
            QCOMPARE(readFile(path), panelTemplate);
        }
        QVERIFY(!QFile::exists(path));

        std::optional<OrderFormCache::FileDeleter> first(cache.file(QStringLiteral("bon_commande")));
        path = first->path();
        OrderFormCache::FileDeleter second = std::move(*first);
        QVERIFY(first->path().isEmpty());
        first.reset();
        QVERIFY2(QFile::exists(path), "the moved-from value removed the copy");
        QCOMPARE(second.path(), path);

        // Taking another copy removes the one held before.
        second = cache.file(QStringLiteral("bon_commande_affaire"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(second.path()), studyTemplate);
    }

    void unknownTemplateMakesNoCopy()
    {
        Installation installation;
        const OrderFormCache cache(&installation.user);
        const int before = tempFileCount();
        QVERIFY(cache.file(QStringLiteral("bon_livraison")).path().isEmpty());
        QCOMPARE(tempFileCount(), before);
    }

    // A copy that cannot be written is closed before it is removed: Windows refuses to remove
    // a file that is still open, and the copy would stay behind.
    void failedCopyIsClosedBeforeItIsRemoved()
    {
#ifdef Q_OS_LINUX
        Installation installation;
        QVERIFY(writeFile(installation.templatePath(QStringLiteral("bon_commande.docx")), QByteArray(1 << 16, 'x')));
        const OrderFormCache cache(&installation.user);
        QTemporaryDir temp;
        const QByteArray previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));

        QString path;
        {
            // Files of this process may grow to 4 KiB only: the copy's write fails.
            const FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^OrderFormCache: cannot write the copy")));
            removedWhileOpen = 0;
            watchRemovals = true;
            path = cache.file(QStringLiteral("bon_commande")).path();
            watchRemovals = false;
        }
        qputenv("TMPDIR", previousTemp);

        QVERIFY(path.isEmpty());
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(removedWhileOpen.load(), 0);
#else
        QSKIP("needs a file size limit and the process's open files");
#endif
    }

    void missingTemplateFolder()
    {
        KorvoUser user;
        const OrderFormCache cache(&user);
        QVERIFY(cache.file(QStringLiteral("bon_commande")).path().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOrderFormCache)
#include "tst_OrderFormCache.moc"
