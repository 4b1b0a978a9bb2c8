/*
 * Runs the batch program as a separate process and checks what a user sees: the statistics for a
 * fixed four-table input against reference values, and the error record and message for each kind
 * of bad line. It also covers exit codes 0, 1 and 2, reading standard input, equal bytes on one or
 * three threads, and reading a CSV exported from the window. Every test goes through runBatch and
 * reads results with csvRecords, so columns are found by heading name. The fault tests force a
 * full disk, a file size limit, /dev/full, a pipe with no reader and SIGINT, and check that the
 * system's reason is reported and that no file is left behind.
 */
#include "batchprocess.h"
#include "fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// veldran-batch as a user runs it: its values, its bad lines, its exit status, its input and
// output, and its faults.
class TestBatchProgram : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void badLines_data();
    void badLines();
    void exitStatus();
    void standardInput();
    void sameBytesOnAnyThreads();
    void exportedFile();
    void fullDisk();
    void fileSizeLimit();
    void fullStandardOutput();
    void closedPipe();
    void interrupt();
};

namespace
{

// The reason as the program words it: Qt's text for the error number, which for the
// common errors is the same in every locale.
QString systemReason(int error)
{
    // The tests only check that this text appears somewhere in standard error.
    return qt_error_string(error);
}

QByteArray fourTables()
{
    // Four tables in four shapes: commas under a heading line, tabs, a quoted name with semicolons
    // and 3 rows, and spaces with 4 rows; the comment and the empty line give no record, so
    // records 0 to 3 are first to fourth.
    return "name,a,b,c,d\n"
           "first,12,5,3,9\n"
           "second\t10\t20\t30\t40\n"
           "# a comment\n"
           "\n"
           "\"third; 3 rows\";1;2;3;4;5;6\n"
           "fourth 20 10 15 15 10 20 5 25\n";
}

} // namespace

void TestBatchProgram::values_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance"); // relative

    // R 4.2: fisher.test(m)$p.value, chisq.test(m, correct = FALSE) and chisq.test(m),
    // prop.trend.test(m[, 1], rowSums(m)), p.adjust(p, "BH"); G-square as
    // 2 * sum(m * log(m / chisq.test(m)$expected)), and its pchisq upper tail.
    const double tight = 1e-13;
    // Record 0 is first, counts 12, 5, 3, 9.
    QTest::newRow("2x2 Fisher") << 0 << "Fisher p (two-sided)" << 0.025327687033676192 << tight;
    QTest::newRow("2x2 Yates") << 0 << "Chi-square (Yates for 2 x 2)" << 4.1714577497665744
                               << tight;
    QTest::newRow("2x2 Yates p") << 0 << "Exact p of chi-square" << 0.041110414194307082 << tight;
    QTest::newRow("2x2 Pearson") << 0 << "Pearson chi-square" << 5.8548319327731102 << tight;
    QTest::newRow("2x2 Pearson p") << 0 << "Pearson p" << 0.015534341414683506 << tight;
    QTest::newRow("2x2 G") << 0 << "G-square" << 6.0748884274122146 << tight;
    QTest::newRow("2x2 G p") << 0 << "G-square p" << 0.013711696120324079 << tight;
    // ad / bc = 108 / 15, and the risk ratio (12/17) / (3/12), exact fractions.
    QTest::newRow("2x2 odds ratio") << 0 << "Odds ratio" << 7.2 << 1e-15;
    QTest::newRow("2x2 risk ratio") << 0 << "Risk ratio" << 48.0 / 17.0 << 1e-15;
    QTest::newRow("2x2 risk difference") << 0 << "Risk difference" << 12.0 / 17.0 - 0.25 << 1e-15;
    // 12 + 5 + 3 + 9 = 29, and with tolerance 0 only the exact value passes.
    QTest::newRow("2x2 total") << 0 << "Total" << 29.0 << 0.0;
    // Record 1 is second, counts 10, 20, 30, 40.
    QTest::newRow("2x2 b") << 1 << "Fisher p (two-sided)" << 0.50447576985162823 << tight;
    QTest::newRow("2x2 b Yates p") << 1 << "Exact p of chi-square" << 0.50403586645250475 << tight;
    // Record 2 is the 3-row table 1 to 6; its Fisher p is just below 1, as computed.
    QTest::newRow("2x3 Fisher") << 2 << "Fisher p (two-sided)" << 0.99999999999999423 << tight;
    QTest::newRow("2x3 Pearson") << 2 << "Pearson chi-square" << 0.14141414141414146 << tight;
    // The trend values are allowed 1e-12 rather than the tight 1e-13.
    QTest::newRow("2x3 trend") << 2 << "Trend chi-square" << 0.12173913043478359 << 1e-12;
    QTest::newRow("2x3 trend p") << 2 << "Trend p" << 0.72715586366934237 << 1e-12;
    QTest::newRow("2x4 Fisher") << 3 << "Fisher p (two-sided)" << 0.00055794608212069872 << tight;
    QTest::newRow("2x4 G") << 3 << "G-square" << 18.002180277013636 << tight;
    QTest::newRow("2x4 G p") << 3 << "G-square p" << 0.00043939447185877413 << tight;
    QTest::newRow("2x4 trend p") << 3 << "Trend p" << 3.467107687269655e-05 << 1e-12;
    // The q-values adjust each Fisher p over all four tables: ranked, record 3 is 1st, record 0
    // 2nd, record 1 3rd, so q for record 0 is 0.0253277 * 4 / 2 = 0.0506554, for record 1 it is
    // 0.504476 * 4 / 3 = 0.672634, and for record 3 it is 0.000557946 * 4 = 0.00223178.
    QTest::newRow("q Fisher 1") << 0 << "Fisher q (Benjamini-Hochberg)" << 0.050655374067352384
                                << tight;
    QTest::newRow("q Fisher 2") << 1 << "Fisher q (Benjamini-Hochberg)" << 0.6726343598021709
                                << tight;
    QTest::newRow("q Fisher 4") << 3 << "Fisher q (Benjamini-Hochberg)" << 0.0022317843284827949
                                << tight;
    // These adjust the exact p of chi-square the same way; record 0 ranks 2nd, so 0.0411104 * 4 /
    // 2 = 0.0822208.
    QTest::newRow("q chi 1") << 0 << "Chi-square q (Benjamini-Hochberg)" << 0.082220828388614164
                             << tight;
    QTest::newRow("q chi 4") << 3 << "Chi-square q (Benjamini-Hochberg)" << 0.0026420109714126888
                             << tight;
}

void TestBatchProgram::values()
{
    QFETCH(int, record);
    QFETCH(QString, column);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const BatchRun run = runBatch({}, fourTables());
    QCOMPARE(run.exitCode, 0);
    const auto records = csvRecords(run.output);
    QCOMPARE(records.size(), 4);
    QVERIFY2(records[record].contains(column), qPrintable(column));
    bool number = false;
    const double value = records[record].value(column).toDouble(&number);
    QVERIFY2(number, qPrintable(records[record].value(column)));
    // The test is relative, |value - expected| <= tolerance * |expected|, and the message prints
    // 17 significant digits, enough to tell any two doubles apart.
    QVERIFY2(
        std::fabs(value - expected) <= tolerance * std::fabs(expected),
        qPrintable(QStringLiteral("%1, not %2").arg(value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestBatchProgram::badLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // a part of the message

    // Each message must contain the fragment, here the count of cells found.
    QTest::newRow("too few") << QByteArray("few,1,2,3") << "few"
                             << "has 3 counts";
    QTest::newRow("too many") << QByteArray("many,1,2,3,4,5,6,7,8,9,10,11,12") << "many"
                              << "has 12 counts";
    QTest::newRow("negative") << QByteArray("neg,1,-2,3,4") << "neg"
                              << "negative";
    QTest::newRow("fraction") << QByteArray("frac,1,2.5,3,4") << "frac"
                              << "2.5";
    // This is one past the largest count a table may hold, 99999999999999.
    QTest::newRow("past the limit") << QByteArray("huge,1,100000000000000,3,4") << "huge"
                                    << "100000000000000";
    QTest::newRow("total 0") << QByteArray("nil,0,0,0,0") << "nil"
                             << "total of 0";
    QTest::newRow("text") << QByteArray("word,1,two,3,4") << "word"
                          << "two";
    QTest::newRow("open quote") << QByteArray("\"open,1,2,3,4") << ""
                                << "Line 2";
}

void TestBatchProgram::badLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tables.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("good,1,2,3,4\n" + line + "\ngood again,5,6,7,8\n");
    file.close();

    const BatchRun run = runBatch({path});
    // Exit code 1: a line was bad, but every record was still written.
    QCOMPARE(run.exitCode, 1);
    const auto records = csvRecords(run.output);
    QCOMPARE(records.size(), 3); // nothing skipped, and the run goes on
    QCOMPARE(records[1].value(QStringLiteral("Line")), QStringLiteral("2"));
    QCOMPARE(records[1].value(QStringLiteral("Name")), name);
    QVERIFY2(records[1].value(QStringLiteral("Error")).contains(error),
             qPrintable(records[1].value(QStringLiteral("Error"))));
    // The bad line's record has no results, while the next good line has its own.
    QVERIFY(records[1].value(QStringLiteral("Fisher p (two-sided)")).isEmpty());
    QCOMPARE(records[2].value(QStringLiteral("Error")), QString());
    QVERIFY(!records[2].value(QStringLiteral("Fisher p (two-sided)")).isEmpty());
    const QString errors = QString::fromUtf8(run.errors);
    // Standard error holds exactly one line, for the bad line, starting with the path and line
    // number.
    QVERIFY2(errors.startsWith(path + QStringLiteral(":2: ")), qPrintable(errors));
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
}

void TestBatchProgram::exitStatus()
{
    // Exit code 0 when every line is good, 1 when any line is bad, and 2 when the run cannot go
    // on: a missing file, a bad option value, an unknown option or a folder as input.
    QCOMPARE(runBatch({}, "1,2,3,4\n").exitCode, 0);
    QCOMPARE(runBatch({}, "1,2,3,4\n1,2,3\n").exitCode, 1);
    const BatchRun missing = runBatch({QStringLiteral("/nonexistent/tables.csv")});
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.output.isEmpty());
    // On exit code 2 no output is written, and the system's reason for the missing file is
    // reported.
    QVERIFY2(QString::fromLocal8Bit(missing.errors).contains(systemReason(ENOENT)), missing.errors);
    QCOMPARE(runBatch({QStringLiteral("--threads"), QStringLiteral("0")}).exitCode, 2);
    QCOMPARE(runBatch({QStringLiteral("--columns"), QStringLiteral("bogus")}).exitCode, 2);
    QCOMPARE(runBatch({QStringLiteral("--bogus")}).exitCode, 2);
    QCOMPARE(runBatch({QDir::tempPath()}).exitCode, 2); // a folder
}

void TestBatchProgram::standardInput()
{
    const BatchRun none = runBatch({}, fourTables());
    // "-" names standard input and must give the same bytes as no argument.
    const BatchRun dash = runBatch({QStringLiteral("-")}, fourTables());
    QCOMPARE(none.exitCode, 0);
    QCOMPARE(dash.output, none.output);
    QCOMPARE(csvRecords(none.output).size(), 4);
    // The output starts with the Line, Name, Error and Rows columns, then the counts from A, and
    // its lines end in CRLF.
    QVERIFY(none.output.startsWith("Line,Name,Error,Rows,A,B,"));
    QVERIFY(none.output.endsWith("\r\n"));
}

void TestBatchProgram::sameBytesOnAnyThreads()
{
    // Enough lines for several chunks, of every size, some bad.
    QByteArray input;
    for (int i = 0; i < 60000; ++i) {
        const int rows = i % 50 == 0 ? 4 + i / 50 % 2 : 2 + i % 2; // larger ones take longer
        input += "t" + QByteArray::number(i);
        for (int cell = 0; cell < 2 * rows; ++cell)
            input += ',' + QByteArray::number((i * 7 + cell * 13) % 41 + (i % 97 == 0 ? -1 : 0));
        input += '\n';
    }
    const QStringList columns{QStringLiteral("--columns"),
                              QStringLiteral("counts,fisher,q-values")};
    const BatchRun one =
        runBatch(QStringList{QStringLiteral("-t"), QStringLiteral("1")} + columns, input);
    const BatchRun three =
        runBatch(QStringList{QStringLiteral("-t"), QStringLiteral("3")} + columns, input);
    QCOMPARE(one.exitCode, 1);
    QCOMPARE(three.exitCode, 1);
    // Output and errors must be the same bytes on one thread and on three.
    QVERIFY(one.output == three.output);
    QVERIFY(one.errors == three.errors);
    const auto records = csvRecords(one.output);
    QCOMPARE(records.size(), 60000);
    // Every 997th record is checked for its line number, so the records follow input order,
    // numbered from 1.
    for (int i = 0; i < records.size(); i += 997)
        QCOMPARE(records[i].value(QStringLiteral("Line")), QString::number(i + 1));
}

void TestBatchProgram::exportedFile()
{
    // As "Export data sets as CSV…" writes it (textreport/datasetscsv.cpp).
    const QByteArray exported =
        "Data set,Rows,Column variable,Row variable,Column category 1,Column category 2,"
        "Row category 1,Row category 2,Row category 3,Row category 4,Row category 5,"
        "A,B,C,D,E,F,G,H,I,J,Chi-square (Yates for 2 x 2),d.f.,Phi (Yates for 2 x 2),"
        "Exact p of chi-square,Fisher p (two-sided),Fisher p is\r\n"
        "1,2,Outcome,Group,Yes,No,a,b,,,,12,5,3,9,,,,,,,4.171457749766574,1,"
        "0.3792668858226434,0.04111041419430707,0.025327687033676143,exact\r\n"
        "2,3,Outcome,Group,Yes,No,a,b,c,,,1,2,3,4,5,6,,,,,0.1414141414141414,2,"
        "0.08206099398622183,0.9317347845681871,1,exact\r\n";
    // The program reads the window's export as its input and must write the selected columns with
    // the same text as the export.
    const BatchRun run = runBatch(
        {QStringLiteral("--columns"), QStringLiteral("counts,chi-square,fisher")}, exported);
    QCOMPARE(run.exitCode, 0);
    const auto records = csvRecords(run.output);
    QCOMPARE(records.size(), 2);
    for (const QString &column :
         {QStringLiteral("Chi-square (Yates for 2 x 2)"), QStringLiteral("d.f."),
          QStringLiteral("Phi (Yates for 2 x 2)"), QStringLiteral("Exact p of chi-square"),
          QStringLiteral("Fisher p (two-sided)"), QStringLiteral("Fisher p is")}) {
        const QList<QStringList> rows = csvRows(exported);
        const qsizetype index = rows[0].indexOf(column);
        QCOMPARE(records[0].value(column), rows[1][index]);
        QCOMPARE(records[1].value(column), rows[2][index]);
    }
    // The data set number is read as the name, and the 3-row table keeps its Rows.
    QCOMPARE(records[1].value(QStringLiteral("Name")), QStringLiteral("2"));
    QCOMPARE(records[1].value(QStringLiteral("Rows")), QStringLiteral("3"));
}

void TestBatchProgram::fullDisk()
{
    FullDisk disk;
    // When the full disk cannot be set up, the test is skipped with the reason given.
    if (const QString reason = disk.mount(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY(disk.fill() >= 0);
    const QString target = disk.filePath(QStringLiteral("results.csv"));
    const BatchRun run = runBatch({QStringLiteral("-o"), target}, fourTables());
    // The write fails for lack of space, so the run ends with exit code 2 and the reason ENOSPC.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromLocal8Bit(run.errors).contains(systemReason(ENOSPC)), run.errors);
    QCOMPARE(disk.entries(), QStringList()); // neither the file nor a temporary one
}

void TestBatchProgram::fileSizeLimit()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("results.csv"));
    QByteArray input;
    for (int i = 0; i < 2000; ++i)
        input += "x,1,2,3,4\n";
    // The modifier runs in the child only, so the 16 KiB limit on file size applies to the
    // program; 2000 records exceed it, and the write past it must be reported as EFBIG.
    const BatchRun run = runBatch({QStringLiteral("-o"), target}, input, [](QProcess &process) {
        process.setChildProcessModifier([] {
            const rlimit limit{16 * 1024, 16 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    });
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromLocal8Bit(run.errors).contains(systemReason(EFBIG)), run.errors);
    // The folder must end empty: no partial results and no temporary file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestBatchProgram::fullStandardOutput()
{
    const BatchRun run = runBatch({}, fourTables(), [](QProcess &process) {
        // /dev/full takes no writes and fails them with ENOSPC, which must be reported with exit
        // code 2.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromLocal8Bit(run.errors).contains(systemReason(ENOSPC)), run.errors);
}

void TestBatchProgram::closedPipe()
{
    int ends[2];
    // With the read end closed before the run, every write to the pipe fails with EPIPE.
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]); // nothing will read
    const int writeEnd = ends[1];
    const BatchRun run = runBatch({}, fourTables(), [writeEnd](QProcess &process) {
        // In the child, dup2 makes the pipe's write end its standard output.
        process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    });
    ::close(writeEnd);
    // A write with no reader ends the run with exit code 2 and the reason EPIPE.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromLocal8Bit(run.errors).contains(systemReason(EPIPE)), run.errors);
}

void TestBatchProgram::interrupt()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("results.csv"));
    QProcess process;
    process.start(QStringLiteral(VELDRAN_BATCH_PROGRAM), {QStringLiteral("-o"), target});
    QVERIFY(process.waitForStarted());
    process.write("1,2,3,4\n"); // and standard input stays open: the run goes on
    QDir dir(folder.path());
    const auto entries = [&dir] {
        return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    // Waits up to 20 seconds for one entry to appear, so the signal arrives while the run is
    // writing its temporary file.
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), 1, 20000); // the temporary file
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(20000));
    // SIGINT ends the process as a crash exit, yet the folder must be empty: the temporary file is
    // gone.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(entries(), QStringList());
}

QTEST_GUILESS_MAIN(TestBatchProgram)
#include "tst_batchprogram.moc"
