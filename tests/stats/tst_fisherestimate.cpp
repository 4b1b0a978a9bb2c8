// The estimate of Fisher's p that replaces the exact value when the work allowed runs out:
// how far it reaches, what it says when no random table counts, and its random tables.

#include "stats/exact/fisherexact.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <vector>

using Analysis::ExactTest;
using Analysis::ExactTestOptions;
using Table = std::vector<std::array<double, 2>>;

Q_DECLARE_METATYPE(Table)

namespace
{

const ExactTestOptions kUnlimited{std::numeric_limits<std::int64_t>::max()};

QString describe(const ExactTest &test)
{
    return QStringLiteral("status %1, p %2 (%3 to %4)")
        .arg(int(test.status))
        .arg(test.p, 0, 'g', 6)
        .arg(test.lower, 0, 'g', 6)
        .arg(test.upper, 0, 'g', 6);
}

} // namespace

class FisherEstimateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void farTablesAreEstimatedSharply_data();
    void farTablesAreEstimatedSharply();
    void noTableAsExtremeGivesABound();
    void sameTableSameEstimateAnywhere();
    void differentTablesHaveDifferentSeeds();
    void estimatesOfOneMarginAreNotOffTheSameWay();
};

void FisherEstimateTest::farTablesAreEstimatedSharply_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<double>("p");
    // Past the work allowed and far beyond the reach of plain random tables. Exact values
    // from tests/reference/fishertailsum.cpp (every table walked in long double). R's
    // fisher.test gives the first with a workspace of 2e8 (2.841056073e-99) and the third
    // with 2e9 (1.52928433e-57, in ten minutes; R is off in the seventh digit there). The
    // network given unlimited work (seconds for the last two) agrees to ten digits:
    // 2.841056074e-99, 4.346312504e-08 and 1.529283867e-57.
    QTest::newRow("2x5, total 982")
        << Table{{101, 65}, {26, 121}, {17, 193}, {266, 34}, {104, 55}} << 2.8410560735e-99;
    QTest::newRow("2x5, total 100,000, 6 sd")
        << Table{{9717, 10283}, {9859, 10141}, {10000, 10000}, {10141, 9859}, {10283, 9717}}
        << 4.3463125037e-08;
    QTest::newRow("2x5, total 10,500")
        << Table{{1000, 1500}, {1200, 800}, {800, 1200}, {1100, 900}, {950, 1050}}
        << 1.5292838667e-57;
}

void FisherEstimateTest::farTablesAreEstimatedSharply()
{
    QFETCH(Table, table);
    QFETCH(double, p);
    // As the program runs it: the exact attempt first, then the estimate.
    const ExactTest test = Analysis::fisherExactTest(table);
    QCOMPARE(test.status, ExactTest::Status::Estimated);
    // Sharp: the 99 % interval within 15 % of p on either side, and p within reach of it
    // (no further from the estimate than 1.5 half-widths, 3.9 standard errors: whether
    // each interval holds p is for estimatesOfOneMarginAreNotOffTheSameWay to count).
    const double halfWidth = (test.upper - test.lower) / 2;
    QVERIFY2(halfWidth < 0.15 * p, qPrintable(describe(test)));
    QVERIFY2(std::fabs(test.p - p) <= 1.5 * halfWidth, qPrintable(describe(test)));
}

void FisherEstimateTest::noTableAsExtremeGivesABound()
{
    // One random table, drawn from the tables' own distribution, and not as extreme: all
    // that is known is the one-sided 99 % upper limit for none in one, 1 - 0.01.
    const Table table{{101, 65}, {26, 121}, {17, 193}, {266, 34}, {104, 55}};
    const ExactTest test = Analysis::fisherExactTest(table, ExactTestOptions{0, 1});
    QCOMPARE(test.status, ExactTest::Status::Below);
    QCOMPARE(test.randomTables, 1);
    QCOMPARE(test.lower, 0.0);
    QVERIFY2(std::fabs(test.p - 0.99) < 1e-15, qPrintable(describe(test)));
    QCOMPARE(test.upper, test.p);

    // A table too improbable for any sum of tables to reach 1e-300 is bounded, not 0.
    const ExactTest corner =
        Analysis::fisherExactTest(Table{{500, 0}, {500, 0}, {0, 500}, {0, 500}, {0, 500}});
    QCOMPARE(corner.status, ExactTest::Status::Below);
    QCOMPARE(corner.randomTables, 0);
    QCOMPARE(corner.p, 1e-300);
}

void FisherEstimateTest::sameTableSameEstimateAnywhere()
{
    const Table table{{1062, 18938}, {938, 19062}, {1000, 19000}, {1000, 19000}, {1000, 19000}};
    const Table reordered{{1000, 19000}, {938, 19062}, {1000, 19000}, {1062, 18938}, {1000, 19000}};
    const ExactTestOptions noWork{0, 20000};
    const ExactTest here = Analysis::fisherExactTest(table, noWork);
    QCOMPARE(here.status, ExactTest::Status::Estimated);
    ExactTest elsewhere;
    std::thread worker([&] { elsewhere = Analysis::fisherExactTest(reordered, noWork); });
    worker.join();
    QCOMPARE(elsewhere.p, here.p);
    QCOMPARE(elsewhere.lower, here.lower);
    QCOMPARE(elsewhere.upper, here.upper);
    QCOMPARE(Analysis::fisherExactTest(table, noWork).p, here.p);
}

void FisherEstimateTest::differentTablesHaveDifferentSeeds()
{
    // Every 2 x 2 and 2 x 3 table up to a total of 24: all seeds apart, except for tables
    // that are the same rows in another order.
    std::set<std::uint64_t> seeds;
    std::size_t tables = 0;
    for (int a = 0; a <= 8; ++a) {
        for (int b = 0; b <= 8; ++b) {
            for (int c = 0; c <= 8; ++c) {
                for (int d = 0; d <= 8; ++d) {
                    seeds.insert(Analysis::randomTablesSeed(
                        Table{{double(a), double(b)}, {double(c), double(d)}}));
                    ++tables;
                    if (std::pair(a, b) >= std::pair(c, d))
                        continue; // the reordered 2 x 3 tables below would repeat
                    seeds.insert(Analysis::randomTablesSeed(
                        Table{{double(a), double(b)}, {double(c), double(d)}, {9, 9}}));
                    ++tables;
                }
            }
        }
    }
    // The 2 x 2 tables with the same rows in the other order: 9^2 (9^2 - 1) / 2 of them.
    QCOMPARE(seeds.size(), tables - 81 * 80 / 2);
    QCOMPARE(Analysis::randomTablesSeed(Table{{1, 2}, {3, 4}}),
             Analysis::randomTablesSeed(Table{{3, 4}, {1, 2}}));
    QVERIFY(Analysis::randomTablesSeed(Table{{1, 2}, {3, 4}}) !=
            Analysis::randomTablesSeed(Table{{2, 1}, {3, 4}}));
}

void FisherEstimateTest::estimatesOfOneMarginAreNotOffTheSameWay()
{
    // Every table with rows of 20, 30 and 40 and 45 on the left whose p lies between 0.001
    // and 0.9. Seeded alike, their estimates would share their random tables, and so their
    // errors: with one fixed seed, 164 of these 172 estimates were above the exact p.
    int above = 0;
    int outside = 0;
    int estimates = 0;
    double errors = 0; // each in units of its estimate's standard error
    for (int x0 = 2; x0 <= 18; ++x0) {
        for (int x1 = 6; x1 <= 24; ++x1) {
            const int x2 = 45 - x0 - x1;
            const Table table{
                {double(x0), 20.0 - x0}, {double(x1), 30.0 - x1}, {double(x2), 40.0 - x2}};
            const double p = Analysis::fisherExactTest(table, kUnlimited).p;
            if (p < 1e-3 || p > 0.9)
                continue;
            const ExactTest test = Analysis::fisherExactTest(table, ExactTestOptions{0, 10000});
            QCOMPARE(test.status, ExactTest::Status::Estimated);
            ++estimates;
            above += test.p > p;
            outside += p < test.lower || p > test.upper;
            errors += (test.p - p) / ((test.upper - test.lower) / (2 * 2.5758293035489004));
        }
    }
    QCOMPARE(estimates, 172);
    const QString counts = QStringLiteral("%1 above, %2 outside their 99 % interval, mean error "
                                          "%3 standard errors")
                               .arg(above)
                               .arg(outside)
                               .arg(errors / estimates);
    // Unrelated estimates: above as often as below (within three standard deviations of a
    // half), their mean error within three standard errors of 0, and about 1 % of the exact
    // values outside their intervals.
    QVERIFY2(std::abs(above - estimates / 2) <= 3 * std::sqrt(estimates / 4.0), qPrintable(counts));
    QVERIFY2(std::fabs(errors / estimates) <= 3 / std::sqrt(double(estimates)), qPrintable(counts));
    QVERIFY2(outside <= 5, qPrintable(counts));
}

QTEST_GUILESS_MAIN(FisherEstimateTest)
#include "tst_fisherestimate.moc"
