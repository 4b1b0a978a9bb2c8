#include "stats/exact/exactcommonoddsratio.h"
#include "stats/pairwiserows.h"
#include "stats/strata/stratifiedrows.h"
#include "stats/strata/stratifiedtwobytwo.h"

#include <QTest>

#include <cmath>
#include <random>
#include <vector>

using namespace Analysis;

using Strata = std::vector<ComparisonCells>;
Q_DECLARE_METATYPE(Strata)

namespace
{

// `count` strata with totals spread up to `largest` and row and column shares of 30 to 70
// per cent, each with the common odds ratio `oddsRatio` near its expected first count (the
// counts rounded), from a fixed seed.
Strata strata(int count, double largest, double oddsRatio, std::uint64_t seed = 1)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> share(0.3, 0.7);
    std::uniform_real_distribution<double> size(0.1, 1.0);
    Strata all;
    for (int k = 0; k < count; ++k) {
        const double n = std::round(largest * size(random));
        const double n1 = std::round(n * share(random));
        const double m1 = std::round(n * share(random));
        // The first count that gives about the odds ratio wanted with these margins.
        double a = std::round(n1 * m1 / n);
        while (a < std::min(n1, m1) &&
               (a + 1) * (n - n1 - m1 + a + 1) / ((n1 - a - 1) * (m1 - a - 1)) <= oddsRatio)
            a += 1;
        all.push_back({a, n1 - a, m1 - a, n - n1 - m1 + a});
    }
    return all;
}

} // namespace

// How long the statistics of strata take. The window shows the closed forms at once and
// runs the exact conditional test on a worker thread only where it takes longer than about
// 150 ms for 100 strata of 2 x 2 with totals to 10^4.
class StrataBenchmark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closedForms_data()
    {
        QTest::addColumn<Strata>("strata");
        QTest::newRow("5 small strata")
            << Strata{{0, 0, 6, 5}, {3, 0, 3, 6}, {6, 2, 0, 4}, {5, 6, 1, 0}, {2, 5, 0, 0}};
        for (const double largest : {1e2, 1e3, 1e4, 1e6}) {
            for (const double oddsRatio : {1.0, 1.05, 1.3}) {
                QTest::addRow("100 strata, totals to %g, odds ratio %g", largest, oddsRatio)
                    << strata(100, largest, oddsRatio);
            }
        }
    }

    void closedForms()
    {
        QFETCH(Strata, strata);
        volatile double sink = 0;
        QBENCHMARK
        {
            sink = stratifiedTwoByTwo(strata).breslowDay.tarone.test.p;
        }
        Q_UNUSED(sink);
    }

    void exact_data() { closedForms_data(); }

    void exact()
    {
        QFETCH(Strata, strata);
        ExactCommonOddsRatio result;
        QBENCHMARK
        {
            result = exactCommonOddsRatio(strata);
        }
        QCOMPARE(result.reason, StrataReason::Defined);
    }

    // The largest table of rows: 2 x 5 strata, and the ten pairs of a 2 x 5 table, each
    // with Fisher's test.
    void rows()
    {
        std::vector<Table> tables;
        for (int k = 0; k < 100; ++k) {
            Table table;
            table.rows = 5;
            for (int r = 0; r < 5; ++r)
                table.counts[r] = {double(200 + 10 * r + k), double(250 - 5 * r + 2 * k)};
            tables.push_back(table);
        }
        volatile double sink = 0;
        QBENCHMARK
        {
            sink = stratifiedRows(tables, 0, 0).generalAssociation.test.p;
        }
        Q_UNUSED(sink);
    }

    void pairwise_data()
    {
        QTest::addColumn<double>("total");
        for (const double total : {1e2, 1e4, 1e6})
            QTest::addRow("2x5, total %g", total) << total;
    }

    void pairwise()
    {
        QFETCH(double, total);
        std::vector<std::array<double, 2>> table;
        for (int r = 0; r < 5; ++r)
            table.push_back(
                {std::round(total / 10 * (1 + 0.02 * r)), std::round(total / 10 * (1 - 0.02 * r))});
        volatile double sink = 0;
        QBENCHMARK
        {
            sink = pairwiseRows(table, 0).back().fisherAdjusted.holm;
        }
        Q_UNUSED(sink);
    }
};

QTEST_GUILESS_MAIN(StrataBenchmark)
#include "bench_strata.moc"
