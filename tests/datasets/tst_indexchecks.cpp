#include "datasets/calculate.h"
#include "datasets/datasets.h"
#include "datasets/resultrows.h"

#include <QProcess>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>

// Cells are read by letter, tables have 2 to 5 rows and data sets are numbered 1 to at
// most 100. Should a caller hand in something else, an assertion must say so in a debug build
// rather than read or write beside an array. This test compiles the statistics and data sets
// with assertions on whatever the build type, and runs each bad call in a child process
// of its own, since an assertion ends the process.

namespace
{

const QStringList kTwelveBoxes(12, QStringLiteral("10"));

Analysis::Evaluation evaluated(std::array<std::array<double, 2>, 2> counts)
{
    Analysis::Table table;
    table.counts = {counts[0], counts[1]};
    return Analysis::evaluate(table);
}

// A run with `count` data sets of the 2 x 2 table 10 20 / 30 40.
Analysis::DataSets runOf(int count)
{
    Analysis::DataSets dataSets;
    for (int i = 0; i < count; ++i)
        dataSets.add(evaluated({{{10, 20}, {30, 40}}}));
    return dataSets;
}

const std::map<QString, std::function<void()>> &probes()
{
    static const std::map<QString, std::function<void()>> all = {
        {"valid table",
         [] {
             Analysis::DataSets dataSets = runOf(Analysis::DataSets::kMaxCount - 1);
             Analysis::calculate({"10", "20", "30", "40"}, 2, dataSets);
             dataSets.evaluation(Analysis::DataSets::kMaxCount);
         }},
        {"calculate with table size 6",
         [] {
             Analysis::DataSets dataSets;
             Analysis::calculate(kTwelveBoxes, 6, dataSets);
         }},
        {"calculate with table size 1",
         [] {
             Analysis::DataSets dataSets;
             Analysis::calculate(kTwelveBoxes, 1, dataSets);
         }},
        {"evaluate a table of 6 rows",
         [] {
             Analysis::Table table;
             table.rows = 6;
             Analysis::evaluate(table);
         }},
        {"cell past the table's rows",
         [] {
             Analysis::Table table;
             table.cell(4);
         }},
        {"add a data set to a full run",
         [] {
             runOf(Analysis::DataSets::kMaxCount).add(evaluated({{{10, 20}, {30, 40}}}));
         }},
        {"add a refused table",
         [] {
             Analysis::DataSets().add(evaluated({{{1, 2}, {3, 4}}}));
         }},
        {"data set 0", [] { runOf(1).evaluation(0); }},
        {"data set past the run", [] { runOf(1).table(2); }},
        {"result rows of table size 1", [] { Analysis::resultRows(1, 3, 0.2, 0.05, 1); }},
    };
    return all;
}

// Qt's assertions (the data sets) say "ASSERT", the C library's (the statistics)
// "Assertion ... failed".
bool failedAssertion(const QString &errors)
{
    return errors.contains(QLatin1String("ASSERT")) || errors.contains(QLatin1String("Assertion"));
}

} // namespace

class IndexChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badIndexFailsLoudly_data();
    void badIndexFailsLoudly();
};

void IndexChecksTest::badIndexFailsLoudly_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("asserts");

    for (const auto &[name, run] : probes())
        QTest::newRow(qPrintable(name)) << name << (name != QLatin1String("valid table"));
}

void IndexChecksTest::badIndexFailsLoudly()
{
    QFETCH(QString, probe);
    QFETCH(bool, asserts);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), probe});
    QVERIFY(child.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (asserts) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(failedAssertion(errors), qPrintable(errors));
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(!failedAssertion(errors), qPrintable(errors));
    }
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0) {
        probes().at(QString::fromLocal8Bit(argv[2]))();
        return 0;
    }
    QCoreApplication app(argc, argv);
    IndexChecksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_indexchecks.moc"
