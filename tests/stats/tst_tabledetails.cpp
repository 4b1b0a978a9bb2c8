#include "stats/counttable.h"
#include "stats/effectsizes.h"
#include "stats/noncentralhypergeometric.h"
#include "stats/tabledetails.h"

#include "largecountsreference.h"
#include "tabledetailsreference.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Analysis;

Q_DECLARE_METATYPE(const CellsReference *)
Q_DECLARE_METATYPE(const TestsReference *)
Q_DECLARE_METATYPE(const EffectsReference *)
Q_DECLARE_METATYPE(const FisherReference *)
Q_DECLARE_METATYPE(const LargeCountTestsReference *)
Q_DECLARE_METATYPE(const WilsonReference *)
Q_DECLARE_METATYPE(const LargeCountFisherReference *)
Q_DECLARE_METATYPE(ComparisonCells)
Q_DECLARE_METATYPE(Table)

namespace
{

// The closed forms agree with R to its printed digits, and so do the exact tails and the
// conditional odds ratio, summed from differences of log-factorials that keep their digits.
constexpr double kClosedForm = 1e-9;
constexpr double kExact = 1e-9;
// The statistics that no longer cancel near independence, and Fisher's odds ratio at any
// counts, against mpmath and 113-bit sums.
constexpr double kFullDigits = 1e-12;

// Relative closeness; a p that underflowed in R must underflow (or nearly) here too.
bool close(double actual, double expected, double tolerance)
{
    if (std::isinf(expected))
        return actual == expected;
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected) + 1e-290;
}

#define COMPARE_EXACT(actual, expected)                                                            \
    QVERIFY2((actual) == (expected), qPrintable(QStringLiteral("%1 is %2, not exactly %3")         \
                                                    .arg(QStringLiteral(#actual))                  \
                                                    .arg(actual, 0, 'g', 17)                       \
                                                    .arg(expected, 0, 'g', 17)))

#define COMPARE_CLOSE(actual, expected, tolerance)                                                 \
    QVERIFY2(close(actual, expected, tolerance), qPrintable(QStringLiteral("%1 is %2, not %3")     \
                                                                .arg(QStringLiteral(#actual))      \
                                                                .arg(actual, 0, 'g', 17)           \
                                                                .arg(expected, 0, 'g', 17)))

void compareTest(const ChiSquareTest &actual, const TestReference &expected)
{
    COMPARE_CLOSE(actual.statistic, expected.statistic, kClosedForm);
    QCOMPARE(actual.degreesOfFreedom, expected.degreesOfFreedom);
    COMPARE_CLOSE(actual.p, expected.p, kClosedForm);
}

void compareEstimate(const Estimate &actual, const double *expected, double tolerance)
{
    COMPARE_CLOSE(actual.value, expected[0], tolerance);
    COMPARE_CLOSE(actual.lower, expected[1], tolerance);
    COMPARE_CLOSE(actual.upper, expected[2], tolerance);
}

template <typename Reference, std::size_t count> void addRows(const Reference (&references)[count])
{
    QTest::addColumn<const Reference *>("reference");
    for (const Reference &reference : references)
        QTest::newRow(reference.name) << &reference;
}

} // namespace

// Every statistic of a data set's details against R 4.2.2 (tests/reference/tabledetails.R)
// or a published example, and where R loses digits against mpmath or sums in 113-bit
// arithmetic (tests/reference/largecounts.py and conditionaloddsratio.c).
class TableDetailsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultReferenceRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("reference");
        QTest::newRow("2x2: row 2, so that the odds ratio is ad/bc") << 2 << 1;
        QTest::newRow("2x3: row 1") << 3 << 0;
        QTest::newRow("2x5: row 1") << 5 << 0;
    }

    void defaultReferenceRow()
    {
        QFETCH(int, rows);
        QFETCH(int, reference);
        QCOMPARE(Analysis::defaultReferenceRow(rows), reference);
    }

    void cells_data() { addRows(kCellsReference); }

    void cells()
    {
        QFETCH(const CellsReference *, reference);
        const CellTable table = cellStatistics(reference->table);
        QCOMPARE(table.rows.size(), reference->table.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            for (int c = 0; c < 2; ++c) {
                const CellStatistics &cell = table.rows[r][c];
                const std::size_t i = 2 * r + c;
                QCOMPARE(cell.observed, reference->table[r][c]);
                COMPARE_CLOSE(cell.expected, reference->expected[i], kClosedForm);
                COMPARE_CLOSE(cell.rowPercent, reference->rowPercent[i], kClosedForm);
                COMPARE_CLOSE(cell.chiSquareContribution, reference->contribution[i], kClosedForm);
                COMPARE_CLOSE(cell.adjustedResidual, reference->residual[i], kClosedForm);
                COMPARE_CLOSE(cell.residualP, reference->residualP[i], kClosedForm);
                QCOMPARE(cell.marked, std::fabs(reference->residual[i]) > 1.96);
            }
        }
        COMPARE_CLOSE(table.bonferroniCritical, reference->bonferroni, kClosedForm);
    }

    void tests_data() { addRows(kTestsReference); }

    void tests()
    {
        QFETCH(const TestsReference *, reference);
        const AssociationTests tests = associationTests(cellStatistics(reference->table));
        compareTest(tests.pearson, reference->pearson);
        compareTest(tests.likelihoodRatio, reference->likelihoodRatio);
        const bool twoByTwo = reference->table.size() == 2;
        QCOMPARE(tests.yates.has_value(), twoByTwo);
        QCOMPARE(tests.trend.has_value(), !twoByTwo);
        QCOMPARE(tests.departureFromTrend.has_value(), !twoByTwo);
        if (twoByTwo) {
            compareTest(*tests.yates, reference->third);
            QCOMPARE(tests.yatesCapped.has_value(), reference->fourth.degreesOfFreedom != 0);
            if (tests.yatesCapped)
                compareTest(*tests.yatesCapped, reference->fourth);
        } else {
            compareTest(*tests.trend, reference->third);
            compareTest(*tests.departureFromTrend, reference->fourth);
        }
    }

    void effects_data() { addRows(kEffectsReference); }

    void effects()
    {
        QFETCH(const EffectsReference *, reference);
        const EffectSizes effects =
            tableDetails(reference->table, reference->eventColumn, reference->referenceRow).effects;
        COMPARE_CLOSE(effects.cramersV, reference->cramersV, kClosedForm);
        COMPARE_CLOSE(effects.overallProportion, reference->overallProportion, kClosedForm);
        QCOMPARE(effects.proportions.size(), reference->table.size());
        for (std::size_t r = 0; r < effects.proportions.size(); ++r)
            compareEstimate(effects.proportions[r], &reference->proportions[3 * r], kClosedForm);

        QCOMPARE(effects.comparisons.size(), reference->table.size() - 1);
        int expectedRow = 0;
        for (std::size_t i = 0; i < effects.comparisons.size(); ++i, ++expectedRow) {
            const RowComparison &comparison = effects.comparisons[i];
            if (expectedRow == reference->referenceRow)
                ++expectedRow;
            QCOMPARE(comparison.row, expectedRow);
            const double *values = &reference->comparisons[9 * i];
            compareEstimate(comparison.oddsRatio, values, kClosedForm);
            compareEstimate(comparison.riskRatio, values + 3, kClosedForm);
            compareEstimate(comparison.riskDifference, values + 6, kClosedForm);
            QCOMPARE(comparison.oddsRatioCorrected, reference->corrected[2 * i]);
            QCOMPARE(comparison.riskRatioCorrected, reference->corrected[2 * i + 1]);
        }
    }

    void fisher_data() { addRows(kFisherReference); }

    void fisher()
    {
        QFETCH(const FisherReference *, reference);
        const TableDetails details =
            tableDetails(reference->table, reference->eventColumn, reference->referenceRow);
        QVERIFY(details.fisher.has_value());
        const FisherTwoByTwo &fisher = *details.fisher;
        COMPARE_CLOSE(fisher.pLess, reference->pLess, kExact);
        COMPARE_CLOSE(fisher.pGreater, reference->pGreater, kExact);
        COMPARE_CLOSE(std::min(fisher.midPLess, fisher.midPGreater), reference->midPOneSided,
                      kExact);
        COMPARE_CLOSE(fisher.midPTwoSided, reference->midPTwoSided, kExact);
        const Estimate oddsRatio{fisher.oddsRatio, fisher.lower, fisher.upper};
        compareEstimate(oddsRatio, reference->exact.data(), kExact);
        // fisher.test stops its root search once psi or 1/psi is known to 1.2e-4; here
        // that leaves up to 2e-4 of relative difference.
        compareEstimate(oddsRatio, reference->rDefault.data(), 1e-3);
    }

    // The one-sided mid-p of a table at its centre are a half each, so the two-sided one is
    // 1, not a rounding above it.
    void midPOfASymmetricTableIsAtMostOne()
    {
        // Tables whose two mid-p, added in floating point, came to 1 + 3e-15 and the like.
        for (const ComparisonCells &cells :
             {ComparisonCells{2, 2, 2, 2}, ComparisonCells{6, 6, 6, 6},
              ComparisonCells{9, 9, 9, 9}}) {
            const FisherTwoByTwo fisher = fisherTwoByTwo(cells);
            QVERIFY2(fisher.midPTwoSided <= 1,
                     qPrintable(QString::number(fisher.midPTwoSided, 'g', 17)));
        }
    }

    // A pasted negative count reaches the details of an accepted data set; its exact
    // odds ratio and G^2 are undefined, and nothing loops.
    void negativeCount()
    {
        const Table table{{-1, 20}, {20, 20}};
        const TableDetails details = tableDetails(table, 0, 1);
        QVERIFY(std::isnan(details.tests.likelihoodRatio.statistic));
        QVERIFY(details.fisher.has_value());
        QVERIFY(std::isnan(details.fisher->oddsRatio));
        QVERIFY(std::isnan(details.fisher->lower));
        QVERIFY(std::isnan(details.fisher->upper));
    }

    // G^2 summed as deviances keeps its digits where O log(O / E) cancelled: at counts near
    // 5e13 one from independence it read 7.99e-14 for 8.00e-14.
    void largeCountTests_data() { addRows(kLargeCountTestsReference); }

    void largeCountTests()
    {
        QFETCH(const LargeCountTestsReference *, reference);
        const AssociationTests tests = associationTests(cellStatistics(reference->table));
        COMPARE_CLOSE(tests.pearson.statistic, reference->pearson, kFullDigits);
        COMPARE_CLOSE(tests.likelihoodRatio.statistic, reference->likelihoodRatio, kFullDigits);
        QCOMPARE(tests.trend.has_value(), reference->trend.has_value());
        if (tests.trend)
            COMPARE_CLOSE(tests.trend->statistic, *reference->trend, kFullDigits);
    }

    // Rows in proportion have no trend at all, not a rounding error of it (3.42e-30).
    void proportionalRowsHaveNoTrend_data()
    {
        QTest::addColumn<Table>("table");
        QTest::newRow("80 240 / 70 210 / 20 60") << Table{{80, 240}, {70, 210}, {20, 60}};
        QTest::newRow("7 3 / 21 9 / 14 6 / 70 30") << Table{{7, 3}, {21, 9}, {14, 6}, {70, 30}};
        QTest::newRow("2x5 up to 1e14")
            << Table{{1, 3}, {30000000000000, 90000000000000}, {7, 21}, {333, 999}, {5, 15}};
    }

    void proportionalRowsHaveNoTrend()
    {
        QFETCH(Table, table);
        const AssociationTests tests = associationTests(cellStatistics(table));
        // Exactly: QCOMPARE would take 3.42e-30 for 0.
        COMPARE_EXACT(tests.trend->statistic, 0.0);
        COMPARE_EXACT(tests.trend->p, 1.0);
        COMPARE_EXACT(tests.pearson.statistic, 0.0);
        COMPARE_EXACT(tests.likelihoodRatio.statistic, 0.0);
        COMPARE_EXACT(tests.departureFromTrend->statistic, 0.0);
    }

    // No events at all give a lower limit of exactly 0, all events an upper limit of
    // exactly 1 (not 8.67e-19 or 1 - 1e-16); the other limits keep their digits at 1e14.
    void wilsonLimits_data() { addRows(kWilsonReference); }

    void wilsonLimits()
    {
        QFETCH(const WilsonReference *, reference);
        const Estimate wilson = wilsonProportion(reference->events, reference->trials);
        if (reference->lower == 0)
            COMPARE_EXACT(wilson.lower, 0.0);
        if (reference->upper == 1)
            COMPARE_EXACT(wilson.upper, 1.0);
        COMPARE_CLOSE(wilson.lower, reference->lower, kFullDigits);
        COMPARE_CLOSE(wilson.upper, reference->upper, kFullDigits);
    }

    // Fisher's odds ratio at counts up to 1e14: no bound on the odds ratio (R's gave
    // "undefined" past 4.5e15) and no NaN, and within milliseconds where the sums ran for
    // 80 s (bench_tabledetails).
    void fisherLargeCounts_data() { addRows(kLargeCountFisherReference); }

    void fisherLargeCounts()
    {
        QFETCH(const LargeCountFisherReference *, reference);
        const auto &[a, b, c, d] = reference->cells;
        const FisherTwoByTwo fisher = fisherTwoByTwo({a, b, c, d});
        COMPARE_CLOSE(fisher.pLess, reference->pLess, kFullDigits);
        COMPARE_CLOSE(fisher.pGreater, reference->pGreater, kFullDigits);
        COMPARE_CLOSE(fisher.oddsRatio, reference->oddsRatio, kFullDigits);
        COMPARE_CLOSE(fisher.lower, reference->lower, kFullDigits);
        COMPARE_CLOSE(fisher.upper, reference->upper, kFullDigits);
    }

    // Above a standard deviation of 1000 the sums are integrals with Euler-Maclaurin
    // corrections, within 1e-11: here forced from a spread of 30 on, at spreads of 100 to
    // 1000, against the term-by-term sums, for tails from 30 standard deviations on one
    // side to 30 on the other.
    void integralsMatchTermByTermSums_data()
    {
        QTest::addColumn<ComparisonCells>("cells");
        QTest::newRow("balanced, spread 100") << ComparisonCells{40000, 40000, 40000, 40000};
        QTest::newRow("balanced, spread 999")
            << ComparisonCells{3990000, 3990000, 3990000, 3990000};
        QTest::newRow("skewed margins") << ComparisonCells{20000, 180000, 50000, 30000};
        QTest::newRow("a large cell") << ComparisonCells{10000, 1000000, 1000000, 100000000};
    }

    void integralsMatchTermByTermSums()
    {
        QFETCH(ComparisonCells, cells);
        const double firstRow = cells.rowEvent + cells.rowOther;
        const double secondRow = cells.referenceEvent + cells.referenceOther;
        const double firstColumn = cells.rowEvent + cells.referenceEvent;
        for (const double theta : {-0.3, -0.02, 0.0, 0.01, 0.5}) {
            const NoncentralHypergeometric sums(firstRow, secondRow, firstColumn, theta, INFINITY);
            const NoncentralHypergeometric integrals(firstRow, secondRow, firstColumn, theta, 30);
            QVERIFY(integrals.summedAsIntegrals() && !sums.summedAsIntegrals());
            const double mean = integrals.meanMinus(0);
            const double spread =
                std::sqrt(1 / (1 / mean + 1 / (firstRow - mean) + 1 / (firstColumn - mean) +
                               1 / (secondRow - firstColumn + mean)));
            for (double z = -30; z <= 30; z += 0.25) {
                const double x = std::round(mean + z * spread);
                COMPARE_CLOSE(integrals.lowerTail(x), sums.lowerTail(x), 1e-11);
                COMPARE_CLOSE(integrals.upperTail(x), sums.upperTail(x), 1e-11);
                COMPARE_CLOSE(integrals.probability(x), sums.probability(x), 1e-11);
                QVERIFY(std::fabs(integrals.meanMinus(x) - sums.meanMinus(x)) <= 1e-11 * spread);
            }
        }
    }

    // Newcombe (1998), Table II, method 10, to the four decimals printed there.
    void newcombeRiskDifference_data()
    {
        QTest::addColumn<ComparisonCells>("cells");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("56/70 - 48/80") << ComparisonCells{56, 14, 48, 32} << 0.0524 << 0.3339;
        QTest::newRow("9/10 - 3/10") << ComparisonCells{9, 1, 3, 7} << 0.1705 << 0.8090;
        QTest::newRow("5/56 - 0/29") << ComparisonCells{5, 51, 0, 29} << -0.0381 << 0.1926;
        QTest::newRow("0/10 - 0/20") << ComparisonCells{0, 10, 0, 20} << -0.1611 << 0.2775;
        QTest::newRow("0/10 - 0/10") << ComparisonCells{0, 10, 0, 10} << -0.2775 << 0.2775;
        QTest::newRow("10/10 - 0/20") << ComparisonCells{10, 0, 0, 20} << 0.6791 << 1.0;
        QTest::newRow("10/10 - 0/10") << ComparisonCells{10, 0, 0, 10} << 0.6075 << 1.0;
    }

    void newcombeRiskDifference()
    {
        QFETCH(ComparisonCells, cells);
        QFETCH(double, lower);
        QFETCH(double, upper);
        const Estimate difference = Analysis::newcombeRiskDifference(cells);
        QVERIFY(std::fabs(difference.lower - lower) <= 5e-5);
        QVERIFY(std::fabs(difference.upper - upper) <= 5e-5);
    }
};

QTEST_GUILESS_MAIN(TableDetailsTest)
#include "tst_tabledetails.moc"
