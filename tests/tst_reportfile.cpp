#include "reportdata.h"
#include "textreport/reportfile.h"
#include "textreport/reporttext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace
{

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

    void writtenBytes_data();
    void writtenBytes();
    void secondSaveReplacesFirst();
    void failures_data();
    void failures();
    void failedWriteKeepsExistingFile();

private:
    QTemporaryDir *m_dir = nullptr;
};

void ReportFileTest::init()
{
    Module1::resetStore();
    delete m_dir;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void ReportFileTest::writtenBytes_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("rowVariable");
    QTest::addColumn<QByteArray>("expected");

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
    QTest::newRow("no data sets") << QStringList{} << QStringLiteral("Variable 2") << title;
}

void ReportFileTest::writtenBytes()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, rowVariable);
    QFETCH(QByteArray, expected);

    const QStringList resultsList = calculateTables(tables);
    ReportLabels labels = startLabels();
    labels.rowVariable = rowVariable;
    const QString path = m_dir->filePath(QStringLiteral("ChiSquare analysis"));

    QString error;
    QVERIFY2(writeReportFile(path, reportText(fileReportStyle(), labels, resultsList), &error),
             qPrintable(error));
    QCOMPARE(fileContents(path), expected);
}

void ReportFileTest::secondSaveReplacesFirst()
{
    const QString path = m_dir->filePath(QStringLiteral("report"));
    QVERIFY(writeReportFile(path, QStringLiteral("a long first report\rwith two lines\r")));
    QVERIFY(writeReportFile(path, QStringLiteral("short\r")));
    QCOMPARE(fileContents(path), QByteArray("short\r"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"report"});
}

void ReportFileTest::failures_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("folder does not exist") << QStringLiteral("missing/report");
    QTest::newRow("path names a folder") << QStringLiteral("folder");
}

void ReportFileTest::failures()
{
    QFETCH(QString, name);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString path = m_dir->filePath(name);

    QString error;
    QVERIFY(!writeReportFile(path, QStringLiteral("ChiSquare analysis\n"), &error));
    // The message names the file and goes on with the system's reason.
    QVERIFY2(error.startsWith(expectedStart(path)), qPrintable(error));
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

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writeReportFile(path, QString(20000, QLatin1Char('x')), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QVERIFY2(error.startsWith(expectedStart(path)), qPrintable(error));
    QCOMPARE(fileContents(path), good);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"report"});
#else
    QSKIP("needs a file size limit to make the write fail");
#endif
}

QTEST_GUILESS_MAIN(ReportFileTest)
#include "tst_reportfile.moc"
