/*
 * Checks Analysis::calculate, which reads a table of two boxes per row, 2 to 5 rows in these
 * cases. It works out chi-square, phi and the probability line and, when it accepts, stores the
 * table as the next numbered data set. Each test starts from an empty Analysis::DataSets, reset in
 * init and passed through calculateTable, so data-set numbers begin at 1. Accepted cases check the
 * Outcome's result rows and the stored Evaluation. Refused cases check the message, the beep flag
 * and that the store is left as it was. Reference values come by hand, from exact rationals, or
 * from repeating the sum in the same order.
 */
#include "datasets/calculate.h"
#include "datasets/datasets.h"
#include "stats/polynomialtail.h"
#include "statstext/exactnotes.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace
{

// 17 significant digits, so each text reads back as exactly the same double.
QStringList texts(std::initializer_list<double> values)
{
    QStringList result;
    for (double v : values)
        result << QString::number(v, 'g', 17);
    return result;
}

// The tolerance is relative to |b| above 1 and absolute below it, so references near zero still
// compare.
bool close(double a, double b, double tolerance = 1e-12)
{
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
}

} // namespace

class ChiSquareTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void acceptedTables_data();
    void acceptedTables();
    void dataSetKeepsTableAndExpected_data();
    void dataSetKeepsTableAndExpected();
    void yatesTermIsNotClamped();
    void refusals_data();
    void refusals();
    void smallExpectedStopsAtFirstCell();
    void refusedThenAcceptedTakesTheNumber();
    void differentSizesKeepTheirRows();
    void hiddenBoxesAreNotRead();
    void runHoldsHundredDataSets();
    void chiOfZeroIsHarmless();
    void nearlyIndependentLargeTables_data();
    void nearlyIndependentLargeTables();
    void listedChiSquareKeepsItsLastDigits_data();
    void listedChiSquareKeepsItsLastDigits();
    void exactNoteOfAcceptedTable();

private:
    // Boxes are read in letter order, two per row; only the first 2 × rows of them are used.
    Analysis::Outcome calculateTable(int rows, const QStringList &boxes)
    {
        return Analysis::calculate(boxes, rows, m_dataSets);
    }

    // The store that every calculate call works on, and that tests check afterwards.
    Analysis::DataSets m_dataSets;
};

void ChiSquareTest::init()
{
    // A fresh, empty store before every test and data row.
    m_dataSets = {};
}

void ChiSquareTest::acceptedTables_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("chi");
    QTest::addColumn<QStringList>("resultRows");

    // Expected counts are 12, 18, 28 and 42, so each |O − E| is 2, less 0.5 for Yates: chi = 2.25
    // × (1/12 + 1/18 + 1/28 + 1/42) = 25/56. The shown digits are cut, not rounded: 0.446 prints
    // as 0.44, and phi 0.0668 as 0.06.
    QTest::newRow("2x2") << int(2) << texts({10, 20, 30, 40}) << 25.0 / 56
                         << QStringList{"1******", "Chi-Square = 0.44 (with 1 d.f.)",
                                        "Phi        = 0.06", "Probability > 0.1", "\r"};
    QTest::newRow("2x2 between thresholds")
        << int(2) << texts({25, 15, 25, 35}) << 27.0 / 8
        << QStringList{"1******", "Chi-Square = 3.37 (with 1 d.f.)", "Phi        = 0.18",
                       "Probability = 0.065", "\r"};
    // Every row totals 20, and the columns total 28 and 32 of 60. With more than 2 rows there is
    // no Yates term, and d.f. is rows − 1.
    QTest::newRow("2x3") << int(3) << texts({12, 8, 9, 11, 7, 13}) << 285.0 / 112
                         << QStringList{"1******", "Chi-Square = 2.54 (with 2 d.f.)",
                                        "Phi        = 0.20", "Probability > 0.1", "\r"};
    // 17.2758 shows as 17.2, cut as in the 2 x 2 case.
    QTest::newRow("2x4") << int(4) << texts({20, 10, 15, 25, 30, 20, 10, 30}) << 17.27581699346405
                         << QStringList{"1******", "Chi-Square = 17.2 (with 3 d.f.)",
                                        "Phi        = 0.32", "Probability < 0.001", "\r"};
    QTest::newRow("2x4 below threshold")
        << int(4) << texts({20, 20, 20, 20, 20, 20, 20, 25}) << 0.4044117647058817
        << QStringList{"1******", "Chi-Square = 0.40 (with 3 d.f.)", "Phi        = 0.04",
                       "Probability > 0.1", "\r"};
    QTest::newRow("2x5") << int(5) << texts({10, 20, 15, 15, 20, 10, 25, 5, 5, 25})
                         << 33.333333333333336
                         << QStringList{"1******", "Chi-Square = 33.3 (with 4 d.f.)",
                                        "Phi        = 0.47", "Probability < 0.001", "\r"};
    // Rows total 10 and 30, and the columns 20 and 20 of 40, so the first row's expected counts
    // are exactly 5. They are accepted, so only expected counts below 5 are refused.
    QTest::newRow("expected exactly 5")
        << int(2) << texts({5, 5, 15, 15}) << 2.0 / 15
        << QStringList{"1******", "Chi-Square = 0.13 (with 1 d.f.)", "Phi        = 0.05",
                       "Probability > 0.1", "\r"};
    // 12.5 is taken as a count as it stands.
    QTest::newRow("fraction used unchanged")
        << int(2) << QStringList{"12.5", "20", "30", "40"} << 0.041990546218487544
        << QStringList{"1******", "Chi-Square = 0.04 (with 1 d.f.)", "Phi        = 0.02",
                       "Probability > 0.1", "\r"};
}

void ChiSquareTest::acceptedTables()
{
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);
    QFETCH(double, chi);
    QFETCH(QStringList, resultRows);

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(outcome.accepted);
    QVERIFY(outcome.message.isEmpty());
    QCOMPARE(outcome.dataSet, 1);
    QCOMPARE(m_dataSets.count(), 1);
    QCOMPARE(m_dataSets.table(1).rows, rows);
    const double listed = m_dataSets.evaluation(1).chi;
    QVERIFY2(close(listed, chi), qPrintable(QString::number(listed, 'g', 17)));
    QCOMPARE(outcome.rows, resultRows);
    QCOMPARE(m_dataSets.resultRows(1), resultRows);
}

void ChiSquareTest::dataSetKeepsTableAndExpected_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<double>>("expected"); // row total x column total / N, by hand
    QTest::addColumn<double>("total");

    // Rows total 30 and 70 and columns 40 and 60, so the first expected count is 30 × 40 / 100 =
    // 12.
    QTest::newRow("2x2") << 2 << texts({10, 20, 30, 40}) << QList<double>{12, 18, 28, 42} << 100.0;
    QTest::newRow("2x3") << 3 << texts({12, 8, 9, 11, 7, 13})
                         << QList<double>{20.0 * 28 / 60, 20.0 * 32 / 60, 20.0 * 28 / 60,
                                          20.0 * 32 / 60, 20.0 * 28 / 60, 20.0 * 32 / 60}
                         << 60.0;
    QTest::newRow("fraction") << 2 << QStringList{"12.5", "20", "30", "40"}
                              << QList<double>{32.5 * 42.5 / 102.5, 32.5 * 60 / 102.5,
                                               70 * 42.5 / 102.5, 70 * 60 / 102.5}
                              << 102.5;
}

// The data set is the table as entered, its boxes read as numbers, with the expected
// frequencies its chi-square was worked out from.
void ChiSquareTest::dataSetKeepsTableAndExpected()
{
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);
    QFETCH(QList<double>, expected);
    QFETCH(double, total);

    QVERIFY(calculateTable(rows, boxes).accepted);
    const Analysis::Evaluation &evaluation = m_dataSets.evaluation(1);
    QCOMPARE(evaluation.table.rows, rows);
    // Boxes and expected counts are both indexed by letter, 2 × row + column.
    for (int letter = 0; letter < 2 * rows; ++letter) {
        QCOMPARE(evaluation.table.cell(letter), boxes[letter].toDouble());
        QVERIFY(close(evaluation.expected[letter], expected[letter]));
    }
    QCOMPARE(evaluation.total, total);
}

void ChiSquareTest::yatesTermIsNotClamped()
{
    // Expected 15, 15, 15, 15: every |O − E| is 0, each term adds 0.25 / 15.
    QVERIFY(calculateTable(2, texts({15, 15, 15, 15})).accepted);
    // Yates' |O − E| − 0.5 is −0.5 here, and it is squared as it is, not raised to 0.
    QVERIFY(close(m_dataSets.evaluation(1).chi, 4 * (0.25 / 15)));
}

void ChiSquareTest::refusals_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("beep");

    // Empty, zero or non-numeric boxes are refused quietly as not entered. A small expected count
    // or a sum that is not finite is refused with a beep.
    const QString notAll = Analysis::kNotAllEnteredMessage;
    QTest::newRow("empty box") << int(2) << QStringList{"10", "", "30", "40"} << notAll << false;
    // A box reading zero counts as not entered, whether written 0 or 00.
    QTest::newRow("box holding 0")
        << int(2) << QStringList{"10", "0", "30", "40"} << notAll << false;
    QTest::newRow("box holding 00")
        << int(2) << QStringList{"00", "20", "30", "40"} << notAll << false;
    QTest::newRow("caption letter")
        << int(2) << QStringList{"A", "20", "30", "40"} << notAll << false;
    QTest::newRow("caption then digit")
        << int(2) << QStringList{"A5", "20", "30", "40"} << notAll << false;
    // Only the tenth box of the 2 x 5 is wrong, and it is still read.
    QTest::newRow("last box of 2x5")
        << int(5) << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "J"} << notAll
        << false;
    QTest::newRow("expected below 5")
        << int(2) << texts({3, 7, 10, 20}) << Analysis::kSmallExpectedMessage << true;
    // Far too long to be a finite number, so it is refused with the non-finite message.
    QTest::newRow("too many digits")
        << int(2) << QStringList{QString(400, QLatin1Char('9')), "20", "30", "40"}
        << Analysis::kNotFiniteMessage << true;
    // The counts sum to 0, so N cannot be divided by.
    QTest::newRow("total of zero")
        << int(2) << QStringList{"10", "-10", "-10", "10"} << Analysis::kNotFiniteMessage << true;
    // Each 1e308 is finite, but their sum overflows.
    QTest::newRow("sum overflows") << int(2) << QStringList{"1e308", "1e308", "1e308", "1e308"}
                                   << Analysis::kNotFiniteMessage << true;
}

void ChiSquareTest::refusals()
{
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(bool, beep);

    // One data set before, so a refusal must leave it alone.
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    const QStringList rowsBefore = m_dataSets.resultRows(1);

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(!outcome.accepted);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.beep, beep);
    QVERIFY(outcome.rows.isEmpty());
    QCOMPARE(m_dataSets.count(), 1);
    // The earlier data set keeps its rows and its table.
    QCOMPARE(m_dataSets.resultRows(1), rowsBefore);
    QCOMPARE(m_dataSets.table(1).rows, 2);
    QCOMPARE(m_dataSets.table(1).cell(0), 10.0);
}

void ChiSquareTest::smallExpectedStopsAtFirstCell()
{
    // Expected A = 13/4 fails; the message says three lines, once.
    const Analysis::Outcome outcome = calculateTable(2, texts({3, 7, 10, 20}));
    QCOMPARE(outcome.message.split(QLatin1Char('\r')),
             (QStringList{"WARNING!!!", "Expected cell frequencies less than 5",
                          "Chi Square analysis not valid!"}));
    QVERIFY(outcome.smallExpected());
    // Row total 10 × column total 13 / N 40 = 3.25. The Outcome still carries its Evaluation,
    // though nothing is stored.
    QCOMPARE(outcome.evaluation.expected[0], 13.0 / 4);
    QVERIFY(m_dataSets.isEmpty()); // a refused table is no data set
}

void ChiSquareTest::refusedThenAcceptedTakesTheNumber()
{
    QStringList allRows;
    // Three accepted tables of five result rows each fill rows 0 to 14.
    for (int i = 0; i < 3; ++i)
        allRows << calculateTable(2, texts({10, 20, 30, 40})).rows;
    // Refused for a small expected count, so it takes no data-set number.
    QVERIFY(!calculateTable(3, texts({3, 7, 10, 20, 30, 40})).accepted);
    QCOMPARE(m_dataSets.count(), 3);
    const Analysis::Outcome last = calculateTable(2, texts({25, 15, 25, 35}));
    QVERIFY(last.accepted);
    allRows << last.rows;

    // Row 15 heads the next data set and reads 4, not 5.
    QCOMPARE(allRows.size(), 20);
    QCOMPARE(allRows.at(15), "4******");
    QCOMPARE(last.dataSet, 4);
    QCOMPARE(m_dataSets.count(), 4);
    QCOMPARE(m_dataSets.table(4).rows, 2);
    QCOMPARE(m_dataSets.table(4).cell(0), 25.0);
}

void ChiSquareTest::differentSizesKeepTheirRows()
{
    QVERIFY(calculateTable(5, texts({10, 20, 15, 15, 20, 10, 25, 5, 5, 25})).accepted);
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    QCOMPARE(m_dataSets.table(1).rows, 5);
    QCOMPARE(m_dataSets.table(2).rows, 2);
    // cell(9), the tenth box, is the 2 x 5 table's last count.
    QCOMPARE(m_dataSets.table(1).cell(9), 25.0);
    // A 2 x 2 data set keeps zeros in the rows it does not use.
    QCOMPARE(m_dataSets.table(2).counts[4][1], 0.0);
}

void ChiSquareTest::hiddenBoxesAreNotRead()
{
    // After a switch from 2x5 back to 2x2, boxes E to J may hold anything.
    const QStringList boxes{"10", "20", "30", "40", "0", "", "x", "G", "1e999", "-"};
    // Boxes beyond 2 × rows are not read, so the junk in them neither refuses the table nor enters
    // it.
    const Analysis::Outcome outcome = calculateTable(2, boxes);
    QVERIFY(outcome.accepted);
    QCOMPARE(m_dataSets.table(1).rows, 2);
    QCOMPARE(m_dataSets.table(1).counts[2][0], 0.0);
}

void ChiSquareTest::runHoldsHundredDataSets()
{
    for (int i = 1; i <= Analysis::DataSets::kMaxCount; ++i)
        QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    // kMaxCount is 100, as this count shows.
    QCOMPARE(m_dataSets.count(), 100);
    QVERIFY(m_dataSets.full());
    QCOMPARE(m_dataSets.table(100).cell(0), 10.0);

    // One more table is refused with the store-full message, and data set 100 is not replaced.
    const Analysis::Outcome outcome = calculateTable(2, texts({11, 20, 30, 40}));
    QVERIFY(!outcome.accepted);
    QCOMPARE(outcome.message, Analysis::kStoreFullMessage);
    QVERIFY(outcome.message.contains("100 data sets"));
    QVERIFY(outcome.message.contains("save"));
    QCOMPARE(m_dataSets.count(), 100);
    QCOMPARE(m_dataSets.table(100).cell(0), 10.0);
}

void ChiSquareTest::chiOfZeroIsHarmless()
{
    // Proportional rows give chi-square 0; its logarithm is −inf.
    const Analysis::Outcome outcome = calculateTable(3, texts({10, 10, 10, 10, 10, 10}));
    QVERIFY(outcome.accepted);
    QCOMPARE(m_dataSets.evaluation(1).chi, 0.0);
    // An exact zero prints as "0", where a tiny positive value prints "0.00", as in the
    // near-independent tables below.
    QCOMPARE(outcome.rows.at(1), "Chi-Square = 0 (with 2 d.f.)");
    QCOMPARE(outcome.rows.at(3), "Probability > 0.1");
    QVERIFY(std::isinf(Analysis::polynomialTailEstimate(0, 3))); // computed, never shown
}

void ChiSquareTest::nearlyIndependentLargeTables_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("chi");
    QTest::addColumn<double>("phi");

    // chi and phi from exact rational arithmetic (a separate computation).
    QTest::newRow("2x2") << int(2) << texts({94698, 16, 64160, 10}) << 1.205340312134039e-07
                         << 8.709931878542228e-07;
    QTest::newRow("2x3") << int(3) << texts({16701, 19126, 14365, 16451, 14814, 16965})
                         << 7.178291574417496e-07 << 2.7006260623468836e-06;
}

void ChiSquareTest::nearlyIndependentLargeTables()
{
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);
    QFETCH(double, chi);
    QFETCH(double, phi);

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(outcome.accepted);
    const Analysis::Evaluation &listed = m_dataSets.evaluation(1);
    // Chi-square this small comes from nearly cancelling terms, so a relative tolerance of 1e-6 is
    // used instead of the default 1e-12.
    QVERIFY2(close(listed.chi, chi, 1e-6), qPrintable(QString::number(listed.chi, 'g', 17)));
    QVERIFY(close(listed.phi, phi, 1e-6));
    // d.f. is rows − 1.
    const QString df = QString::number(rows - 1);
    QCOMPARE(outcome.rows.at(1), "Chi-Square = 0.00 (with " + df + " d.f.)");
    QCOMPARE(outcome.rows.at(2), "Phi        = 0.00");
    QCOMPARE(outcome.rows.at(3), "Probability > 0.1");
}

void ChiSquareTest::listedChiSquareKeepsItsLastDigits_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");

    // Tables whose O - E from the counts themselves and O - E from the rounded expected
    // count differ in their last digits.
    QTest::newRow("2x2 near independence") << 2 << texts({94698, 16, 64160, 10});
    QTest::newRow("2x3 near independence")
        << 3 << texts({16701, 19126, 14365, 16451, 14814, 16965});
    QTest::newRow("2x4 below threshold") << 4 << texts({20, 20, 20, 20, 20, 20, 20, 25});
    QTest::newRow("2x5 fractions") << 5 << QStringList{"10.3", "20.7", "15.1", "15.9", "20.2",
                                                       "10.4", "25.5", "5.6",  "5.7",  "25.8"};
}

// The CSV export writes chi-square, phi and the exact p to the last digit, so the listed
// chi-square is, bit for bit, what it has always been: N and the terms added cell by cell
// in letter order, O - E as the count minus its rounded expected count, Yates'
// correction for a 2 x 2.
void ChiSquareTest::listedChiSquareKeepsItsLastDigits()
{
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);

    std::vector<double> counts;
    for (const QString &box : boxes)
        counts.push_back(box.toDouble());
    double total = 0;
    for (double count : counts)
        total += count;
    double chi = 0;
    for (int letter = 0; letter < 2 * rows; ++letter) {
        const int row = letter / 2;
        const int column = letter % 2;
        // The column total is summed again for each letter; the row is letter / 2 and the column
        // letter % 2.
        double columnTotal = 0;
        for (int r = 0; r < rows; ++r)
            columnTotal += counts[2 * r + column];
        const double expected = (counts[2 * row] + counts[2 * row + 1]) * columnTotal / total;
        // The 0.5 correction applies only when rows is 2, as in a 2 x 2.
        const double deviation = std::fabs(counts[letter] - expected) - (rows == 2 ? 0.5 : 0);
        chi += deviation * deviation / expected;
    }

    QVERIFY(calculateTable(rows, boxes).accepted);
    const Analysis::Evaluation &listed = m_dataSets.evaluation(1);
    // Comparing 17-digit texts checks the doubles bit for bit, not within a tolerance.
    QCOMPARE(QString::number(listed.chi, 'g', 17), QString::number(chi, 'g', 17));
    // Phi is sqrt(chi / N), built from the same reference chi.
    QCOMPARE(QString::number(listed.phi, 'g', 17),
             QString::number(std::sqrt(chi / total), 'g', 17));
}

void ChiSquareTest::exactNoteOfAcceptedTable()
{
    // chi = 285/112 with 2 d.f.: the tail is exp(-285/224) = 0.28017...
    const Analysis::Outcome outcome = calculateTable(3, texts({12, 8, 9, 11, 7, 13}));
    const QString note = "Exact upper-tail probability of chi-square 2.545 with 2 d.f.: p = 0.28";
    QCOMPARE(Analysis::exactTailNote(outcome.evaluation), note);
    // Made from the data set, as the results list asks for it, also once others follow.
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    // evaluation(1) is the first data set, read after a second one was added.
    QCOMPARE(Analysis::exactTailNote(m_dataSets.evaluation(1)), note);
}

// No widgets are needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(ChiSquareTest)
#include "tst_chisquare.moc"
