#include "stats/tabledetails.h"

#include <QTest>

#include <vector>

using Table = std::vector<std::array<double, 2>>;
Q_DECLARE_METATYPE(Table)

// How long every statistic of a data set's details takes (the two-sided exact p apart,
// see bench_exacttests): the cells, the tests, the effect sizes and, for a 2 x 2, Fisher's
// one-sided p-values and the conditional odds ratio with its exact interval.
class TableDetailsBenchmark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableDetails_data()
    {
        QTest::addColumn<Table>("table");
        QTest::newRow("typical 2x2, total 67") << Table{{20, 10}, {12, 25}};
        QTest::newRow("typical 2x3, total 120") << Table{{15, 25}, {20, 20}, {30, 10}};
        QTest::newRow("typical 2x5, total 250")
            << Table{{5, 45}, {10, 40}, {18, 32}, {26, 24}, {35, 15}};
        // Term by term, the exact interval walks the terms within about 9 standard
        // deviations of the mode; balanced margins make that the widest.
        QTest::newRow("2x2, total 1e6, balanced") << Table{{251234, 248766}, {249100, 250900}};
        QTest::newRow("2x2, total 1e6, strong association")
            << Table{{300000, 200000}, {200000, 300000}};
        QTest::newRow("2x2, total 1e6, a count near 1e6") << Table{{960000, 15000}, {22000, 3000}};
        QTest::newRow("2x2, total 1e6, a zero cell") << Table{{0, 500000}, {12, 499988}};
        QTest::newRow("2x5, total 1e6") << Table{
            {100000, 100000}, {98000, 102000}, {102000, 98000}, {101000, 99000}, {99500, 100500}};
        // The longest sums taken term by term: a standard deviation just below 1000.
        QTest::newRow("2x2, cells near 4e6, balanced")
            << Table{{3990000, 3990000}, {3990000, 3990000}};
        // Counts up to the program's largest: the conditional distribution's standard
        // deviation reaches millions, and its sums are taken as integrals.
        QTest::newRow("2x2, counts near 1e10")
            << Table{{9999999999, 5000000000}, {5000000000, 9999999999}};
        QTest::newRow("2x2, counts near 1e12")
            << Table{{999999999999, 500000000000}, {500000000000, 999999999999}};
        QTest::newRow("2x2, counts near 1e14")
            << Table{{99999999999999, 50000000000000}, {50000000000000, 99999999999999}};
    }

    void tableDetails()
    {
        QFETCH(Table, table);
        const int reference = Analysis::defaultReferenceRow(int(table.size()));
        QBENCHMARK
        {
            const Analysis::TableDetails details = Analysis::tableDetails(table, 0, reference);
            QVERIFY(details.cells.total > 0);
        }
    }
};

QTEST_GUILESS_MAIN(TableDetailsBenchmark)
#include "bench_tabledetails.moc"
