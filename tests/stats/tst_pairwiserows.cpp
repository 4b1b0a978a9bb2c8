#include "stats/pairwiserows.h"

#include "closeness.h"
#include "stratareference.h"

#include <QTest>

#include <cmath>

using namespace Analysis;

Q_DECLARE_METATYPE(const PairwiseReference *)

namespace
{

constexpr double kClosedForm = 1e-9;

void compareAdjusted(const AdjustedP &actual, const Interval &expected)
{
    COMPARE_CLOSE(actual.holm, expected[0], kClosedForm);
    COMPARE_CLOSE(actual.benjaminiHochberg, expected[1], kClosedForm);
    COMPARE_CLOSE(actual.bonferroni, expected[2], kClosedForm);
}

} // namespace

// Which rows differ, against tests/reference/strata.R with R 4.2.2: per pair of rows,
// fisher.test's two-sided p and prop.test's p without correction, adjusted over the pairs
// by p.adjust (Holm, Benjamini-Hochberg, Bonferroni) as pairwise.prop.test(correct = FALSE)
// adjusts them, and the difference in proportions with Newcombe's hybrid score interval
// from prop.test's Wilson intervals. rstatix 0.7.2's pairwise_fisher_test adjusts
// fisher.test's p over the same pairs (the script checks it), but from p rounded to 3
// digits, so its p.adj differ in the third digit (0.00429 for 0.0042986 in the 2x3 table);
// the unrounded ones are the reference.
class PairwiseRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pairs_data()
    {
        QTest::addColumn<const PairwiseReference *>("reference");
        for (const PairwiseReference &reference : kPairwiseReference)
            QTest::newRow(reference.name) << &reference;
    }

    void pairs()
    {
        QFETCH(const PairwiseReference *, reference);
        const std::vector<RowPair> pairs = pairwiseRows(reference->table, reference->eventColumn);
        const int rows = int(reference->table.size());
        QCOMPARE(int(pairs.size()), rows * (rows - 1) / 2);
        std::size_t i = 0;
        for (int first = 0; first < rows; ++first) {
            for (int second = first + 1; second < rows; ++second, ++i) {
                const RowPair &pair = pairs[i];
                QCOMPARE(pair.first, first);
                QCOMPARE(pair.second, second);
                QCOMPARE(pair.fisher.status, ExactTest::Status::Computed);
                COMPARE_CLOSE(pair.fisher.p, reference->fisher[i], kClosedForm);
                compareAdjusted(pair.fisherAdjusted, reference->fisherAdjusted[i]);
                COMPARE_CLOSE(pair.pearson.p, reference->pearson[i], kClosedForm);
                compareAdjusted(pair.pearsonAdjusted, reference->pearsonAdjusted[i]);
                COMPARE_CLOSE(pair.difference.value, reference->difference[i][0], kClosedForm);
                COMPARE_CLOSE(pair.difference.lower, reference->difference[i][1], kClosedForm);
                COMPARE_CLOSE(pair.difference.upper, reference->difference[i][2], kClosedForm);
                QCOMPARE(pair.marked, reference->fisherAdjusted[i][0] < 0.05);
            }
        }
    }

    // Pairs of a 2 x 2 table: the one pair, adjusted over itself alone.
    void onePair()
    {
        const std::vector<std::array<double, 2>> table{{20, 10}, {12, 25}};
        const std::vector<RowPair> pairs = pairwiseRows(table, 0);
        QCOMPARE(pairs.size(), std::size_t(1));
        QCOMPARE(pairs[0].fisherAdjusted.holm, pairs[0].fisher.p);
        QCOMPARE(pairs[0].fisherAdjusted.bonferroni, pairs[0].fisher.p);
    }
};

QTEST_GUILESS_MAIN(PairwiseRowsTest)
#include "tst_pairwiserows.moc"
