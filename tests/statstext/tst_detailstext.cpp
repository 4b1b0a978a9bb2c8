/*
 * Checks statisticText, intervalText and probabilityText from statstext/detailstext.h against
 * expected strings at the rounding thresholds and at zero, infinities and NaN.
 */
#include "statstext/detailstext.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Analysis;

// The one rule by which a data set's details write their numbers: three significant
// digits, plain from 0.001 to below 1e6, scientific outside; p as the tooltip has it.
class DetailsTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statisticText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zeros kept") << 0.5 << "0.500";
        QTest::newRow("a whole number") << 2.0 << "2.00";
        QTest::newRow("three digits") << 13.689 << "13.7";
        QTest::newRow("hundreds") << 123.4 << "123";
        // Digits before the point are never cut, so five of them stay where three were asked for.
        QTest::newRow("the integer part stays whole") << 12345.6 << "12346";
        QTest::newRow("largest plain") << 999499.4 << "999499";
        // The switch is decided after rounding. 999499.4 rounds to 999000 at three digits and
        // stays plain. 999500 rounds to 1.00e6 and goes scientific.
        QTest::newRow("rounds up to 1e6") << 999500.0 << "1.00e+06";
        QTest::newRow("millions") << 1234567.0 << "1.23e+06";
        QTest::newRow("rounding adds a digit before the point") << 9.996 << "10.0";
        QTest::newRow("smallest plain") << 0.001 << "0.00100";
        // 0.0009996 rounds up to 0.00100 and so stays plain. 0.00099949 rounds to 9.99e-04 and
        // does not.
        QTest::newRow("rounds up to 0.001") << 0.0009996 << "0.00100";
        QTest::newRow("below 0.001") << 0.00099949 << "9.99e-04";
        QTest::newRow("small") << 4.5e-7 << "4.50e-07";
        QTest::newRow("negative") << -0.0238095 << "-0.0238";
        // Zero is written bare, with no trailing zeros.
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity()
                                  << QString(QChar(0x221E));
        QTest::newRow("minus infinite")
            << -std::numeric_limits<double>::infinity() << QStringLiteral("-") + QChar(0x221E);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "undefined";
    }

    void statisticText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Analysis::statisticText(value), text);
    }

    void intervalText()
    {
        // Each end is written by the statistic rule and the two are joined by " to ".
        QCOMPARE(Analysis::intervalText(1.495442114299487, 11.609350134721605),
                 QStringLiteral("1.50 to 11.6"));
        QCOMPARE(Analysis::intervalText(0, std::numeric_limits<double>::infinity()),
                 QStringLiteral("0 to ") + QChar(0x221E));
    }

    void probabilityText_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << 0.00818 << "p = 0.00818";
        // Plain form holds down to 0.0001, and this p shows two digits, not three.
        QTest::newRow("scientific below 0.0001") << 2.9e-8 << "p = 2.9e-08";
        // Zero is read as an underflow, not as a true zero.
        QTest::newRow("underflowed") << 0.0 << "p < 1e-300";
        QTest::newRow("none") << std::numeric_limits<double>::quiet_NaN() << "p undefined";
    }

    void probabilityText()
    {
        QFETCH(double, p);
        QFETCH(QString, text);
        QCOMPARE(Analysis::probabilityText(p), text);
    }
};

QTEST_GUILESS_MAIN(DetailsTextTest)
#include "tst_detailstext.moc"
