#include "analysis/chisquaretail.h"
#include "analysis/fisherexact.h"

#include <QTest>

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
            sink = chiSquareUpperTail(chi, df);
        }
        Q_UNUSED(sink);
    }

    void fisherExactTest_data()
    {
        QTest::addColumn<Table>("table");
        // Refused tables as they come: small totals with a thin row or column.
        QTest::newRow("typical 2x2, total 40") << Table{{3, 7}, {10, 20}};
        QTest::newRow("typical 2x3, total 30") << Table{{2, 8}, {7, 3}, {5, 5}};
        QTest::newRow("typical 2x5, total 99")
            << Table{{2, 3}, {10, 12}, {11, 9}, {12, 10}, {15, 15}};
        // The worst that is still computed: close to the most tables, every one of them
        // counted, and the largest total.
        QTest::newRow("worst: 2x5, 9.4 million tables")
            << Table{{31, 31}, {31, 31}, {31, 31}, {31, 31}, {31, 31}};
        QTest::newRow("worst: 2x3, 9.4 million tables")
            << Table{{1770, 1770}, {1770, 1770}, {1770, 1770}};
        QTest::newRow("worst: 2x2, largest total") << Table{{4, 1}, {524286, 524285}};
    }

    void fisherExactTest()
    {
        QFETCH(Table, table);
        QBENCHMARK
        {
            const Analysis::ExactTest test = Analysis::fisherExactTest(table);
            QCOMPARE(test.status, Analysis::ExactTest::Status::Computed);
        }
    }
};

QTEST_GUILESS_MAIN(ExactTestsBenchmark)
#include "bench_exacttests.moc"
