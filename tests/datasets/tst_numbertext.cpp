/*
 * Pins down the three conversions between numbers and text. textToDouble reads the longest leading
 * decimal number and gives 0 when there is none, infinity on overflow and 0 on underflow.
 * defaultDecimalText writes as many digits as reading back needs and switches to exponent form
 * below 1e-6 and from 1e15 up, while plainDecimalText never writes an exponent. The last two tests
 * read the written text back with textToDouble, so the writers and the reader are checked against
 * each other.
 */
#include "datasets/numbertext.h"

#include <QTest>

#include <cmath>
#include <limits>

class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textToDouble_data();
    void textToDouble();
    void defaultDecimalText_data();
    void defaultDecimalText();
    void defaultDecimalTextReadsBack();
    void plainDecimalText_data();
    void plainDecimalText();
};

void NumberTextTest::textToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("digits") << "12" << 12.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    // Reading stops at the first character that cannot continue the number, and what was read so
    // far is the value.
    QTest::newRow("stops at a letter") << "12a3" << 12.0;
    // Leading text other than spaces is not skipped, so nothing is read and the result is 0.
    QTest::newRow("caption then digit") << "A5" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("zeros") << "00" << 0.0;
    QTest::newRow("leading zeros") << "0012" << 12.0;
    QTest::newRow("leading spaces") << "  7" << 7.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    // A space after the sign ends the number with no digits read, which gives 0.
    QTest::newRow("sign then space") << "- 3" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("signed exponent") << "25E-1" << 2.5;
    // An e with no digits after it, or after its sign, is not taken as part of the number, so what
    // comes before it stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+x" << 1.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
    QTest::newRow("space inside") << "12 3" << 12.0;
    // Only the 0 before x is read; hex, inf and nan forms give 0.
    QTest::newRow("hex is not read") << "0x1A" << 0.0;
    QTest::newRow("inf is not read") << "inf" << 0.0;
    QTest::newRow("nan is not read") << "nan" << 0.0;
    QTest::newRow("carriage return after digits") << "12\r" << 12.0;
    // Four hundred nines exceed the double range, and the result is infinity rather than a
    // failure.
    QTest::newRow("hundreds of digits") << QString(400, QLatin1Char('9')) << inf;
    QTest::newRow("huge exponent") << "1e400" << inf;
    QTest::newRow("negative huge") << "-1e400" << -inf;
    QTest::newRow("exponent with many digits") << "1e99999999999" << inf;
    QTest::newRow("tiny") << "1e-400" << 0.0;
    QTest::newRow("tiny by zeros") << "0." + QString(400, QLatin1Char('0')) + "1" << 0.0;
    // One followed by 500 zeros is 1e500, which alone would overflow, but times 1e-200 it is
    // 1e300; the size is judged after the exponent is applied.
    QTest::newRow("large by digits, negative exponent")
        << "1" + QString(500, QLatin1Char('0')) + "e-200" << 1e300;
    // An exponent is read by its value, whatever zeros are written before its digits.
    QTest::newRow("1e999 with zeros before the exponent digits")
        << "1" + QString(1000, QLatin1Char('0')) + "e-0000001" << inf;
    // 0. followed by 400 zeros and a 1 is 1e-401, and times 10 it is 1e-400, which still
    // underflows to 0.
    QTest::newRow("1e-400 with zeros before the exponent digits")
        << "0." + QString(400, QLatin1Char('0')) + "1e0000001" << 0.0;
    QTest::newRow("normal number, zeros before the exponent digits") << "25e-0000001" << 2.5;
    QTest::newRow("exponent of zeros only") << "7e" + QString(30, QLatin1Char('0')) << 7.0;
    QTest::newRow("long zero exponent on a huge number")
        << "1" + QString(400, QLatin1Char('0')) + "e+" + QString(30, QLatin1Char('0')) << inf;
    // A negative exponent of 25 nines outweighs the 400 zeros of the digits, so the result is 0.
    QTest::newRow("long exponent beyond any text")
        << "1" + QString(400, QLatin1Char('0')) + "e-" + QString(25, QLatin1Char('9')) << 0.0;
}

void NumberTextTest::textToDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Exact: each case is a correctly rounded decimal, an infinity or zero.
    QCOMPARE(Analysis::textToDouble(text), value);
}

void NumberTextTest::defaultDecimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("negative") << -12.5 << "-12.5";
    QTest::newRow("threshold") << 2.7 << "2.7";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("chi of the first example") << 25.0 / 56 << "0.44642857142857145";
    QTest::newRow("large whole") << 123456789.0 << "123456789";
    QTest::newRow("just below 1e15") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15") << 1e15 << "1e+15";
    QTest::newRow("1e-6") << 1e-6 << "0.000001";
    // The exponent is written with its sign and at least two digits.
    QTest::newRow("below 1e-6") << 1e-7 << "1e-07";
    QTest::newRow("small fraction") << 0.00098 << "0.00098";
    QTest::newRow("huge") << 1.5e300 << "1.5e+300";
}

void NumberTextTest::defaultDecimalText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Analysis::defaultDecimalText(value), text);
}

void NumberTextTest::defaultDecimalTextReadsBack()
{
    // Covers exponent forms too: 6.02e23 is above 1e15 and -4.4e-9 is below 1e-6.
    for (double value : {25.0 / 56, 285.0 / 112, 1.0 / 7, 17.25, 3.1e-5, 6.02e23, -4.4e-9})
        QCOMPARE(Analysis::textToDouble(Analysis::defaultDecimalText(value)), value);
}

void NumberTextTest::plainDecimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction") << 0.4464 << "0.4464";
    QTest::newRow("1e-6") << 1e-6 << "0.000001";
    // The default text would switch to exponent form here, but the plain text writes out every
    // zero.
    QTest::newRow("just below 1e-6") << 9.99e-7 << "0.000000999";
    QTest::newRow("1.2e-7") << 1.2e-7 << "0.00000012";
    QTest::newRow("negative tiny") << -3e-9 << "-0.000000003";
    QTest::newRow("just below 1e15") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("2.5e15") << 2.5e15 << "2500000000000000";
    // The smallest normal double comes out as 307 zeros after the point, followed by its 17
    // significant digits.
    QTest::newRow("smallest normal")
        << 2.2250738585072014e-308 << "0." + QString(307, QLatin1Char('0')) + "22250738585072014";
}

void NumberTextTest::plainDecimalText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Analysis::plainDecimalText(value), text);
    QVERIFY(!text.contains(QLatin1Char('e')));
    // Maps -0.0 to +0.0, since the text 0 carries no sign.
    QCOMPARE(Analysis::textToDouble(text), value == 0 ? 0.0 : value);
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
