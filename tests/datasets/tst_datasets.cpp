/*
 * Checks Analysis::DataSets through its public calls only. A single add returns the new data set's
 * number, a list add returns whether the list went in, and count, full and freePlaces are checked
 * against each other after every list case. Each table is built as an accepted 2 x 2 evaluation,
 * so its top-left cell tells which data set came back.
 */
#include "datasets/datasets.h"

#include <QTest>

// The run's data sets as a value: numbered from 1 in the order they came, at most 100,
// and several added at once only when all of them fit.

namespace
{

// An accepted 2 x 2 table whose top-left count tells the data sets apart.
Analysis::Evaluation accepted(double topLeft)
{
    Analysis::Table table;
    table.counts = {{{topLeft, 20}, {30, 40}}};
    // Q_ASSERT is compiled out when QT_NO_DEBUG is set, so only a debug build stops here on a
    // refused table.
    const Analysis::Evaluation evaluation = Analysis::evaluate(table);
    Q_ASSERT(evaluation.accepted());
    return evaluation;
}

// The top-left cells run up from firstTopLeft, so (3, 500) gives 500, 501 and 502; a count of 0
// gives an empty list.
QList<Analysis::Evaluation> acceptedTables(int count, double firstTopLeft)
{
    QList<Analysis::Evaluation> tables;
    for (int i = 0; i < count; ++i)
        tables << accepted(firstTopLeft + i);
    return tables;
}

} // namespace

class DataSetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberedInTheOrderTheyCame();
    void addSeveralAllOrNone_data();
    void addSeveralAllOrNone();
};

void DataSetsTest::numberedInTheOrderTheyCame()
{
    Analysis::DataSets dataSets;
    QVERIFY(dataSets.isEmpty());
    QCOMPARE(dataSets.freePlaces(), 100);
    QCOMPARE(dataSets.add(accepted(10)), 1);
    QCOMPARE(dataSets.add(accepted(11)), 2);
    QCOMPARE(dataSets.count(), 2);
    // table takes the number that add returned, counted from 1; cell(0) is the top-left count.
    QCOMPARE(dataSets.table(1).cell(0), 10.0);
    QCOMPARE(dataSets.table(2).cell(0), 11.0);
    // 11 20 / 30 40: chi-square with Yates' correction 0.2269 and phi 0.0474 (SciPy).
    QCOMPARE(dataSets.resultRows(2),
             (QStringList{"2******", "Chi-Square = 0.22 (with 1 d.f.)", "Phi        = 0.04",
                          "Probability > 0.1", "\r"}));
}

void DataSetsTest::addSeveralAllOrNone_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("adding");
    QTest::addColumn<bool>("added");

    QTest::newRow("into an empty run") << 0 << 3 << true;
    QTest::newRow("none at all") << 5 << 0 << true;
    QTest::newRow("filling the last places") << 97 << 3 << true;
    // 98 + 3 = 101 places are needed, so none of the three goes in and the count stays 98.
    QTest::newRow("one too many") << 98 << 3 << false;
    QTest::newRow("into a full run") << 100 << 1 << false;
    QTest::newRow("more than a run holds") << 0 << 101 << false;
}

void DataSetsTest::addSeveralAllOrNone()
{
    QFETCH(int, before);
    QFETCH(int, adding);
    QFETCH(bool, added);

    Analysis::DataSets dataSets;
    // Every row's before is at most 100, so this first add must succeed; before 0 adds an empty
    // list.
    QVERIFY(dataSets.add(acceptedTables(before, 10)));
    // Cells from 500 keep the new tables apart from the first ones, which start at 10.
    QCOMPARE(dataSets.add(acceptedTables(adding, 500)), added);
    QCOMPARE(dataSets.count(), added ? before + adding : before);
    QCOMPARE(dataSets.full(), dataSets.count() == 100);
    QCOMPARE(dataSets.freePlaces(), 100 - dataSets.count());
    if (added && adding > 0) {
        // For 97 + 3, data set 98 must hold 500 and data set 100 must hold 502.
        QCOMPARE(dataSets.table(before + 1).cell(0), 500.0);
        QCOMPARE(dataSets.table(before + adding).cell(0), 500.0 + adding - 1);
    }
}

QTEST_GUILESS_MAIN(DataSetsTest)
#include "tst_datasets.moc"
