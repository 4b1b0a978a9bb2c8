/*
 * Checks stratifiedRows against precomputed reference results for each stratified table. It also
 * checks that the test of general association survives swapping the columns and reversing the
 * rows, and that it matches the uncorrected Cochran-Mantel-Haenszel test on 2 x 2 strata. A set of
 * degenerate strata must each report a named reason, not a number. tablesOf turns the reference's
 * per-stratum row lists into the fixed Table type that every call here takes.
 */
#include "stats/strata/cochranmantelhaenszel.h"
#include "stats/strata/generalassociation.h"
#include "stats/strata/stratifiedrows.h"

#include "closeness.h"
#include "stratareference.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Analysis;

Q_DECLARE_METATYPE(const RowStrataReference *)
Q_DECLARE_METATYPE(std::vector<RowTable>)
Q_DECLARE_METATYPE(StrataReason)

namespace
{

constexpr double kClosedForm = 1e-9;

// table.rows records how many leading entries of counts are real. Each RowTable must fit in
// counts, because std::copy does no bounds check.
std::vector<Table> tablesOf(const std::vector<RowTable> &strata)
{
    std::vector<Table> tables;
    for (const RowTable &rows : strata) {
        Table table;
        table.rows = int(rows.size());
        std::copy(rows.begin(), rows.end(), table.counts.begin());
        tables.push_back(table);
    }
    return tables;
}

// The reason must be Defined. The statistic and p must be within a relative 1e-9, and the degrees
// of freedom must match exactly.
void compareTest(const StrataTest &actual, const StrataTestReference &expected)
{
    QCOMPARE(actual.reason, StrataReason::Defined);
    COMPARE_CLOSE(actual.test.statistic, expected.statistic, kClosedForm);
    QCOMPARE(actual.test.degreesOfFreedom, expected.degreesOfFreedom);
    COMPARE_CLOSE(actual.test.p, expected.p, kClosedForm);
}

} // namespace

// Strata of 2 x 3 to 2 x 5 against tests/reference/strata.R: the generalised test of R
// 4.2.2's mantelhaen.test, vcdExtra 0.8.2's CMHtest "cor" over all strata (its p from
// pchisq on 1 d.f.), and mantelhaen.test's odds ratio of each row's 2 x 2 strata against
// the reference row.
class StratifiedRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<const RowStrataReference *>("reference");
        for (const RowStrataReference &reference : kRowStrataReference)
            QTest::newRow(reference.name) << &reference;
    }

    void rows()
    {
        QFETCH(const RowStrataReference *, reference);
        const std::vector<Table> strata = tablesOf(reference->strata);
        const StratifiedRows stratified =
            stratifiedRows(strata, reference->eventColumn, reference->referenceRow);
        compareTest(stratified.generalAssociation, reference->general);
        compareTest(stratified.trend, reference->trend);
        QCOMPARE(stratified.comparisons.size(), reference->comparisons.size());
        for (std::size_t i = 0; i < stratified.comparisons.size(); ++i) {
            const StratifiedRowComparison &comparison = stratified.comparisons[i];
            // Comparisons skip the reference row. With reference row 1 of 3, i = 0 maps to row 0
            // and i = 1 maps to row 2.
            QCOMPARE(comparison.row, int(i) + (int(i) >= reference->referenceRow));
            const Interval &expected = reference->comparisons[i];
            // R: Inf with the interval NaN, where no stratum has b c > 0.
            QCOMPARE(comparison.oddsRatio.reason, std::isinf(expected[0])
                                                      ? StrataReason::InfiniteEstimate
                                                      : StrataReason::Defined);
            COMPARE_CLOSE(comparison.oddsRatio.estimate.value, expected[0], kClosedForm);
            COMPARE_CLOSE(comparison.oddsRatio.estimate.lower, expected[1], kClosedForm);
            COMPARE_CLOSE(comparison.oddsRatio.estimate.upper, expected[2], kClosedForm);
        }
    }

    // The test of general association is the same whichever column is the event and
    // however the rows are ordered; of 2 x 2 strata, it is the Cochran-Mantel-Haenszel test
    // without correction.
    void generalAssociationInvariance()
    {
        const RowStrataReference &reference = kRowStrataReference[1];
        std::vector<Table> strata = tablesOf(reference.strata);
        const StrataTest original = generalAssociation(strata);
        // Each stratum has its two columns swapped and its first table.rows rows reversed. The
        // entries past table.rows are untouched.
        for (Table &table : strata) {
            for (int r = 0; r < table.rows; ++r)
                std::swap(table.counts[r][0], table.counts[r][1]);
            std::reverse(table.counts.begin(), table.counts.begin() + table.rows);
        }
        const StrataTest turned = generalAssociation(strata);
        // Only the statistic is compared, to a relative 1e-12.
        COMPARE_CLOSE(turned.test.statistic, original.test.statistic, 1e-12);

        // Five 2 x 2 strata, some with an empty row or an empty column, so that degenerate strata
        // enter both computations.
        const std::vector<RowTable> rabbits{{{0, 0}, {6, 5}},
                                            {{3, 0}, {3, 6}},
                                            {{6, 2}, {0, 4}},
                                            {{5, 6}, {1, 0}},
                                            {{2, 5}, {0, 0}}};
        const std::vector<Table> twoByTwo = tablesOf(rabbits);
        // The uncorrected statistic from these oriented 2 x 2 strata must equal the general
        // association statistic of the same tables.
        const CochranMantelHaenszel cmh = cochranMantelHaenszel(orientedStrata(twoByTwo, 0, 1, 0));
        COMPARE_CLOSE(generalAssociation(twoByTwo).test.statistic, cmh.uncorrected.test.statistic,
                      1e-12);
    }

    // Each row gives the strata and the reasons expected from the general and trend tests. An
    // empty or unlinked row breaks only the general test, so trend stays Defined in those rows.
    void undefined_data()
    {
        QTest::addColumn<std::vector<RowTable>>("strata");
        QTest::addColumn<StrataReason>("general");
        QTest::addColumn<StrataReason>("trend");
        using R = StrataReason;
        // R's mantelhaen.test stops with "singular matrix" for these two.
        QTest::newRow("a row empty in every stratum")
            << std::vector<RowTable>{{{3, 4}, {0, 0}, {5, 1}}, {{2, 2}, {0, 0}, {7, 3}}}
            << R::EmptyRowInEveryStratum << R::Defined;
        QTest::newRow("the last row empty in every stratum")
            << std::vector<RowTable>{{{3, 4}, {5, 1}, {0, 0}}, {{2, 2}, {7, 3}, {0, 0}}}
            << R::EmptyRowInEveryStratum << R::Defined;
        // Rows 1-2 and rows 3-4 never share a stratum, so nothing links the two pairs.
        QTest::newRow("rows 1 and 2 apart from rows 3 and 4")
            << std::vector<RowTable>{{{3, 4}, {5, 1}, {0, 0}, {0, 0}},
                                     {{0, 0}, {0, 0}, {2, 6}, {7, 3}}}
            << R::RowsNotLinked << R::Defined;
        QTest::newRow("a column empty in every stratum")
            << std::vector<RowTable>{{{3, 0}, {5, 0}, {1, 0}}, {{0, 2}, {0, 7}, {0, 3}}}
            << R::NoInformativeStratum << R::NoInformativeStratum;
        QTest::newRow("one row holds every count")
            << std::vector<RowTable>{{{3, 4}, {0, 0}, {0, 0}}} << R::NoInformativeStratum
            << R::NoInformativeStratum;
        QTest::newRow("no strata")
            << std::vector<RowTable>{} << R::NoInformativeStratum << R::NoInformativeStratum;
        // One stratum of 3 rows and one of 2 rows: both tests must refuse.
        QTest::newRow("strata of different sizes")
            << std::vector<RowTable>{{{3, 4}, {5, 1}, {2, 2}}, {{2, 2}, {7, 3}}}
            << R::DifferentSizes << R::DifferentSizes;
        QTest::newRow("a negative count") << std::vector<RowTable>{{{3, 4}, {5, -1}, {2, 2}}}
                                          << R::InvalidCount << R::InvalidCount;
    }

    // A singular covariance says why rather than giving a number that means nothing.
    void undefined()
    {
        QFETCH(std::vector<RowTable>, strata);
        QFETCH(StrataReason, general);
        QFETCH(StrataReason, trend);
        const std::vector<Table> tables = tablesOf(strata);
        // Column 0 is the event column and row 0 the reference row in every case.
        const StratifiedRows stratified = stratifiedRows(tables, 0, 0);
        QCOMPARE(stratified.generalAssociation.reason, general);
        QCOMPARE(stratified.trend.reason, trend);
        // An undefined general test must leave its statistic NaN. A defined trend must be finite
        // with p in [0, 1].
        if (general != StrataReason::Defined)
            QVERIFY(std::isnan(stratified.generalAssociation.test.statistic));
        if (trend == StrataReason::Defined) {
            QVERIFY(std::isfinite(stratified.trend.test.statistic));
            QVERIFY(stratified.trend.test.p >= 0 && stratified.trend.test.p <= 1);
        }
    }
};

QTEST_GUILESS_MAIN(StratifiedRowsTest)
#include "tst_stratifiedrows.moc"
