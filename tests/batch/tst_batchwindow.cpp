/*
 * For six tables, from 2 x 2 to 2 x 5, runs the batch program on one line and checks its text
 * against what the window's own code gives. The export columns come from dataSetsCsv, and the
 * details window's numbers are formatted by defaultDecimalText. Every comparison is of strings, so
 * equal means equal to the last printed digit. Tables with more than two rows check the trend
 * test, and 2 x 2 tables check the effect measures and the conditional MLE odds ratio.
 */
#include "batchprocess.h"

#include "datasets/numbertext.h"
#include "stats/counttable.h"
#include "stats/evaluation.h"
#include "stats/exact/fisherexact.h"
#include "stats/tabledetails.h"
#include "textreport/datasetscsv.h"

#include <QTest>

// The same table gives the same numbers, to the last digit, in veldran-batch as in the
// window: its results list and CSV export, and its details window (the event the left
// column, row 2 the reference, as the details window opens).
class TestBatchWindow : public QObject
{
    Q_OBJECT

private slots:
    void sameNumbers_data();
    void sameNumbers();
};

void TestBatchWindow::sameNumbers_data()
{
    QTest::addColumn<QList<double>>("counts");
    QTest::newRow("2x2") << QList<double>{12, 25, 13, 19};
    QTest::newRow("2x2 large") << QList<double>{976, 976, 944, 1012};
    QTest::newRow("2x2 far") << QList<double>{300, 10, 20, 290};
    QTest::newRow("2x3") << QList<double>{236, 239, 504, 466, 236, 273};
    QTest::newRow("2x4") << QList<double>{20, 10, 15, 15, 10, 20, 5, 25};
    QTest::newRow("2x5") << QList<double>{30, 12, 25, 18, 20, 20, 15, 26, 9, 31};
}

void TestBatchWindow::sameNumbers()
{
    QFETCH(QList<double>, counts);
    Analysis::Table table;
    // Counts come row by row, two per row, so 6 counts give 3 rows; letter / 2 is the row and
    // letter % 2 the column, so counts[3] goes to row 1, column 1.
    table.rows = int(counts.size() / 2);
    QByteArray line = "t";
    for (int letter = 0; letter < counts.size(); ++letter) {
        table.counts[letter / 2][letter % 2] = counts[letter];
        // The batch line carries the same counts as whole numbers, for example t,12,25,13,19.
        line += ',' + QByteArray::number(qint64(counts[letter]));
    }
    const BatchRun run = runBatch({}, line + '\n');
    QCOMPARE(run.exitCode, 0);
    const auto records = csvRecords(run.output);
    QCOMPARE(records.size(), 1);
    const QHash<QString, QString> &batch = records[0];

    // The results list and the CSV export, by the export's own code.
    DataSetCsvRow dataSet;
    dataSet.number = 1;
    // The export row is filled as the window fills it, with the evaluation and the Fisher result,
    // and the table must be accepted.
    dataSet.evaluation = Analysis::evaluate(table);
    QVERIFY(dataSet.evaluation.accepted());
    dataSet.fisher = Analysis::fisherExactTest(table.usedRows());
    // With no settings and one data set, exported[0] is the heading and exported[1] the data set's
    // line.
    const QList<QStringList> exported = csvRows(dataSetsCsv({}, {dataSet}).toUtf8());
    for (const QString &column :
         {QStringLiteral("Chi-square (Yates for 2 x 2)"), QStringLiteral("d.f."),
          QStringLiteral("Phi (Yates for 2 x 2)"), QStringLiteral("Exact p of chi-square"),
          QStringLiteral("Fisher p (two-sided)"), QStringLiteral("Fisher p is")})
        QCOMPARE(batch.value(column), exported[1][exported[0].indexOf(column)]);

    // The details window's numbers.
    const Analysis::TableDetails details =
        Analysis::tableDetails(table.usedRows(), 0, Analysis::defaultReferenceRow(table.rows));
    const auto same = [&batch](const char *column, double value) {
        // Each batch field must be exactly the default decimal text of the value in the details
        // window.
        QCOMPARE(batch.value(QString::fromLatin1(column)), Analysis::defaultDecimalText(value));
    };
    same("Pearson chi-square", details.tests.pearson.statistic);
    same("Pearson p", details.tests.pearson.p);
    same("G-square", details.tests.likelihoodRatio.statistic);
    same("G-square p", details.tests.likelihoodRatio.p);
    if (table.rows > 2) {
        QVERIFY(details.tests.trend);
        same("Trend chi-square", details.tests.trend->statistic);
        same("Trend p", details.tests.trend->p);
        // Tables with more than two rows end here, so the comparisons and Fisher's odds ratio are
        // checked only for 2 x 2 tables.
        return;
    }
    // At index 0 is the comparison of a 2 x 2 table's two rows.
    const Analysis::RowComparison &comparison = details.effects.comparisons.at(0);
    same("Odds ratio", comparison.oddsRatio.value);
    same("Odds ratio lower", comparison.oddsRatio.lower);
    same("Odds ratio upper", comparison.oddsRatio.upper);
    same("Risk ratio", comparison.riskRatio.value);
    same("Risk ratio lower", comparison.riskRatio.lower);
    same("Risk ratio upper", comparison.riskRatio.upper);
    same("Risk difference", comparison.riskDifference.value);
    same("Risk difference lower", comparison.riskDifference.lower);
    same("Risk difference upper", comparison.riskDifference.upper);
    QVERIFY(details.fisher);
    same("Conditional MLE odds ratio", details.fisher->oddsRatio);
    same("Conditional MLE odds ratio lower", details.fisher->lower);
    same("Conditional MLE odds ratio upper", details.fisher->upper);
}

QTEST_GUILESS_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
