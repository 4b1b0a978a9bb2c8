/*
 * Builds random strata of counts from fixed-seed generators and feeds them to stratifiedTwoByTwo,
 * stratifiedRows, exactCommonOddsRatio and pairwiseRows, checking each result's shape rather than
 * its value. A defined estimate or test must be finite and in range. Any other reason must come
 * with the value that reason implies: 0, infinity or NaN. Each slot builds its own Counts, so
 * every slot draws the same sequence on every run.
 */
#include "stats/exact/exactcommonoddsratio.h"
#include "stats/pairwiserows.h"
#include "stats/strata/stratifiedrows.h"
#include "stats/strata/stratifiedtwobytwo.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace Analysis;

namespace
{

// Counts as users give them: many zeros, small and middling counts, a few huge ones (to
// 1e14 for the closed forms) and, for the closed forms, a few fractional ones.
class Counts
{
public:
    explicit Counts(std::uint64_t seed) : m_random(seed) {}

    // largest sets the top of the rare large counts, and whole keeps them integral; the other
    // counts are always whole.
    double next(double largest, bool whole)
    {
        // Kinds 0 to 2 (30%) give zero, 3 to 6 (40%) give 0 to 20, and 7 to 9 (30%) give a large
        // count; kind 9 also adds a half when whole is false.
        const int kind = int(m_random() % 10);
        if (kind < 3)
            return 0;
        if (kind < 7)
            return double(m_random() % 21);
        // Log-uniform in [1, largest): for largest 1e4 and uniform() 0.5, exp(0.5 ln 1e4) = 100.
        double count = std::floor(std::exp(uniform() * std::log(largest)));
        if (!whole && kind == 9)
            count += 0.5;
        return count;
    }
    // n must be positive, since a modulus of zero divides by zero. below(9) gives 0 to 8, so empty
    // strata lists occur.
    int below(int n) { return int(m_random() % std::uint64_t(n)); }

private:
    // The top 53 bits scaled by 2^-53 give a double in [0, 1).
    double uniform() { return double(m_random() >> 11) * 0x1p-53; }
    std::mt19937_64 m_random;
};

bool probability(double p)
{
    // NaN fails both comparisons, so a NaN p is rejected.
    return p >= 0 && p <= 1;
}

void checkPooled(const PooledEstimate &pooled)
{
    const Estimate &e = pooled.estimate;
    switch (pooled.reason) {
    case StrataReason::Defined:
        // An interval may reach 0 or infinity where a stratum's few counts sit beside a
        // huge one (a log variance of 10^8, say), but is never NaN.
        QVERIFY(std::isfinite(e.value) && e.value > 0);
        // The 1e-12 relative slack lets rounding put the value a hair outside its own limits.
        QVERIFY(e.lower >= 0 && e.lower <= e.value * (1 + 1e-12) &&
                e.value <= e.upper * (1 + 1e-12));
        break;
    case StrataReason::ZeroEstimate:
        QCOMPARE(e.value, 0.0);
        break;
    case StrataReason::InfiniteEstimate:
        QCOMPARE(e.value, INFINITY);
        break;
    // Every reason not named above must leave the value NaN.
    default:
        QVERIFY(std::isnan(e.value));
    }
}

void checkTest(const StrataTest &test)
{
    if (test.reason == StrataReason::Defined) {
        QVERIFY(std::isfinite(test.test.statistic) && test.test.statistic >= 0);
        QVERIFY(test.test.degreesOfFreedom >= 1);
        QVERIFY(probability(test.test.p));
    } else {
        QVERIFY(std::isnan(test.test.statistic) && std::isnan(test.test.p));
    }
}

} // namespace

// Random strata, zeros and huge counts among them, never crash or hang, and every
// statistic is finite or says why it is not.
class StrataFuzzTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoByTwo()
    {
        Counts counts(20240527);
        for (int round = 0; round < 20000; ++round) {
            // Between 0 and 8 strata; every fourth round allows counts up to 1e14.
            std::vector<ComparisonCells> strata(std::size_t(counts.below(9)));
            const double largest = round % 4 == 0 ? 1e14 : 1e4;
            for (ComparisonCells &cells : strata)
                cells = {counts.next(largest, false), counts.next(largest, false),
                         counts.next(largest, false), counts.next(largest, false)};
            const StratifiedTwoByTwo stratified = stratifiedTwoByTwo(strata);
            checkPooled(stratified.oddsRatio);
            checkPooled(stratified.riskRatio);
            checkTest(stratified.cochranMantelHaenszel.corrected);
            checkTest(stratified.cochranMantelHaenszel.uncorrected);
            checkTest(stratified.breslowDay.uncorrected);
            checkTest(stratified.breslowDay.tarone);
            // The change from the crude estimate is finite exactly when its reason is Defined.
            QCOMPARE(std::isfinite(stratified.changeFromCrude.value),
                     stratified.changeFromCrude.reason == StrataReason::Defined);
            for (const StratumOddsRatio &stratum : stratified.strata) {
                QCOMPARE(std::isfinite(stratum.oddsRatio.value), stratum.informative);
                // A stratum that is not informative must carry no weight in the pooling.
                QVERIFY(stratum.informative || stratum.weight == 0);
            }
        }
    }

    void rows()
    {
        Counts counts(7);
        for (int round = 0; round < 10000; ++round) {
            std::vector<Table> strata(std::size_t(counts.below(7)));
            // Every stratum of a round shares one row count in [kMinRows, kMaxRows].
            const int rows = kMinRows + counts.below(kMaxRows - kMinRows + 1);
            const double largest = round % 4 == 0 ? 1e14 : 1e4;
            for (Table &table : strata) {
                table.rows = rows;
                for (int r = 0; r < rows; ++r)
                    table.counts[r] = {counts.next(largest, false), counts.next(largest, false)};
            }
            const StratifiedRows stratified =
                stratifiedRows(strata, counts.below(2), counts.below(rows));
            checkTest(stratified.generalAssociation);
            checkTest(stratified.trend);
            for (const StratifiedRowComparison &comparison : stratified.comparisons)
                checkPooled(comparison.oddsRatio);
        }
    }

    void exact()
    {
        Counts counts(99);
        for (int round = 0; round < 600; ++round) {
            std::vector<ComparisonCells> strata(std::size_t(counts.below(8)));
            // Whole counts only, mostly below 300, with every tenth round reaching 1e5.
            const double largest = round % 10 == 0 ? 1e5 : 300;
            for (ComparisonCells &cells : strata)
                cells = {counts.next(largest, true), counts.next(largest, true),
                         counts.next(largest, true), counts.next(largest, true)};
            const ExactCommonOddsRatio exact = exactCommonOddsRatio(strata);
            if (exact.reason != StrataReason::Defined) {
                // NoInformativeStratum is the only undefined reason allowed here.
                QCOMPARE(exact.reason, StrataReason::NoInformativeStratum);
                continue;
            }
            QVERIFY(probability(exact.p) && probability(exact.pLess) &&
                    probability(exact.pGreater));
            // The two tails hold the observed value both.
            QVERIFY(exact.pLess + exact.pGreater >= 1 - 1e-9);
            QVERIFY(exact.lower >= 0 && exact.lower <= exact.oddsRatio * (1 + 1e-9) &&
                    exact.oddsRatio <= exact.upper * (1 + 1e-9));
        }
    }

    void pairwise()
    {
        Counts counts(5);
        for (int round = 0; round < 2000; ++round) {
            std::vector<std::array<double, 2>> table(
                std::size_t(kMinRows + counts.below(kMaxRows - kMinRows + 1)));
            for (auto &row : table)
                row = {counts.next(1e4, true), counts.next(1e4, true)};
            // The second argument is drawn from 0 or 1 for each table.
            for (const RowPair &pair : pairwiseRows(table, counts.below(2))) {
                QVERIFY(probability(pair.fisher.p));
                for (const double p : {pair.fisherAdjusted.holm, pair.fisherAdjusted.bonferroni,
                                       pair.fisherAdjusted.benjaminiHochberg})
                    QVERIFY(probability(p));
                QVERIFY(std::isnan(pair.pearson.p) || probability(pair.pearson.p));
                // An adjusted Pearson p is NaN exactly when the unadjusted one is.
                QCOMPARE(std::isnan(pair.pearsonAdjusted.holm), std::isnan(pair.pearson.p));
            }
        }
    }
};

QTEST_GUILESS_MAIN(StrataFuzzTest)
#include "tst_stratafuzz.moc"
