#include "datasets/calculate.h"
#include "datasets/datastore.h"
#include "datasets/resultrows.h"
#include "stats/polynomialtail.h"
#include "statstext/exactnotes.h"

#include <QTest>

#include <cmath>

namespace
{

QStringList texts(std::initializer_list<double> values)
{
    QStringList result;
    for (double v : values)
        result << QString::number(v, 'g', 17);
    return result;
}

Analysis::Outcome calculateTable(qint64 rows, const QStringList &boxes)
{
    return Analysis::calculate(boxes, rows);
}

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
    void captureSums();
    void yatesTermIsNotClamped();
    void refusals_data();
    void refusals();
    void smallExpectedStopsAtFirstCell();
    void refusedThenAcceptedTakesTheNumber();
    void differentSizesKeepTheirRows();
    void hiddenBoxesAreNotRead();
    void storeHoldsHundredDataSets();
    void chiOfZeroIsHarmless();
    void nearlyIndependentLargeTables_data();
    void nearlyIndependentLargeTables();
    void exactNoteOfAcceptedTable();
};

void ChiSquareTest::init()
{
    Module1::resetStore();
}

void ChiSquareTest::acceptedTables_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("chi");
    QTest::addColumn<QStringList>("resultRows");

    QTest::newRow("2x2") << qint64(2) << texts({10, 20, 30, 40}) << 25.0 / 56
                         << QStringList{"1******", "Chi-Square = 0.44 (with 1 d.f.)",
                                        "Phi        = 0.06", "Probability > 0.1", "\r"};
    QTest::newRow("2x2 between thresholds")
        << qint64(2) << texts({25, 15, 25, 35}) << 27.0 / 8
        << QStringList{"1******", "Chi-Square = 3.37 (with 1 d.f.)", "Phi        = 0.18",
                       "Probability = 0.065", "\r"};
    QTest::newRow("2x3") << qint64(3) << texts({12, 8, 9, 11, 7, 13}) << 285.0 / 112
                         << QStringList{"1******", "Chi-Square = 2.54 (with 2 d.f.)",
                                        "Phi        = 0.20", "Probability > 0.1", "\r"};
    QTest::newRow("2x4") << qint64(4) << texts({20, 10, 15, 25, 30, 20, 10, 30})
                         << 17.27581699346405
                         << QStringList{"1******", "Chi-Square = 17.2 (with 3 d.f.)",
                                        "Phi        = 0.32", "Probability < 0.001", "\r"};
    QTest::newRow("2x4 below threshold")
        << qint64(4) << texts({20, 20, 20, 20, 20, 20, 20, 25}) << 0.4044117647058817
        << QStringList{"1******", "Chi-Square = 0.40 (with 3 d.f.)", "Phi        = 0.04",
                       "Probability > 0.1", "\r"};
    QTest::newRow("2x5") << qint64(5) << texts({10, 20, 15, 15, 20, 10, 25, 5, 5, 25})
                         << 33.333333333333336
                         << QStringList{"1******", "Chi-Square = 33.3 (with 4 d.f.)",
                                        "Phi        = 0.47", "Probability < 0.001", "\r"};
    QTest::newRow("expected exactly 5")
        << qint64(2) << texts({5, 5, 15, 15}) << 2.0 / 15
        << QStringList{"1******", "Chi-Square = 0.13 (with 1 d.f.)", "Phi        = 0.05",
                       "Probability > 0.1", "\r"};
    QTest::newRow("fraction used unchanged")
        << qint64(2) << QStringList{"12.5", "20", "30", "40"} << 0.041990546218487544
        << QStringList{"1******", "Chi-Square = 0.04 (with 1 d.f.)", "Phi        = 0.02",
                       "Probability > 0.1", "\r"};
}

void ChiSquareTest::acceptedTables()
{
    QFETCH(qint64, rows);
    QFETCH(QStringList, boxes);
    QFETCH(double, chi);
    QFETCH(QStringList, resultRows);

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(outcome.accepted);
    QVERIFY(outcome.message.isEmpty());
    QCOMPARE(Module1::gDataCount, 1);
    QCOMPARE(Module1::gN[1], rows);
    QVERIFY2(close(Module1::gChi, chi), qPrintable(QString::number(Module1::gChi, 'g', 17)));
    QCOMPARE(outcome.rows, resultRows);
}

void ChiSquareTest::captureSums()
{
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    QCOMPARE(Module1::gColumnSum[0], 40.0);
    QCOMPARE(Module1::gColumnSum[1], 60.0);
    QCOMPARE(Module1::gRowSum[0], 30.0);
    QCOMPARE(Module1::gRowSum[1], 70.0);
    QCOMPARE(Module1::gTotal, 100.0);
    QCOMPARE(Module1::gAExp[1], 12.0);
    QCOMPARE(Module1::gBExp[1], 18.0);
    QCOMPARE(Module1::gCExp[1], 28.0);
    QCOMPARE(Module1::gDExp[1], 42.0);
    QCOMPARE(Module1::gAData[1], 10.0);
    QCOMPARE(Module1::gDData[1], 40.0);

    QVERIFY(calculateTable(3, texts({12, 8, 9, 11, 7, 13})).accepted);
    QCOMPARE(Module1::gColumnSum[0], 28.0);
    QCOMPARE(Module1::gColumnSum[1], 32.0);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(Module1::gRowSum[row], 20.0);
    QCOMPARE(Module1::gTotal, 60.0);
    for (int letter = 0; letter < 6; ++letter)
        QCOMPARE(Module1::cellExpected(letter)[2], (20.0 * (letter % 2 ? 32.0 : 28.0)) / 60.0);
    QCOMPARE(Module1::gN[2], 3);
}

void ChiSquareTest::yatesTermIsNotClamped()
{
    // Expected 15, 15, 15, 15: every |O − E| is 0, each term adds 0.25 / 15.
    QVERIFY(calculateTable(2, texts({15, 15, 15, 15})).accepted);
    QVERIFY(close(Module1::gChi, 4 * (0.25 / 15)));
}

void ChiSquareTest::refusals_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("beep");

    const QString notAll = Analysis::kNotAllEnteredMessage;
    QTest::newRow("empty box") << qint64(2) << QStringList{"10", "", "30", "40"} << notAll << false;
    QTest::newRow("box holding 0")
        << qint64(2) << QStringList{"10", "0", "30", "40"} << notAll << false;
    QTest::newRow("box holding 00")
        << qint64(2) << QStringList{"00", "20", "30", "40"} << notAll << false;
    QTest::newRow("caption letter")
        << qint64(2) << QStringList{"A", "20", "30", "40"} << notAll << false;
    QTest::newRow("caption then digit")
        << qint64(2) << QStringList{"A5", "20", "30", "40"} << notAll << false;
    QTest::newRow("last box of 2x5")
        << qint64(5) << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "J"} << notAll
        << false;
    QTest::newRow("expected below 5")
        << qint64(2) << texts({3, 7, 10, 20}) << Analysis::kSmallExpectedMessage << true;
    QTest::newRow("too many digits")
        << qint64(2) << QStringList{QString(400, QLatin1Char('9')), "20", "30", "40"}
        << Analysis::kNotFiniteMessage << true;
    QTest::newRow("total of zero") << qint64(2) << QStringList{"10", "-10", "-10", "10"}
                                   << Analysis::kNotFiniteMessage << true;
    QTest::newRow("sum overflows") << qint64(2) << QStringList{"1e308", "1e308", "1e308", "1e308"}
                                   << Analysis::kNotFiniteMessage << true;
}

void ChiSquareTest::refusals()
{
    QFETCH(qint64, rows);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(bool, beep);

    // One data set before, so a refusal must leave it alone.
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    const double chiBefore = Module1::gChi;

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(!outcome.accepted);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.beep, beep);
    QVERIFY(outcome.rows.isEmpty());
    QCOMPARE(Module1::gDataCount, 1);
    QCOMPARE(Module1::gChi, chiBefore);
    QCOMPARE(Module1::gN[1], 2);
    QCOMPARE(Module1::gAData[1], 10.0);
}

void ChiSquareTest::smallExpectedStopsAtFirstCell()
{
    // Expected A = 13/4 fails; the message says three lines, once.
    const Analysis::Outcome outcome = calculateTable(2, texts({3, 7, 10, 20}));
    QCOMPARE(outcome.message.split(QLatin1Char('\r')),
             (QStringList{"WARNING!!!", "Expected cell frequencies less than 5",
                          "Chi Square analysis not valid!"}));
    QCOMPARE(Module1::gDataCount, 0);
    QVERIFY(outcome.smallExpected());
    QCOMPARE(outcome.evaluation.expected[0], 13.0 / 4);
    QCOMPARE(Module1::gAExp[1], 0.0); // a refused table is not stored
}

void ChiSquareTest::refusedThenAcceptedTakesTheNumber()
{
    QStringList allRows;
    for (int i = 0; i < 3; ++i)
        allRows << calculateTable(2, texts({10, 20, 30, 40})).rows;
    QVERIFY(!calculateTable(3, texts({3, 7, 10, 20, 30, 40})).accepted);
    QCOMPARE(Module1::gDataCount, 3);
    const Analysis::Outcome last = calculateTable(2, texts({25, 15, 25, 35}));
    QVERIFY(last.accepted);
    allRows << last.rows;

    QCOMPARE(allRows.size(), 20);
    QCOMPARE(allRows.at(15), "4******");
    QCOMPARE(Module1::gDataCount, 4);
    QCOMPARE(Module1::gN[4], 2);
    QCOMPARE(Module1::gAData[4], 25.0);
    QCOMPARE(Module1::gEData[4], 0.0); // the refused 2x3 table left nothing behind
}

void ChiSquareTest::differentSizesKeepTheirRows()
{
    QVERIFY(calculateTable(5, texts({10, 20, 15, 15, 20, 10, 25, 5, 5, 25})).accepted);
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    QCOMPARE(Module1::gN[1], 5);
    QCOMPARE(Module1::gN[2], 2);
    QCOMPARE(Module1::gJData[1], 25.0);
    QCOMPARE(Module1::gJData[2], 0.0);
}

void ChiSquareTest::hiddenBoxesAreNotRead()
{
    // After a switch from 2x5 back to 2x2, boxes E to J may hold anything.
    const QStringList boxes{"10", "20", "30", "40", "0", "", "x", "G", "1e999", "-"};
    const Analysis::Outcome outcome = calculateTable(2, boxes);
    QVERIFY(outcome.accepted);
    QCOMPARE(Module1::gEData[1], 0.0);
}

void ChiSquareTest::storeHoldsHundredDataSets()
{
    for (int i = 1; i <= Module1::kMaxDataSets; ++i)
        QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    QCOMPARE(Module1::gDataCount, 100);
    QCOMPARE(Module1::gAData[100], 10.0);

    const Analysis::Outcome outcome = calculateTable(2, texts({11, 20, 30, 40}));
    QVERIFY(!outcome.accepted);
    QCOMPARE(outcome.message, Analysis::kStoreFullMessage);
    QVERIFY(outcome.message.contains("100 data sets"));
    QVERIFY(outcome.message.contains("save"));
    QCOMPARE(Module1::gDataCount, 100);
    QCOMPARE(Module1::gAData[100], 10.0);
}

void ChiSquareTest::chiOfZeroIsHarmless()
{
    // Proportional rows give chi-square 0; its logarithm is −inf.
    const Analysis::Outcome outcome = calculateTable(3, texts({10, 10, 10, 10, 10, 10}));
    QVERIFY(outcome.accepted);
    QCOMPARE(Module1::gChi, 0.0);
    QCOMPARE(outcome.rows.at(1), "Chi-Square = 0 (with 2 d.f.)");
    QCOMPARE(outcome.rows.at(3), "Probability > 0.1");
    QVERIFY(std::isinf(Analysis::polynomialTailEstimate(0, 3))); // computed, never shown
}

void ChiSquareTest::nearlyIndependentLargeTables_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("chi");
    QTest::addColumn<double>("phi");

    // chi and phi from exact rational arithmetic (a separate computation).
    QTest::newRow("2x2") << qint64(2) << texts({94698, 16, 64160, 10}) << 1.205340312134039e-07
                         << 8.709931878542228e-07;
    QTest::newRow("2x3") << qint64(3) << texts({16701, 19126, 14365, 16451, 14814, 16965})
                         << 7.178291574417496e-07 << 2.7006260623468836e-06;
}

void ChiSquareTest::nearlyIndependentLargeTables()
{
    QFETCH(qint64, rows);
    QFETCH(QStringList, boxes);
    QFETCH(double, chi);
    QFETCH(double, phi);

    const Analysis::Outcome outcome = calculateTable(rows, boxes);
    QVERIFY(outcome.accepted);
    QVERIFY2(close(Module1::gChi, chi, 1e-6), qPrintable(QString::number(Module1::gChi, 'g', 17)));
    QVERIFY(close(std::sqrt(Module1::gChi / Module1::gTotal), phi, 1e-6));
    const QString df = QString::number(rows - 1);
    QCOMPARE(outcome.rows.at(1), "Chi-Square = 0.00 (with " + df + " d.f.)");
    QCOMPARE(outcome.rows.at(2), "Phi        = 0.00");
    QCOMPARE(outcome.rows.at(3), "Probability > 0.1");
}

void ChiSquareTest::exactNoteOfAcceptedTable()
{
    // chi = 285/112 with 2 d.f.: the tail is exp(-285/224) = 0.28017...
    const Analysis::Outcome outcome = calculateTable(3, texts({12, 8, 9, 11, 7, 13}));
    const QString note = "Exact upper-tail probability of chi-square 2.545 with 2 d.f.: p = 0.28";
    QCOMPARE(Analysis::exactTailNote(outcome.evaluation), note);
    // Made again from the stored counts, as the results list asks for it.
    QCOMPARE(Analysis::dataSetExactNote(outcome.dataSet), note);
    QVERIFY(calculateTable(2, texts({10, 20, 30, 40})).accepted);
    QCOMPARE(Analysis::dataSetExactNote(1), note);
}

QTEST_GUILESS_MAIN(ChiSquareTest)
#include "tst_chisquare.moc"
