#include "stats/chisquaretail.h"
#include "stats/exact/fisherexact.h"

#include <QTest>

#include <cmath>
#include <vector>

using Table = std::vector<std::array<double, 2>>;
Q_DECLARE_METATYPE(Table)

// How long the exact probabilities take: the chi-square tail shown beside every data set,
// and Fisher's test computed when a table is refused.
class ExactTestsBenchmark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chiSquareTail_data()
    {
        QTest::addColumn<double>("chi");
        QTest::addColumn<int>("df");
        QTest::newRow("1 d.f.") << 3.84 << 1;
        QTest::newRow("2 d.f.") << 9.61 << 2;
        QTest::newRow("3 d.f.") << 16.3 << 3;
        QTest::newRow("4 d.f., far tail") << 1200.0 << 4;
    }

    void chiSquareTail()
    {
        QFETCH(double, chi);
        QFETCH(int, df);
        volatile double sink = 0;
        QBENCHMARK
        {
            sink = Analysis::chiSquareUpperTail(chi, df);
        }
        Q_UNUSED(sink);
    }

    // Families of hard tables. A row "shift k" moves the observed table k standard
    // deviations away from the most probable one in its first two rows (k = 0: at the mode;
    // k = 6: at the edge, p about 1e-14). Rows past the work allowed (about 100 ms) show
    // "estimated".
    void fisherExactTest_data()
    {
        QTest::addColumn<Table>("table");
        QTest::newRow("typical 2x2, total 40") << Table{{3, 7}, {10, 20}};
        QTest::newRow("typical 2x5, total 99")
            << Table{{2, 3}, {10, 12}, {11, 9}, {12, 10}, {15, 15}};
        QTest::newRow("refused 2x5, total 586")
            << Table{{67, 105}, {34, 74}, {88, 129}, {3, 8}, {24, 54}};
        for (int rows : {3, 4, 5}) {
            for (double total : {1e3, 1e4, 1e5, 1e6}) {
                for (int shift : {0, 1, 2, 3, 6}) {
                    QTest::addRow("balanced 2x%d, total %g, shift %d", rows, total, shift)
                        << balanced(total, rows, shift);
                }
            }
        }
        for (double total : {1e3, 1e4, 1e5, 1e6, 1e7}) {
            for (int rows : {3, 4, 5}) {
                Table table = balanced(total, rows - 1, 1.5);
                table.insert(table.begin(), {1, 3});
                QTest::addRow("small row and 2x%d, total %g", rows, total) << table;
            }
        }
        QTest::newRow("2x2, total 1e9") << Table{{250012000, 249988000}, {249988000, 250012000}};
        QTest::newRow("2x2 tiny row, total 1e9") << Table{{3, 1}, {499990000, 500010000}};
        // Far beyond the work allowed: estimated, p 2.84e-99, 4.35e-08 and 1.53e-57.
        QTest::newRow("far 2x5, total 982")
            << Table{{101, 65}, {26, 121}, {17, 193}, {266, 34}, {104, 55}};
        QTest::newRow("far 2x5, total 1e5")
            << Table{{9717, 10283}, {9859, 10141}, {10000, 10000}, {10141, 9859}, {10283, 9717}};
        QTest::newRow("far 2x5, total 10500")
            << Table{{1000, 1500}, {1200, 800}, {800, 1200}, {1100, 900}, {950, 1050}};
    }

    void fisherExactTest()
    {
        QFETCH(Table, table);
        // Once outside the measurement: QBENCHMARK may run this function several times.
        static QString reported;
        if (reported != QTest::currentDataTag()) {
            reported = QTest::currentDataTag();
            const Analysis::ExactTest test = Analysis::fisherExactTest(table);
            const char *status = test.status == Analysis::ExactTest::Status::Computed ? "exact"
                                 : test.status == Analysis::ExactTest::Status::Estimated
                                     ? "estimated"
                                     : "below";
            qInfo("%s: p = %.6g (%.3g to %.3g)", status, test.p, test.lower, test.upper);
        }
        QBENCHMARK
        {
            Analysis::fisherExactTest(table);
        }
    }

private:
    // rows equal rows summing to about `total`, half of each on the left, with the first
    // two rows moved `shift` standard deviations apart.
    static Table balanced(double total, int rows, double shift)
    {
        const double rowSum = std::floor(total / rows);
        const double move = std::floor(shift * std::sqrt(rowSum / 4));
        Table table;
        for (int i = 0; i < rows; ++i) {
            const double left = std::floor(rowSum / 2) + (i == 0 ? move : i == 1 ? -move : 0);
            table.push_back({left, rowSum - left});
        }
        return table;
    }
};

QTEST_GUILESS_MAIN(ExactTestsBenchmark)
#include "bench_exacttests.moc"
