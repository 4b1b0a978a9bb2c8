/*
 * Checks Analysis::combinedTitle against the title expected for each list of data set numbers. Up
 * to five numbers are all listed. Past five, runs collapse to ranges joined by an en dash. With no
 * runs, the first four are named and the rest are counted.
 */
#include "statstext/combinedsheet.h"

#include <QTest>

// QTest columns need the vector registered as a metatype.
Q_DECLARE_METATYPE(std::vector<qint64>)

// The title of data sets combined, short past five of them.
class CombinedTitleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data()
    {
        QTest::addColumn<std::vector<qint64>>("dataSets");
        QTest::addColumn<QString>("title");
        QTest::newRow("two") << std::vector<qint64>{2, 7} << "Data sets 2 and 7 combined";
        QTest::newRow("three") << std::vector<qint64>{1, 3, 4} << "Data sets 1, 3 and 4 combined";
        QTest::newRow("five in a run")
            << std::vector<qint64>{1, 2, 3, 4, 5} << "Data sets 1, 2, 3, 4 and 5 combined";
        QTest::newRow("six in a run")
            << std::vector<qint64>{1, 2, 3, 4, 5, 6} << "Data sets 1\u20136 combined";
        // Eight numbers, so runs collapse, even the three-long 1 to 3. The single 7 stays as it
        // is.
        QTest::newRow("runs and single ones") << std::vector<qint64>{1, 2, 3, 7, 9, 10, 11, 12}
                                              << "Data sets 1\u20133, 7 and 9\u201312 combined";
        // Seven numbers with no run: four are named and 7 − 4 = 3 are counted.
        QTest::newRow("many apart") << std::vector<qint64>{1, 3, 5, 7, 9, 11, 13}
                                    << "Data sets 1, 3, 5, 7 and 3 more combined";
        // The immediately called lambda fills 1 to 100 in order, which gives a single range.
        QTest::newRow("a hundred") << [] {
            std::vector<qint64> all;
            for (qint64 k = 1; k <= 100; ++k)
                all.push_back(k);
            return all;
        }() << "Data sets 1\u2013100 combined";
    }

    void title()
    {
        QFETCH(std::vector<qint64>, dataSets);
        QFETCH(QString, title);
        QCOMPARE(Analysis::combinedTitle(dataSets), title);
    }
};

QTEST_GUILESS_MAIN(CombinedTitleTest)
#include "tst_combinedtitle.moc"
