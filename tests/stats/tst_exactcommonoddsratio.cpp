#include "stats/exact/exactcommonoddsratio.h"
#include "stats/strata/cochranmantelhaenszel.h"
#include "stats/strata/mantelhaenszeloddsratio.h"

#include "closeness.h"
#include "exactstratareference.h"

#include <QTest>

#include <cmath>

using namespace Analysis;

Q_DECLARE_METATYPE(const ExactStrataReference *)
Q_DECLARE_METATYPE(std::vector<ComparisonCells>)
Q_DECLARE_METATYPE(StrataReason)

namespace
{

// p is a sum of exact terms; the estimate and the interval are roots.
constexpr double kSum = 1e-9;
constexpr double kIterated = 1e-7;

std::vector<ComparisonCells> cellsOf(const Strata &strata)
{
    std::vector<ComparisonCells> cells;
    for (const auto &[a, b, c, d] : strata)
        cells.push_back({a, b, c, d});
    return cells;
}

template <std::size_t count> void addRows(const ExactStrataReference (&references)[count])
{
    QTest::addColumn<const ExactStrataReference *>("reference");
    for (const ExactStrataReference &reference : references)
        QTest::newRow(reference.name) << &reference;
}

// An odds ratio on the scale uniroot searched in mantelhaen.test: the odds ratio below 1,
// its reciprocal above.
double uniroot(double oddsRatio)
{
    return oddsRatio < 1 ? oddsRatio : 1 / oddsRatio;
}

} // namespace

// The exact conditional test of strata of 2 x 2 against tests/reference/exactstrata.py:
// exact rationals with mpmath, and R 4.2.2's mantelhaen.test(exact = TRUE) equations on its
// own distribution of S with the roots solved to full precision (the two agree within
// 1e-10; the largest strata have R's values alone).
class ExactCommonOddsRatioTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exact_data() { addRows(kExactStrataReference); }

    void exact()
    {
        QFETCH(const ExactStrataReference *, reference);
        const ExactCommonOddsRatio exact = exactCommonOddsRatio(cellsOf(reference->strata));
        QCOMPARE(exact.reason, StrataReason::Defined);
        QCOMPARE(exact.statistic, reference->statistic);
        COMPARE_CLOSE(exact.p, reference->p, kSum);
        COMPARE_CLOSE(exact.pLess, reference->pLess, kSum);
        COMPARE_CLOSE(exact.pGreater, reference->pGreater, kSum);
        COMPARE_CLOSE(exact.oddsRatio, reference->oddsRatio[0], kIterated);
        COMPARE_CLOSE(exact.lower, reference->oddsRatio[1], kIterated);
        COMPARE_CLOSE(exact.upper, reference->oddsRatio[2], kIterated);
    }

    // What mantelhaen.test prints differs from the full solution by up to uniroot's
    // default tolerance of 1.2e-4 on its scale: the 529.8374 for the upper limit
    // of the five small strata is 531.51278 solved fully (1 / 529.8374 and 1 / 531.51278
    // differ by 6e-6). R's p, which needs no root, is the same to the last digits.
    void asRPrintsThem_data() { addRows(kExactStrataAsRPrints); }

    void asRPrintsThem()
    {
        QFETCH(const ExactStrataReference *, reference);
        const ExactCommonOddsRatio exact = exactCommonOddsRatio(cellsOf(reference->strata));
        COMPARE_CLOSE(exact.p, reference->p, kSum);
        for (int i = 0; i < 3; ++i) {
            const double ours = std::array{exact.oddsRatio, exact.lower, exact.upper}[i];
            QVERIFY2(std::fabs(uniroot(ours) - uniroot(reference->oddsRatio[i])) <= 1.3e-4,
                     qPrintable(QString::number(ours, 'g', 17)));
        }
        // The p, to the digits it gives.
        QCOMPARE(QString::number(exact.p, 'f', 8), QStringLiteral("0.03994490"));
    }

    void undefined_data()
    {
        QTest::addColumn<std::vector<ComparisonCells>>("strata");
        QTest::addColumn<StrataReason>("reason");
        QTest::newRow("no strata")
            << std::vector<ComparisonCells>{} << StrataReason::NoInformativeStratum;
        QTest::newRow("every stratum with an empty row or column")
            << std::vector<ComparisonCells>{{0, 0, 3, 4}, {0, 5, 0, 2}}
            << StrataReason::NoInformativeStratum;
        QTest::newRow("a fractional count")
            << std::vector<ComparisonCells>{{3, 4, 2.5, 6}} << StrataReason::NotWholeCount;
        QTest::newRow("a count of 2^53")
            << std::vector<ComparisonCells>{{3, 4, 0x1p53, 6}} << StrataReason::NotWholeCount;
        QTest::newRow("a negative count")
            << std::vector<ComparisonCells>{{3, -4, 2, 6}} << StrataReason::InvalidCount;
        // Counts of 10^14 would have millions of terms in each stratum's window.
        QTest::newRow("counts of 10^14")
            << std::vector<ComparisonCells>{{1e14, 2e14, 3e14, 1e14}, {2e14, 1e14, 1e14, 3e14}}
            << StrataReason::TooMuchWork;
    }

    void undefined()
    {
        QFETCH(std::vector<ComparisonCells>, strata);
        QFETCH(StrataReason, reason);
        const ExactCommonOddsRatio exact = exactCommonOddsRatio(strata);
        QCOMPARE(exact.reason, reason);
        QVERIFY(std::isnan(exact.p) && std::isnan(exact.oddsRatio) && std::isnan(exact.lower) &&
                std::isnan(exact.upper));
    }

    // The work allowed bounds the convolutions: with too little the test says so.
    void workLimit()
    {
        const std::vector<ComparisonCells> strata(20, ComparisonCells{500, 480, 470, 530});
        QCOMPARE(exactCommonOddsRatio(strata, {1e5}).reason, StrataReason::TooMuchWork);
        QCOMPARE(exactCommonOddsRatio(strata).reason, StrataReason::Defined);
    }

    // Large strata, convolved within their windows and tilted from one odds ratio to
    // another: the exact p is then near the Cochran-Mantel-Haenszel p with correction, and
    // the estimate near the Mantel-Haenszel one, each within a few per cent.
    void largeStrata()
    {
        std::vector<ComparisonCells> strata;
        for (int k = 0; k < 40; ++k) // odds ratios of about 1.002: p about 0.2
            strata.push_back({25013.0 - 7 * k, 24987.0 - 7 * k, 24987.0 + 5 * k, 25013.0 + 5 * k});
        const ExactCommonOddsRatio exact = exactCommonOddsRatio(strata);
        QCOMPARE(exact.reason, StrataReason::Defined);
        const double cmh = cochranMantelHaenszel(strata).corrected.test.p;
        QVERIFY2(std::fabs(exact.p / cmh - 1) < 0.02,
                 qPrintable(QStringLiteral("%1 against %2").arg(exact.p).arg(cmh)));
        const double pooled = mantelHaenszelOddsRatio(strata).estimate.value;
        QVERIFY2(std::fabs(exact.oddsRatio / pooled - 1) < 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(exact.oddsRatio).arg(pooled)));
        QVERIFY(exact.lower < exact.oddsRatio && exact.oddsRatio < exact.upper);
    }
};

QTEST_GUILESS_MAIN(ExactCommonOddsRatioTest)
#include "tst_exactcommonoddsratio.moc"
