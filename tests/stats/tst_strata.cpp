#include "stats/chisquarepvalue.h"
#include "stats/strata/stratifiedtwobytwo.h"

#include "closeness.h"
#include "stratareference.h"

#include <QTest>

#include <cmath>

using namespace Analysis;

Q_DECLARE_METATYPE(const TwoByTwoStrataReference *)
Q_DECLARE_METATYPE(const ChiSquareReference *)
Q_DECLARE_METATYPE(std::vector<ComparisonCells>)
Q_DECLARE_METATYPE(StrataReason)

namespace
{

constexpr double kClosedForm = 1e-9;

std::vector<ComparisonCells> cellsOf(const Strata &strata)
{
    std::vector<ComparisonCells> cells;
    for (const auto &[a, b, c, d] : strata)
        cells.push_back({a, b, c, d});
    return cells;
}

void compareInterval(const Estimate &actual, const Interval &expected)
{
    COMPARE_CLOSE(actual.value, expected[0], kClosedForm);
    COMPARE_CLOSE(actual.lower, expected[1], kClosedForm);
    COMPARE_CLOSE(actual.upper, expected[2], kClosedForm);
}

// A reference that R could not compute (NaN) stands for a test this program declines too.
void compareTest(const StrataTest &actual, const StrataTestReference &expected)
{
    if (std::isnan(expected.statistic)) {
        QVERIFY(actual.reason != StrataReason::Defined);
        return;
    }
    QCOMPARE(actual.reason, StrataReason::Defined);
    COMPARE_CLOSE(actual.test.statistic, expected.statistic, kClosedForm);
    QCOMPARE(actual.test.degreesOfFreedom, expected.degreesOfFreedom);
    COMPARE_CLOSE(actual.test.p, expected.p, kClosedForm);
}

} // namespace

// The statistics of strata of 2 x 2 against tests/reference/strata.R: R 4.2.2's
// mantelhaen.test (the Mantel-Haenszel odds ratio with the Robins-Breslow-Greenland
// interval, the Cochran-Mantel-Haenszel test with correct = TRUE and FALSE), epiR's
// epi.2by2 (the Mantel-Haenszel risk ratio with Greenland and Robins' interval), metafor's
// rma.mh (Breslow-Day and Tarone), and Woolf's intervals computed there a second time.
// statsmodels' StratifiedTable agrees with these to 1e-9 but in three places
// (tests/reference/stratastatsmodels.py), where the tests follow R, metafor and mpmath:
// - test_null_odds(correction = True) subtracts 0.5 from |sum(a - E a)| even where it is
//   below 0.5: 0.028530 (p 0.86587) for the row "|sum(a - E a)| below 0.5", where R leaves
//   the difference uncorrected, 0.041083 (p 0.83938). The issue asks for R's rule; neither
//   is the exact conditional p of these strata, which is 1 (the observed S is the mode);
// - test_equal_odds counts every stratum in the degrees of freedom and gives NaN where a
//   stratum has an empty row or column (the Rabbits, "a stratum without events"); metafor
//   and this program leave those strata out, as they add nothing to the Mantel-Haenszel
//   odds ratio the test rests on. metafor itself keeps a stratum whose second row is
//   empty, and gives NaN for the Rabbits as the issue types them; its value for the same
//   strata transposed, which leaves the test as it is, is the reference there. The script
//   computes these three rows a third time with mpmath at 50 digits on the informative
//   strata, and agrees with metafor within 3e-15 (Rabbits: 8.6273317623650876, Tarone
//   8.358315601464584; a stratum without events: 2.7533530290797079, 2.7424936719769301);
// - its p-values are 1 - cdf, 0 where mpmath's chi-square tails are 1.0271494518990926e-62
//   and 7.0084899936508913e-63 (the Chinese cities) or 8.1117807896693659e-187 and
//   7.7210226464807455e-187 (the large counts), as R's pchisq gives them.
class StratifiedTwoByTwoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoByTwo_data()
    {
        QTest::addColumn<const TwoByTwoStrataReference *>("reference");
        for (const TwoByTwoStrataReference &reference : kTwoByTwoStrataReference)
            QTest::newRow(reference.name) << &reference;
    }

    void twoByTwo()
    {
        QFETCH(const TwoByTwoStrataReference *, reference);
        const std::vector<ComparisonCells> strata = cellsOf(reference->strata);
        const StratifiedTwoByTwo stratified = stratifiedTwoByTwo(strata);
        QCOMPARE(stratified.oddsRatio.reason, StrataReason::Defined);
        compareInterval(stratified.oddsRatio.estimate, reference->mantelHaenszel);
        compareTest(stratified.cochranMantelHaenszel.corrected, reference->corrected);
        compareTest(stratified.cochranMantelHaenszel.uncorrected, reference->uncorrected);
        QCOMPARE(stratified.riskRatio.reason, StrataReason::Defined);
        compareInterval(stratified.riskRatio.estimate, reference->riskRatio);
        compareTest(stratified.breslowDay.uncorrected, reference->breslowDay);
        compareTest(stratified.breslowDay.tarone, reference->tarone);
        compareInterval(stratified.crude.oddsRatio, reference->crude);
        COMPARE_CLOSE(stratified.changeFromCrude.value, reference->changeFromCrude, kClosedForm);

        QCOMPARE(stratified.strata.size(), reference->perStratum.size());
        int informative = 0;
        for (std::size_t k = 0; k < strata.size(); ++k) {
            const StratumOddsRatio &stratum = stratified.strata[k];
            const auto &[ratio, lower, upper, weight] = reference->perStratum[k];
            QCOMPARE(stratum.informative, !std::isnan(ratio));
            informative += stratum.informative;
            COMPARE_CLOSE(stratum.oddsRatio.value, ratio, kClosedForm);
            COMPARE_CLOSE(stratum.oddsRatio.lower, lower, kClosedForm);
            COMPARE_CLOSE(stratum.oddsRatio.upper, upper, kClosedForm);
            COMPARE_CLOSE(stratum.weight, weight, kClosedForm);
            const auto &[a, b, c, d] = reference->strata[k];
            QCOMPARE(stratum.corrected, stratum.informative && a * b * c * d == 0);
        }
        QCOMPARE(stratified.informativeStrata, informative);
    }

    // The values the issue quotes from R's mantelhaen.test for the five small strata, to
    // the digits R prints.
    void issueExample()
    {
        const std::vector<ComparisonCells> strata{
            {0, 0, 6, 5}, {3, 0, 3, 6}, {6, 2, 0, 4}, {5, 6, 1, 0}, {2, 5, 0, 0}};
        const StratifiedTwoByTwo stratified = stratifiedTwoByTwo(strata);
        QCOMPARE(QString::number(stratified.oddsRatio.estimate.value, 'g', 7), QStringLiteral("7"));
        QCOMPARE(QString::number(stratified.oddsRatio.estimate.lower, 'f', 6),
                 QStringLiteral("1.026713"));
        QCOMPARE(QString::number(stratified.oddsRatio.estimate.upper, 'f', 6),
                 QStringLiteral("47.725133"));
        const ChiSquareTest &cmh = stratified.cochranMantelHaenszel.corrected.test;
        QCOMPARE(QString::number(cmh.statistic, 'f', 4), QStringLiteral("3.9286"));
        QCOMPARE(QString::number(cmh.p, 'f', 5), QStringLiteral("0.04747"));
    }

    // A published worked example: smoking and lung cancer in eight Chinese cities (Liu,
    // 1992, as tabulated in Agresti's Categorical Data Analysis), with the values SAS's
    // PROC FREQ printed for them (CMH statistics, Mantel-Haenszel estimates, Breslow-Day)
    // in Stanford's course notes ED257, to the digits printed there. SAS's Cochran-Mantel-
    // Haenszel statistic has no continuity correction.
    void publishedExample()
    {
        const std::vector<ComparisonCells> strata{
            {126, 100, 35, 61},   {908, 688, 497, 807}, {913, 747, 336, 598}, {235, 172, 58, 121},
            {402, 308, 121, 215}, {182, 156, 72, 98},   {60, 99, 11, 43},     {104, 89, 21, 36}};
        const StratifiedTwoByTwo stratified = stratifiedTwoByTwo(strata);
        QCOMPARE(
            QString::number(stratified.cochranMantelHaenszel.uncorrected.test.statistic, 'f', 3),
            QStringLiteral("280.138"));
        QCOMPARE(QString::number(stratified.oddsRatio.estimate.value, 'f', 3),
                 QStringLiteral("2.174"));
        QCOMPARE(QString::number(stratified.riskRatio.estimate.value, 'f', 3),
                 QStringLiteral("1.519"));
        const ChiSquareTest &breslowDay = stratified.breslowDay.uncorrected.test;
        QCOMPARE(QString::number(breslowDay.statistic, 'f', 3), QStringLiteral("5.200"));
        QCOMPARE(breslowDay.degreesOfFreedom, 7);
        QCOMPARE(QString::number(breslowDay.p, 'f', 3), QStringLiteral("0.636"));
    }

    void undefined_data()
    {
        QTest::addColumn<std::vector<ComparisonCells>>("strata");
        QTest::addColumn<StrataReason>("oddsRatio");
        QTest::addColumn<StrataReason>("riskRatio");
        QTest::addColumn<StrataReason>("cochranMantelHaenszel");
        QTest::addColumn<StrataReason>("breslowDay");
        using R = StrataReason;
        QTest::newRow("no strata")
            << std::vector<ComparisonCells>{} << R::NoInformativeStratum << R::NoInformativeStratum
            << R::NoInformativeStratum << R::NoInformativeStratum;
        QTest::newRow("every stratum with an empty row")
            << std::vector<ComparisonCells>{{0, 0, 3, 4}, {2, 5, 0, 0}} << R::NoInformativeStratum
            << R::NoInformativeStratum << R::NoInformativeStratum << R::NoInformativeStratum;
        QTest::newRow("every stratum with an empty column")
            << std::vector<ComparisonCells>{{0, 4, 0, 3}, {2, 0, 5, 0}} << R::NoInformativeStratum
            << R::Defined << R::NoInformativeStratum << R::NoInformativeStratum;
        // No stratum has b c > 0: R's mantelhaen.test gives Inf with the interval NaN.
        QTest::newRow("an infinite odds ratio")
            << std::vector<ComparisonCells>{{3, 0, 0, 4}, {5, 0, 2, 3}} << R::InfiniteEstimate
            << R::Defined << R::Defined << R::InfiniteEstimate;
        QTest::newRow("an odds ratio of 0")
            << std::vector<ComparisonCells>{{0, 3, 4, 0}, {0, 5, 2, 3}} << R::ZeroEstimate
            << R::ZeroEstimate << R::Defined << R::ZeroEstimate;
        QTest::newRow("no event in the reference row")
            << std::vector<ComparisonCells>{{3, 0, 0, 4}, {5, 0, 0, 3}} << R::InfiniteEstimate
            << R::InfiniteEstimate << R::Defined << R::InfiniteEstimate;
        QTest::newRow("one informative stratum")
            << std::vector<ComparisonCells>{{3, 4, 5, 6}, {0, 0, 1, 1}} << R::Defined << R::Defined
            << R::Defined << R::OneInformativeStratum;
        QTest::newRow("a negative count")
            << std::vector<ComparisonCells>{{3, 4, 5, 6}, {-1, 2, 1, 1}} << R::InvalidCount
            << R::InvalidCount << R::InvalidCount << R::InvalidCount;
        QTest::newRow("a count not a number")
            << std::vector<ComparisonCells>{{3, NAN, 5, 6}} << R::InvalidCount << R::InvalidCount
            << R::InvalidCount << R::InvalidCount;
        QTest::newRow("an infinite count")
            << std::vector<ComparisonCells>{{3, INFINITY, 5, 6}} << R::InvalidCount
            << R::InvalidCount << R::InvalidCount << R::InvalidCount;
    }

    // Every statistic has a value or says why not; an undefined one has no interval, and a
    // pooled ratio of 0 or infinity says so in its value.
    void undefined()
    {
        QFETCH(std::vector<ComparisonCells>, strata);
        QFETCH(StrataReason, oddsRatio);
        QFETCH(StrataReason, riskRatio);
        QFETCH(StrataReason, cochranMantelHaenszel);
        QFETCH(StrataReason, breslowDay);
        const StratifiedTwoByTwo stratified = stratifiedTwoByTwo(strata);
        QCOMPARE(stratified.oddsRatio.reason, oddsRatio);
        QCOMPARE(stratified.riskRatio.reason, riskRatio);
        QCOMPARE(stratified.cochranMantelHaenszel.corrected.reason, cochranMantelHaenszel);
        QCOMPARE(stratified.cochranMantelHaenszel.uncorrected.reason, cochranMantelHaenszel);
        QCOMPARE(stratified.breslowDay.tarone.reason, breslowDay);
        QCOMPARE(stratified.changeFromCrude.reason, oddsRatio);
        for (const PooledEstimate &pooled : {stratified.oddsRatio, stratified.riskRatio}) {
            if (pooled.reason == StrataReason::Defined)
                continue;
            QVERIFY(std::isnan(pooled.estimate.lower) && std::isnan(pooled.estimate.upper));
            if (pooled.reason == StrataReason::ZeroEstimate)
                QCOMPARE(pooled.estimate.value, 0.0);
            else if (pooled.reason == StrataReason::InfiniteEstimate)
                QCOMPARE(pooled.estimate.value, INFINITY);
            else
                QVERIFY(std::isnan(pooled.estimate.value));
        }
        QVERIFY(std::isnan(stratified.changeFromCrude.value) ==
                (oddsRatio != StrataReason::Defined));
    }

    void chiSquarePValue_data()
    {
        QTest::addColumn<const ChiSquareReference *>("reference");
        for (const ChiSquareReference &reference : kChiSquareReference)
            QTest::addRow("%g on %d d.f.", reference.chi, reference.degreesOfFreedom) << &reference;
    }

    void chiSquarePValue()
    {
        QFETCH(const ChiSquareReference *, reference);
        COMPARE_CLOSE(Analysis::chiSquarePValue(reference->chi, reference->degreesOfFreedom),
                      reference->p, 1e-12);
    }
};

QTEST_GUILESS_MAIN(StratifiedTwoByTwoTest)
#include "tst_strata.moc"
