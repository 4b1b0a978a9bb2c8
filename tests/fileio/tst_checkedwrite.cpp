/*
 * Tests writeFileChecked, the call that writes a whole byte array to a path and reports why it
 * failed in a reason string. A normal write must replace the content exactly and leave no other
 * entry in the folder. A pipe, a device node, a folder, or a link to one of these must be refused
 * with a fixed reason, and lstat must show every name unchanged afterwards. In a folder that takes
 * no new files, on a FullDisk mount filled to a given amount of free space, an ordinary user's
 * write either succeeds in place or fails with ENOSPC and the earlier content back in the file.
 * The parts that need Linux skip on other systems.
 */
#include "fileio/checkedwrite.h"
#include "fulldisk.h"
#include "ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace
{

// A file that cannot be opened yields a marker instead of empty bytes, so a failed comparison
// shows what went wrong and never matches an empty expectation.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

// A short write counts as failure: all bytes must be written, not only the open.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#ifdef Q_OS_LINUX
// What lstat() tells of the name itself: its type and, for a device, which device.
struct NodeKind {
    // Only the S_IFMT bits are kept, so a change of permissions alone does not make two kinds
    // differ.
    mode_t type = 0;
    // Filled only for a character device; every other type keeps 0.
    dev_t device = 0;
    bool operator==(const NodeKind &) const = default;
};

// lstat, not stat, so a link is examined itself and not what it points to; the target is examined
// separately through its own path.
NodeKind nodeKind(const QString &path)
{
    struct stat info {
    };
    // A missing name gives the all-zero kind, which differs from any name that exists.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {mode_t(info.st_mode & S_IFMT), S_ISCHR(info.st_mode) ? info.st_rdev : 0};
}
#endif

} // namespace

class CheckedWriteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReplaces();
    void targetThatIsNoRegularFileIsLeftAlone_data();
    void targetThatIsNoRegularFileIsLeftAlone();
    void inPlaceWriteKeepsEarlierContentWhenTheDiskFills_data();
    void inPlaceWriteKeepsEarlierContentWhenTheDiskFills();
};

void CheckedWriteTest::writesAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out"));
    QString reason;
    QVERIFY2(writeFileChecked(path, "a first, longer content\r", &reason), qPrintable(reason));
    // The length is given because the literal holds a NUL; without it the array would end at
    // "short". The later comparison then checks that no tail of the longer first content is left.
    QVERIFY2(writeFileChecked(path, QByteArray("short\0\r", 7), &reason), qPrintable(reason));
    QCOMPARE(contents(path), QByteArray("short\0\r", 7));
    // Hidden is included so a leftover temporary dot-file would show up in the listing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"out"});
}

void CheckedWriteTest::targetThatIsNoRegularFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // The reasons are compared word for word, and a link reports the same reason as its target.
    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("pipe") << "fifo" << notRegular;
    QTest::newRow("link to a pipe") << "link to fifo" << notRegular;
    QTest::newRow("device node") << "device" << notRegular;
    QTest::newRow("folder") << "folder" << QStringLiteral("it is a folder");
    QTest::newRow("link to a folder") << "link to folder" << QStringLiteral("it is a folder");
}

// Saving over a pipe or a device would put a regular file in its place; the write is
// refused instead and the name keeps what it was.
void CheckedWriteTest::targetThatIsNoRegularFileIsLeftAlone()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("target"));
    const QByteArray name = QFile::encodeName(path);
    // Whatever a link points to lies in a folder of its own.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    // Link targets go in a subfolder, so the listing below expects exactly "elsewhere" and
    // "target".
    QVERIFY(QDir().mkdir(elsewhere));
    const QString linked = elsewhere + QStringLiteral("/linked");
    const QByteArray linkedName = QFile::encodeName(linked);

    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(linkedName.constData(), 0644), 0);
        QVERIFY(QFile::link(linked, path));
    } else if (kind == QLatin1String("device")) {
        // The null device's numbers, in the test's own folder.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP(
                qPrintable(QStringLiteral("cannot make a device node: ") + qt_error_string(errno)));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(QDir().mkdir(linked));
        QVERIFY(QFile::link(linked, path));
    }
    // Taken before the write; where no link is made, the linked path does not exist and both sides
    // are the all-zero kind.
    const NodeKind before = nodeKind(path);
    const NodeKind linkedBefore = nodeKind(linked);

    QString answer;
    QVERIFY(!writeFileChecked(path, "report\r", &answer));
    QCOMPARE(answer, reason);
    QCOMPARE(nodeKind(path), before);
    QCOMPARE(nodeKind(linked), linkedBefore);
    // System is needed so that pipes, device nodes and broken links appear in the listing.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             (QStringList{"elsewhere", "target"}));
    // A folder that was refused must also not have gained a file inside it.
    if (QFileInfo(path).isDir())
        QVERIFY(QDir(path).isEmpty());
#else
    QSKIP("pipes and device nodes are made on Linux");
#endif
}

void CheckedWriteTest::inPlaceWriteKeepsEarlierContentWhenTheDiskFills_data()
{
    QTest::addColumn<qsizetype>("earlierSize");
    QTest::addColumn<qsizetype>("newSize");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("written");

    // 100 bytes over a 6000-byte file need no more room than the file already holds, so even with
    // no free space the write is expected to succeed.
    QTest::newRow("shorter content on a full disk")
        << qsizetype(6000) << qsizetype(100) << qint64(0) << true;
    QTest::newRow("longer content, disk full")
        << qsizetype(3000) << qsizetype(20000) << qint64(0) << false;
    QTest::newRow("longer content than the room left")
        << qsizetype(3000) << qsizetype(30000) << qint64(8192) << false;
}

// A folder that takes no new files leaves no room for a temporary file, so a writable
// file there is overwritten in place. When the disk fills half-way, the earlier content
// is put back: the file is never left cut.
void CheckedWriteTest::inPlaceWriteKeepsEarlierContentWhenTheDiskFills()
{
#ifdef Q_OS_LINUX
    QFETCH(qsizetype, earlierSize);
    QFETCH(qsizetype, newSize);
    QFETCH(qint64, free);
    QFETCH(bool, written);

    FullDisk disk;
    // A non-empty answer from mount is the reason the small file system could not be set up.
    if (const QString why = disk.mount(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString folder = disk.filePath(QStringLiteral("folder"));
    const QString path = folder + QStringLiteral("/report");
    const QByteArray earlier(earlierSize, 'e');
    const QByteArray replacement(newSize, 'n');
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeBytes(path, earlier));
    // Both are handed to the ordinary user, so the file stays writable while the 0555 folder
    // refuses new names and forces an in-place write.
    QVERIFY(giveToOrdinaryUser(path));
    QVERIFY(giveToOrdinaryUser(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // Restores write access to the folder at scope exit, including an early return from a failed
    // check, so the test folders can be removed.
    const auto reopen =
        qScopeGuard([&folder] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
    // fill returns the free space left, which must be exactly the amount the row asks for.
    QCOMPARE(disk.fill(free), free);

    bool answer = false;
    QString reason;
    {
        // Root ignores permission bits, so the write runs as an ordinary user; the check below
        // confirms that the folder is really closed to it.
        AsOrdinaryUser user;
        if (!user.ok())
            QSKIP("cannot drop root to test folder permissions");
        QVERIFY(!QFileInfo(folder).isWritable());
        answer = writeFileChecked(path, replacement, &reason);
    }

    QCOMPARE(answer, written);
    if (written) {
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QCOMPARE(contents(path), replacement);
    } else {
        // The reason is the system's own text for ENOSPC.
        QCOMPARE(reason, qt_error_string(ENOSPC));
        QCOMPARE(contents(path), earlier);
    }
    // Whether the write succeeded or failed, no temporary file may be left beside the report.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"report"});
#else
    QSKIP("folder permissions and a small file system are tested on Linux");
#endif
}

QTEST_GUILESS_MAIN(CheckedWriteTest)
#include "tst_checkedwrite.moc"
