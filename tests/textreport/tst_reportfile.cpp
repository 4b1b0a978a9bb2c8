/*
 * Exercises writeReportFile, which saves report text under a path and, on failure, fills an error
 * that starts with the quoted native path and goes on with the system's reason. Each test function
 * and data row gets a fresh QTemporaryDir from init, deleted in cleanup. The cases check the exact
 * bytes written, that a second save replaces the first whole, that failures leave nothing behind,
 * and, on Linux, that a file size limit, a full disk or a folder closed to new files never damages
 * an earlier report. Cases whose setup the platform or the process cannot provide skip rather than
 * fail.
 */
#include "fulldisk.h"
#include "ordinaryuser.h"
#include "reportdata.h"
#include "textreport/reportfile.h"
#include "textreport/reporttext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

// Writes the bytes directly, without writeReportFile, to set up an earlier file; true only when
// the file opened and every byte went out.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The fixed start of every failure message; the path is shown with native separators, so on
// Windows each / appears as a backslash.
QString expectedStart(const QString &path)
{
    return QStringLiteral("The report could not be saved as \"%1\": ")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

class ReportFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writtenBytes_data();
    void writtenBytes();
    void secondSaveReplacesFirst();
    void failures_data();
    void failures();
    void failedWriteKeepsExistingFile();
    void fullDisk_data();
    void fullDisk();
    void folderTakesNoNewFiles_data();
    void folderTakesNoNewFiles();

private:
    // Made in init and deleted in cleanup, so every test function and every data row starts in an
    // empty folder.
    QTemporaryDir *m_dir = nullptr;
};

void ReportFileTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void ReportFileTest::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void ReportFileTest::writtenBytes_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("rowVariable");
    QTest::addColumn<QByteArray>("expected");

    // The file title ends with the platform's line end, while each line after it ends with a bare
    // \r, as the expected bytes below show.
    const QByteArray title = "ChiSquare analysis" + platformLineEnd();
    QTest::newRow("one 2x2") << QStringList{"10 20 30 40"} << QStringLiteral("Variable 2")
                             << oneTableFileReport();
    // "Größe €" in UTF-8.
    QTest::newRow("label beyond ASCII is UTF-8")
        << QStringList{"10 20 30 40"} << QStringLiteral("Größe €")
        << title + "Data set 1\r"
                   "Gr\xc3\xb6\xc3\x9f"
                   "e \xe2\x82\xac Category 1:\r"
                   "\tVariable 1: Category 1 = 10\tCategory 2 = 20\r"
                   "Gr\xc3\xb6\xc3\x9f"
                   "e \xe2\x82\xac Category 2:\r"
                   "\tVariable 1: Category 1 = 30\tCategory 2 = 40\r"
                   "Chi-Square = 0.44 (with 1 d.f.)\r"
                   "Phi        = 0.06\r"
                   "Probability > 0.1\r"
                   "\r";
    // With no data sets the file holds the title line alone.
    QTest::newRow("no data sets") << QStringList{} << QStringLiteral("Variable 2") << title;
}

void ReportFileTest::writtenBytes()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, rowVariable);
    QFETCH(QByteArray, expected);

    const Analysis::DataSets dataSets = calculateTables(tables);
    ReportLabels labels = startLabels();
    labels.rowVariable = rowVariable;
    const QString path = m_dir->filePath(QStringLiteral("ChiSquare analysis"));

    QString error;
    // reportText builds the text in file style and writeReportFile encodes it; comparing raw bytes
    // checks the UTF-8 encoding and the line ends as well.
    QVERIFY2(writeReportFile(path, reportText(fileReportStyle(), labels, dataSets), &error),
             qPrintable(error));
    QCOMPARE(fileContents(path), expected);
}

void ReportFileTest::secondSaveReplacesFirst()
{
    const QString path = m_dir->filePath(QStringLiteral("report"));
    // The first report is longer, so any of its bytes left past the end of the second would show
    // in the comparison.
    QVERIFY(writeReportFile(path, QStringLiteral("a long first report\rwith two lines\r")));
    QVERIFY(writeReportFile(path, QStringLiteral("short\r")));
    QCOMPARE(fileContents(path), QByteArray("short\r"));
    // Only the one file remains, so the save left no temporary or backup copy beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"report"});
}

void ReportFileTest::failures_data()
{
    QTest::addColumn<QString>("name");

    // Both rows fail before anything can be written: the parent folder is missing, or the path is
    // an existing folder.
    QTest::newRow("folder does not exist") << QStringLiteral("missing/report");
    QTest::newRow("path names a folder") << QStringLiteral("folder");
}

void ReportFileTest::failures()
{
    QFETCH(QString, name);

    // The folder is made in both rows, so in the second row the path hits it, while in the first
    // the missing parent stays missing.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString path = m_dir->filePath(name);

    QString error;
    QVERIFY(!writeReportFile(path, QStringLiteral("ChiSquare analysis\n"), &error));
    // The message names the file and goes on with the system's reason.
    QVERIFY2(error.startsWith(expectedStart(path)), qPrintable(error));
    // At least two characters must follow the prefix, so a reason is there and not just the
    // closing full stop.
    QVERIFY2(error.size() > expectedStart(path).size() + 1, qPrintable(error));
    // Nothing was left behind: the folder is still a folder, and still empty.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"folder"});
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("folder"))).isEmpty());
}

// A write that fails half-way, as on a full disk, must not cost the user the report
// saved before. The file size limit makes the write fail even for root.
void ReportFileTest::failedWriteKeepsExistingFile()
{
#ifdef Q_OS_LINUX
    const QString path = m_dir->filePath(QStringLiteral("report"));
    const QByteArray good = "ChiSquare analysis\nData set 1\r";
    QVERIFY(writeBytes(path, good));

    // RLIMIT_FSIZE caps the size of any file this process writes; 4096 bytes is far below the
    // 20000 characters of the new report.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // Past the limit the kernel sends SIGXFSZ, which by default ends the process; ignoring it
    // turns the oversized write into a failed write instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writeReportFile(path, QString(20000, QLatin1Char('x')), &error);
    // Limit and handler are put back at once, before any check below can end the test early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QVERIFY2(error.startsWith(expectedStart(path)), qPrintable(error));
    // The earlier bytes are intact and no leftover file sits beside them, although the new text
    // never fit.
    QCOMPARE(fileContents(path), good);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"report"});
#else
    QSKIP("needs a file size limit to make the write fail");
#endif
}

void ReportFileTest::fullDisk_data()
{
    QTest::addColumn<qsizetype>("reportSize");
    QTest::addColumn<bool>("earlierFile");
    // Bytes left free on the disk once it has been filled.
    QTest::addColumn<qint64>("free");

    // Qt keeps up to 16 KB of written data in its buffer before it writes to the file.
    QTest::newRow("short report, no earlier file") << qsizetype(2000) << false << qint64(0);
    QTest::newRow("short report over an earlier one") << qsizetype(2000) << true << qint64(0);
    // 40000 characters exceed that buffer, so the failure must be caught during a write as well as
    // at the final flush.
    QTest::newRow("long report, no earlier file") << qsizetype(40000) << false << qint64(0);
    QTest::newRow("long report over an earlier one") << qsizetype(40000) << true << qint64(0);
    // Part of the report fits: the first write is short, and only the next one says why.
    QTest::newRow("10 KB report, 4 KB free") << qsizetype(10000) << true << qint64(4096);
    QTest::newRow("long report, 4 KB free") << qsizetype(40000) << false << qint64(4096);
}

// A save onto a full disk fails with the system's reason, and an earlier report stays as
// it was, byte for byte.
void ReportFileTest::fullDisk()
{
    QFETCH(qsizetype, reportSize);
    QFETCH(bool, earlierFile);
    QFETCH(qint64, free);

    FullDisk disk;
    // mount returns why the small disk could not be set up; the test then skips instead of
    // failing.
    if (const QString reason = disk.mount(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QString path = disk.filePath(QStringLiteral("report"));
    const QByteArray earlier = oneTableFileReport();
    if (earlierFile)
        QVERIFY(writeBytes(path, earlier));
    // fill must leave exactly the requested free bytes, or the row would not test what its name
    // says.
    QCOMPARE(disk.fill(free), free);

    QString error;
    QVERIFY(!writeReportFile(path, QString(reportSize, QLatin1Char('x')), &error));
    // The whole message is fixed, prefix, the system's text for ENOSPC and a full stop, so no
    // other error may stand in for the full disk.
    QCOMPARE(error, expectedStart(path) + qt_error_string(ENOSPC) + QLatin1Char('.'));
    if (earlierFile) {
        QCOMPARE(fileContents(path), earlier);
        QCOMPARE(disk.entries(), QStringList{"report"});
    } else {
        // Without an earlier file the failed save leaves the disk empty, with no partial report.
        QCOMPARE(disk.entries(), QStringList{});
    }
}

void ReportFileTest::folderTakesNoNewFiles_data()
{
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<qint64>("sizeLimit"); // 0: none
    QTest::addColumn<QString>("reason");   // empty: saved
    // The system's reasons are translated: each is the system's text for its error number.

    QTest::newRow("writable file is overwritten in place") << true << true << qint64(0) << "";
    QTest::newRow("no file there yet") << false << true << qint64(0) << qt_error_string(EACCES);
    // A read-only file fails with a message holding this phrase instead of a system error text.
    QTest::newRow("read-only file") << true << false << qint64(0) << "not writable";
    // Writing in place can fail too, and says so.
    QTest::newRow("failed write in place")
        << true << true << qint64(4096) << qt_error_string(EFBIG);
}

// No temporary file can be made in a folder that takes no new files. The report then
// replaces a writable file in place; everything else fails with the system's reason.
void ReportFileTest::folderTakesNoNewFiles()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, earlierFile);
    QFETCH(bool, fileWritable);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, reason);

    const QString folder = m_dir->filePath(QStringLiteral("folder"));
    const QString path = folder + QStringLiteral("/report");
    const QByteArray earlier = oneTableFileReport() + oneTableFileReport();
    QVERIFY(QDir().mkdir(folder));
    if (earlierFile) {
        QVERIFY(writeBytes(path, earlier));
        // The file goes to the ordinary user so that its own permission bits decide whether it can
        // be opened for writing.
        QVERIFY(giveToOrdinaryUser(path));
        QVERIFY(QFile::setPermissions(path, fileWritable ? QFile::ReadOwner | QFile::WriteOwner
                                                         : QFile::ReadOwner));
    }
    QVERIFY(giveToOrdinaryUser(folder));
    // The temporary folder is opened to others so the ordinary user can reach the folder inside
    // it.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    // 0555 lets the user list and enter the folder but not create anything in it, so no temporary
    // file can be made there.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // Gives write permission back when the test leaves this scope, even on a failed check or a
    // skip, so QTemporaryDir can remove the folder.
    const auto reopen =
        qScopeGuard([&folder] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

    const QString report(20000, QLatin1Char('r'));
    bool written = false;
    QString error;
    {
        // Inside this block the process acts as the ordinary user; as root the permission bits
        // would not stop anything.
        AsOrdinaryUser user;
        if (!user.ok())
            QSKIP("cannot drop root to test folder permissions");
        if (!QFileInfo(folder).isReadable())
            QSKIP("the temporary folder lies in a folder closed to the user nobody");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only rows with a positive sizeLimit lower the limit; 0 keeps the saved one.
        if (sizeLimit > 0) {
            rlimit small = saved;
            small.rlim_cur = rlim_t(sizeLimit);
            setrlimit(RLIMIT_FSIZE, &small);
        }
        written = writeReportFile(path, report, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

    if (reason.isEmpty()) {
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(fileContents(path), report.toUtf8());
    } else {
        QVERIFY(!written);
        QVERIFY2(error.startsWith(expectedStart(path)) && error.contains(reason),
                 qPrintable(error));
        // After a failed write in place the old bytes cannot be expected back, so they are
        // compared only when no size limit was set.
        if (earlierFile && sizeLimit == 0)
            QCOMPARE(fileContents(path), earlier);
    }
    // Hidden entries are listed too, so a leftover dot-file from a temporary write would show up.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             earlierFile ? QStringList{"report"} : QStringList{});
#else
    QSKIP("folder permissions are tested on Linux");
#endif
}

QTEST_GUILESS_MAIN(ReportFileTest)
#include "tst_reportfile.moc"
