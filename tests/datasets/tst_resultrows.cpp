/*
 * Feeds chosen numbers into Analysis::resultRows and polynomialTailEstimate and checks single rows
 * of the result: row 1 is the chi-square, row 2 phi and row 3 the probability. For each table size
 * from 2 to 5 rows, the probability row shows > 0.1 below a lower chi and < 0.001 above an upper
 * chi, and the number itself between them. The number fields are cut from plain decimal text,
 * never from exponent form: phi to four characters, the probability to five and the chi-square to
 * four but never shorter than its whole integer part.
 */
#include "datasets/resultrows.h"
#include "stats/polynomialtail.h"

#include <QTest>

#include <cmath>

// The rows of the results list and the probability estimate, from given numbers.
class ResultRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probabilityLine_data();
    void probabilityLine();
    void estimateEnds_data();
    void estimateEnds();
    void chiRowKeepsIntegerPart_data();
    void chiRowKeepsIntegerPart();
    void extremeNumbersArePlain_data();
    void extremeNumbersArePlain();
};

void ResultRowsTest::probabilityLine_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<double>("chi");
    QTest::addColumn<QString>("start");

    // Lower and upper chi for each table size, indexed by rows - 2.
    const double thresholds[4][2] = {{2.7, 10.83}, {4.6, 13.82}, {6.25, 16.27}, {7.77, 18.47}};
    for (qint64 rows = 2; rows <= 5; ++rows) {
        const double lower = thresholds[rows - 2][0];
        const double upper = thresholds[rows - 2][1];
        const QByteArray size = "2x" + QByteArray::number(rows);
        QTest::newRow(size + " below lower")
            << rows << std::nextafter(lower, 0.0) << "Probability > 0.1";
        QTest::newRow(size + " at lower") << rows << lower << "Probability = ";
        QTest::newRow(size + " at upper") << rows << upper << "Probability = ";
        QTest::newRow(size + " above upper")
            << rows << std::nextafter(upper, 100.0) << "Probability < 0.001";
    }
}

void ResultRowsTest::probabilityLine()
{
    QFETCH(qint64, rows);
    QFETCH(double, chi);
    QFETCH(QString, start);

    const double p = Analysis::polynomialTailEstimate(chi, rows);
    // The arguments are the data set number, chi, phi, probability and rows; row 3 is the
    // probability line.
    const QString line = Analysis::resultRows(1, chi, 0.5, p, rows).at(3);
    QVERIFY2(line.startsWith(start), qPrintable(line));
    // A shown number takes exactly five characters after the equals sign.
    if (start.endsWith("= "))
        QCOMPARE(line.size(), start.size() + 5);
}

void ResultRowsTest::estimateEnds_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<double>("chi");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // At each lower chi the estimate lies near 0.1, and at each upper chi near 0.001, except 2
    // d.f., where it is nearer 0.005.
    QTest::newRow("1 d.f. lower") << qint64(2) << 2.7 << 0.09 << 0.11;
    QTest::newRow("1 d.f. upper") << qint64(2) << 10.83 << 0.0005 << 0.0015;
    QTest::newRow("2 d.f. lower") << qint64(3) << 4.6 << 0.09 << 0.11;
    QTest::newRow("2 d.f. upper, about five times the tail")
        << qint64(3) << 13.82 << 0.003 << 0.007;
    QTest::newRow("3 d.f. lower") << qint64(4) << 6.25 << 0.09 << 0.11;
    QTest::newRow("3 d.f. upper") << qint64(4) << 16.27 << 0.0005 << 0.002;
    QTest::newRow("4 d.f. lower") << qint64(5) << 7.77 << 0.09 << 0.11;
    QTest::newRow("4 d.f. upper") << qint64(5) << 18.47 << 0.0005 << 0.002;
    // For a row count outside 2 to 5, the estimate is exactly 0.
    QTest::newRow("other size") << qint64(6) << 5.0 << 0.0 << 0.0;
}

void ResultRowsTest::estimateEnds()
{
    QFETCH(qint64, rows);
    QFETCH(double, chi);
    QFETCH(double, low);
    QFETCH(double, high);

    const double p = Analysis::polynomialTailEstimate(chi, rows);
    QVERIFY2(p >= low && p <= high, qPrintable(QString::number(p, 'g', 17)));
}

void ResultRowsTest::chiRowKeepsIntegerPart_data()
{
    QTest::addColumn<double>("chi");
    QTest::addColumn<QString>("shown");

    QTest::newRow("small") << 0.4464 << "0.44";
    QTest::newRow("whole") << 4.0 << "4";
    QTest::newRow("one decimal above 10") << 17.26 << "17.2";
    // 9999.5 is cut to four characters, 9999, without rounding up.
    QTest::newRow("below 10000") << 9999.5 << "9999";
    // Five integer digits are kept whole even though they are longer than four characters.
    QTest::newRow("five digits") << 12345.6 << "12345";
    QTest::newRow("six digits") << 123456.0 << "123456";
    QTest::newRow("just below 1e-6") << 9.99e-7 << "0.00";
    QTest::newRow("just above 1e-6") << 1.01e-6 << "0.00";
    // Cutting the exponent form to four characters would give 1.20, so the row must be built from
    // plain decimal text.
    QTest::newRow("1.2e-7, once shown as 1.20") << 1.2053403121340390e-07 << "0.00";
    QTest::newRow("just below 1e15") << 999999999999999.9 << "999999999999999";
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
    QTest::newRow("2.5e15") << 2.5e15 << "2500000000000000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
}

void ResultRowsTest::chiRowKeepsIntegerPart()
{
    QFETCH(double, chi);
    QFETCH(QString, shown);
    QCOMPARE(Analysis::resultRows(1, chi, 0.5, 0, 2).at(1),
             "Chi-Square = " + shown + " (with 1 d.f.)");
}

void ResultRowsTest::extremeNumbersArePlain_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("phiShown");
    QTest::addColumn<QString>("probabilityShown");

    // Phi takes four characters and the probability five, of the plain decimal text.
    QTest::newRow("just below 1e-6") << 9.99e-7 << "0.00"
                                     << "0.000";
    QTest::newRow("just above 1e-6") << 1.01e-6 << "0.00"
                                     << "0.000";
    QTest::newRow("8.7e-7, once shown as 8.70") << 8.709931878542228e-07 << "0.00"
                                                << "0.000";
    // Unlike the chi-square row, phi and probability are cut to their width even inside the
    // integer part: 1e15 gives 1000 and 10000.
    QTest::newRow("1e15") << 1e15 << "1000"
                          << "10000";
    QTest::newRow("1e20") << 1e20 << "1000"
                          << "10000";
}

void ResultRowsTest::extremeNumbersArePlain()
{
    QFETCH(double, value);
    QFETCH(QString, phiShown);
    QFETCH(QString, probabilityShown);
    // A chi between the 2x2 thresholds, so that the probability row shows its number.
    const QStringList rows = Analysis::resultRows(1, 5.0, value, value, 2);
    QCOMPARE(rows.at(2), "Phi        = " + phiShown);
    QCOMPARE(rows.at(3), "Probability = " + probabilityShown);
}

QTEST_GUILESS_MAIN(ResultRowsTest)
#include "tst_resultrows.moc"
