/*
 * Checks the chi-square upper tail from stats/chisquaretail.h in two ways. It is compared with
 * published quantiles and with an incomplete gamma function computed here in long double. The rest
 * checks the exact-test texts: p values, estimates from random tables, upper bounds, the tail
 * note, and the small-expected-frequency details built from calculate's outcome.
 */
#include "datasets/calculate.h"
#include "stats/chisquaretail.h"
#include "stats/evaluation.h"
#include "statstext/exactnotes.h"

#include <QTest>

#include <cmath>
#include <vector>

using Analysis::ExactTest;
using Table = std::vector<std::array<double, 2>>;

Q_DECLARE_METATYPE(Table)

namespace
{

// The regularised upper incomplete gamma function Q(a, x) in long double, by the series
// for P below a + 1 and by Lentz's continued fraction above: a second computation of the
// chi-square tail that shares nothing with the closed forms.
long double upperGamma(long double a, long double x)
{
    // Q(a, 0) = 1. Returning here also keeps log(x) off zero and negative x.
    if (x <= 0)
        return 1;
    // x^a e^−x / Γ(a) is formed in logarithms, so large x or a do not overflow before the exponent
    // is taken.
    const long double prefix = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1) {
        // P = prefix × Σ x^n / (a(a+1)…(a+n)). The term starts at 1/a and each step multiplies by
        // x/(a + n).
        long double term = 1 / a;
        long double sum = term;
        // It stops once a term falls below 1e-22 of the sum, or after 10000 terms.
        for (int n = 1; n < 10000 && std::fabs(term) > std::fabs(sum) * 1e-22L; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * prefix;
    }
    // tiny stands in for a zero denominator in Lentz's method.
    const long double tiny = 1e-4000L;
    long double b = x + 1 - a;
    long double c = 1 / tiny;
    long double d = 1 / b;
    long double h = d;
    for (int i = 1; i < 10000; ++i) {
        // The fraction's n-th partial numerator is −n(n − a). Its denominator grows by 2 from x +
        // 1 − a.
        const long double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const long double step = d * c;
        h *= step;
        // It stops when the factor applied to h is within 1e-21 of 1.
        if (std::fabs(step - 1) < 1e-21L)
            break;
    }
    return prefix * h;
}

bool relativelyClose(double actual, double expected, double tolerance)
{
    // The tolerance is relative to expected, so an expected 0 passes only on an exact 0.
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

} // namespace

class ExactTestsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tailAtPublishedQuantiles_data();
    void tailAtPublishedQuantiles();
    void tailAgainstIncompleteGamma();
    void tailEnds();

    void probabilityText_data();
    void probabilityText();
    void estimateText();
    void boundText();
    void tailNote();
    void smallExpectedDetails_data();
    void smallExpectedDetails();
};

void ExactTestsTest::tailAtPublishedQuantiles_data()
{
    QTest::addColumn<double>("chi");
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("p");

    // Quantiles of the chi-square distribution to 16 digits, as statistics packages print
    // them (qchisq(1 - p, df)).
    QTest::newRow("1 d.f., 0.1") << 2.705543454095404 << 1 << 0.1;
    QTest::newRow("1 d.f., 0.05") << 3.841458820694124 << 1 << 0.05;
    QTest::newRow("2 d.f., 0.05") << 5.991464547107979 << 2 << 0.05;
    QTest::newRow("3 d.f., 0.05") << 7.814727903251178 << 3 << 0.05;
    QTest::newRow("4 d.f., 0.05") << 9.487729036781154 << 4 << 0.05;
    QTest::newRow("1 d.f., 0.001") << 10.827566170662733 << 1 << 0.001;
    QTest::newRow("2 d.f., 0.001") << 13.815510557964274 << 2 << 0.001;
    QTest::newRow("3 d.f., 0.001") << 16.26623619623813 << 3 << 0.001;
    QTest::newRow("4 d.f., 0.001") << 18.46682695290317 << 4 << 0.001;
}

void ExactTestsTest::tailAtPublishedQuantiles()
{
    QFETCH(double, chi);
    QFETCH(int, df);
    QFETCH(double, p);
    const double tail = Analysis::chiSquareUpperTail(chi, df);
    // The bound is a relative 1e-12. On failure the tail is printed to 17 digits.
    QVERIFY2(relativelyClose(tail, p, 1e-12), qPrintable(QString::number(tail, 'g', 17)));
}

void ExactTestsTest::tailAgainstIncompleteGamma()
{
    // From tiny values through the thresholds to where the tail nears 1e-300.
    const double chis[] = {1e-9,  1e-6,  1e-3, 0.1, 0.5, 1,   2.7, 4.6, 6.25, 7.77, 10,
                           13.82, 18.47, 30,   50,  100, 250, 500, 800, 1000, 1200, 1350};
    for (int df = 1; df <= 4; ++df) {
        for (double chi : chis) {
            // The chi-square tail with df d.f. is Q(df / 2, chi / 2). For example, chi 10 with 2
            // d.f. gives Q(1, 5) = e^−5 ≈ 0.00674.
            const long double expected = upperGamma(df / 2.0L, chi / 2.0L);
            // Expected tails below 1e-300 are skipped. tailEnds and the text cases cover that
            // range.
            if (expected < 1e-300L)
                continue;
            const double tail = Analysis::chiSquareUpperTail(chi, df);
            QVERIFY2(relativelyClose(tail, double(expected), 1e-12),
                     qPrintable(QStringLiteral("df %1, chi %2: %3 against %4")
                                    .arg(df)
                                    .arg(chi)
                                    .arg(tail, 0, 'g', 17)
                                    .arg(double(expected), 0, 'g', 17)));
        }
    }
}

void ExactTestsTest::tailEnds()
{
    for (int df = 1; df <= 4; ++df) {
        // chi 0 must give exactly 1.
        QCOMPARE(Analysis::chiSquareUpperTail(0, df), 1.0);
        QCOMPARE(Analysis::chiSquareUpperTail(1e5, df), 0.0); // underflows
        QCOMPARE(Analysis::chiSquareUpperTail(INFINITY, df), 0.0);
    }
    // d.f. 5 yields NaN, so the comparisons above stay within 1 to 4. A NaN chi also yields NaN.
    QVERIFY(std::isnan(Analysis::chiSquareUpperTail(3, 5)));
    QVERIFY(std::isnan(Analysis::chiSquareUpperTail(NAN, 1)));
}

void ExactTestsTest::probabilityText_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("text");

    // Three significant digits with trailing zeros dropped, as the half and one cases show.
    QTest::newRow("three digits") << 0.0081887 << "p = 0.00819";
    QTest::newRow("example") << 0.008180 << "p = 0.00818";
    QTest::newRow("half") << 0.5 << "p = 0.5";
    QTest::newRow("one") << 1.0 << "p = 1";
    // Plain down to 0.0001, scientific below it.
    QTest::newRow("0.0001 stays plain") << 0.0001 << "p = 0.0001";
    QTest::newRow("below 0.0001") << 0.0000999 << "p = 9.99e-05";
    QTest::newRow("scientific") << 2.9e-8 << "p = 2.9e-08";
    QTest::newRow("tiny") << 1.234e-250 << "p = 1.23e-250";
    QTest::newRow("underflowed") << 0.0 << "p < 1e-300";
    QTest::newRow("just above 1e-300") << 1.5e-300 << "p = 1.5e-300";
    // Subnormal: too few digits left to show three of them.
    QTest::newRow("subnormal") << 1.09e-322 << "p < 1e-300";
}

void ExactTestsTest::probabilityText()
{
    QFETCH(double, p);
    QFETCH(QString, text);
    QCOMPARE(Analysis::exactProbabilityText(p), text);
}

void ExactTestsTest::tailNote()
{
    // A two-column table with the given rows, so the tail uses rows − 1 d.f.
    const auto note = [](double chi, int rows) {
        Analysis::Evaluation evaluation;
        evaluation.table.rows = rows;
        evaluation.chi = chi;
        evaluation.exactTailP = Analysis::chiSquareUpperTail(chi, rows - 1);
        return Analysis::exactTailNote(evaluation);
    };
    // chi 9.6123 with 2 d.f.: exp(-4.80615) = 0.0081800...; the row shows chi as 9.61.
    QCOMPARE(note(9.6123, 3),
             "Exact upper-tail probability of chi-square 9.612 with 2 d.f.: p = 0.00818");
    // 25/56 with 1 d.f.: erfc(sqrt(25/112)) = 0.504035...
    QCOMPARE(note(25.0 / 56, 2),
             "Exact upper-tail probability of chi-square 0.4464 with 1 d.f.: p = 0.504");
    // The row cuts 13.6923 to 13.6; the note rounds it to four digits, as its p is for it:
    // exp(-6.84615) = 0.0010637...
    QCOMPARE(note(13.6923, 3),
             "Exact upper-tail probability of chi-square 13.69 with 2 d.f.: p = 0.00106");
    // The tail at chi 2000 on 4 d.f. underflows to 0. Four significant digits show chi as 2000.
    QCOMPARE(note(2000, 5),
             "Exact upper-tail probability of chi-square 2000 with 4 d.f.: p < 1e-300");
    // The tail is 1.09e-322 (Q(1.5, 744.775) in long double), a subnormal double that
    // would print as 1.53e-322.
    QCOMPARE(note(1489.55, 4),
             "Exact upper-tail probability of chi-square 1490 with 3 d.f.: p < 1e-300");
}

void ExactTestsTest::estimateText()
{
    ExactTest test;
    test.status = ExactTest::Status::Estimated;
    // Three digits here, since the interval's ends, 0.0120 and 0.0126, differ only in the third.
    test.p = 0.012312;
    test.randomTables = 1000000;
    test.lower = 0.012031;
    test.upper = 0.012598;
    const Table twoByThree{{1, 2}, {3, 4}, {5, 6}};
    QCOMPARE(Analysis::exactTestText(twoByThree, test),
             "Fisher-Freeman-Halton exact test (two-sided) for the table as entered, estimated "
             "from 1,000,000 random tables: p = 0.0123 (99 % interval 0.0120 to 0.0126)\n"
             "The exact value takes too long to compute for a table this large.");
    test.p = 0.5;
    test.lower = 0.4987;
    test.upper = 0.5013;
    // A two-row table names Fisher's test. Unlike the exact p text, trailing zeros are kept:
    // 0.500.
    QCOMPARE(Analysis::exactTestText(Table{{1, 2}, {3, 4}}, test),
             "Fisher's exact test (two-sided) for the table as entered, estimated from "
             "1,000,000 random tables: p = 0.500 (99 % interval 0.499 to 0.501)\n"
             "The exact value takes too long to compute for a table this large.");
    // Far in the tail: in scientific form, to the digit the interval reaches.
    test.randomTables = 300000;
    test.p = 2.83384e-99;
    test.lower = 2.547e-99;
    test.upper = 3.121e-99;
    // This interval's ends differ already in the first digit, and p drops to two digits.
    QCOMPARE(Analysis::exactTestText(twoByThree, test),
             "Fisher-Freeman-Halton exact test (two-sided) for the table as entered, estimated "
             "from 300,000 random tables: p = 2.8e-99 (99 % interval 2.5e-99 to 3.1e-99)\n"
             "The exact value takes too long to compute for a table this large.");
    test.p = 4.38309e-08;
    test.lower = 4.284e-08;
    test.upper = 4.482e-08;
    // These ends differ in the second digit, and three digits are shown.
    QCOMPARE(Analysis::exactTestText(twoByThree, test),
             "Fisher-Freeman-Halton exact test (two-sided) for the table as entered, estimated "
             "from 300,000 random tables: p = 4.38e-08 (99 % interval 4.28e-08 to 4.48e-08)\n"
             "The exact value takes too long to compute for a table this large.");
    test.p = 2e-5;
    test.lower = 0;
    test.upper = 5.1e-5;
    // A lower end of 0 leaves one digit for p and for the interval's ends.
    QCOMPARE(Analysis::exactTestText(twoByThree, test),
             "Fisher-Freeman-Halton exact test (two-sided) for the table as entered, estimated "
             "from 300,000 random tables: p = 2e-05 (99 % interval 0 to 5e-05)\n"
             "The exact value takes too long to compute for a table this large.");
}

void ExactTestsTest::boundText()
{
    // None of 1,000,000 random tables as extreme: p < 1 - 0.01^(1e-6) = 4.60516e-06, shown
    // rounded up so that it still bounds p.
    ExactTest test;
    test.status = ExactTest::Status::Below;
    test.randomTables = 1000000;
    test.p = 4.6051595e-06;
    test.upper = test.p;
    // Shown rounded up to 4.7e-06, both as the bound and as the interval's upper end.
    QCOMPARE(Analysis::exactTestText(Table{{1, 2}, {3, 4}}, test),
             "Fisher's exact test (two-sided) for the table as entered: p < 4.7e-06: none of "
             "1,000,000 random tables was as extreme (one-sided 99 % interval 0 to 4.7e-06)\n"
             "The exact value takes too long to compute for a table this large.");
    // One random table gives 1 − 0.01¹ = 0.99, shown as it is.
    test.randomTables = 1;
    test.p = 0.99;
    QCOMPARE(Analysis::exactTestText(Table{{1, 2}, {3, 4}, {5, 6}}, test),
             "Fisher-Freeman-Halton exact test (two-sided) for the table as entered: p < 0.99: "
             "none of 1 random tables was as extreme (one-sided 99 % interval 0 to 0.99)\n"
             "The exact value takes too long to compute for a table this large.");
    // Below 1e-300 for certain: no random tables.
    test.randomTables = 0;
    test.p = 1e-300;
    // With no random tables there is no sampling clause, and the second line is the general note.
    QCOMPARE(Analysis::exactTestText(Table{{1, 2}, {3, 4}}, test),
             "Fisher's exact test (two-sided) for the table as entered: p < 1e-300\n"
             "Unlike the chi-square test, it does not need large expected frequencies.");
    // 4.6e-06 is already exact at two digits. 1.53e-4 rounds up to 0.00016, written plain since it
    // is above 0.0001.
    QCOMPARE(Analysis::upperBoundText(4.6e-06), "4.6e-06");
    QCOMPARE(Analysis::upperBoundText(1.53e-4), "0.00016");
}

void ExactTestsTest::smallExpectedDetails_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("details");

    // Boxes run row by row, two per row. Box A's expected count is 10 × 13 / 40 = 3.25.
    QTest::newRow("2x2, one small cell")
        << QStringList{"3", "7", "10", "20"}
        << "Cells whose expected frequency is below 5:\n"
           "Box A (row \"\u2068Smoker\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 3.25\n"
           "\n"
           "Fisher's exact test (two-sided) for the table as entered: p = 1\n"
           "Unlike the chi-square test, it does not need large expected frequencies.";
    // Each row totals 10, the first column 14 and N is 30, so boxes A, C and E each expect 10 × 14
    // / 30 = 4.67.
    QTest::newRow("2x3, two small cells")
        << QStringList{"2", "8", "7", "3", "5", "5"}
        << "Cells whose expected frequency is below 5:\n"
           "Box A (row \"\u2068Smoker\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 4.67\n"
           "Box C (row \"\u2068Never\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 4.67\n"
           "Box E (row \"\u2068Former\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 4.67\n"
           "\n"
           "Fisher-Freeman-Halton exact test (two-sided) for the table as entered: p = 0.106\n"
           "Unlike the chi-square test, it does not need large expected frequencies.";
    // Expected G = 11 x 216 / 586; p = 0.343445666829 by enumerating every table with
    // these margins.
    QTest::newRow("2x5 with a total of 586")
        << QStringList{"67", "105", "34", "74", "88", "129", "3", "8", "24", "54"}
        << "Cells whose expected frequency is below 5:\n"
           "Box G (row \"\u2068Row 4\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 4.05\n"
           "\n"
           "Fisher-Freeman-Halton exact test (two-sided) for the table as entered: p = 0.343\n"
           "Unlike the chi-square test, it does not need large expected frequencies.";
    // A row of 10.5, a column of 13 and N = 40.5 give 3.37. The 7.5 in box B rules out the exact
    // test.
    QTest::newRow("fraction pasted")
        << QStringList{"3", "7.5", "10", "20"}
        << "Cells whose expected frequency is below 5:\n"
           "Box A (row \"\u2068Smoker\u2069\", column \"\u2068<b>Yes</b>\u2069\"): 3.37\n"
           "\n"
           "There is no exact test for this table: it needs whole, non-negative counts, and "
           "box B holds 7.5.";
}

void ExactTestsTest::smallExpectedDetails()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, details);

    Analysis::DataSets dataSets;
    // The row count is half the box count, for two columns per row.
    const Analysis::Outcome outcome = Analysis::calculate(boxes, int(boxes.size() / 2), dataSets);
    // The details are only asked for when some expected count is small.
    QVERIFY(outcome.smallExpected());
    // Labels for up to five rows. The column label's markup appears as typed inside the quotes and
    // isolates.
    const Analysis::TableLabels labels{{"Smoker", "Never", "Former", "Row 4", "Row 5"},
                                       {"<b>Yes</b>", "No"}};
    QCOMPARE(Analysis::smallExpectedDetails(outcome.evaluation, labels), details);
}

QTEST_GUILESS_MAIN(ExactTestsTest)
#include "tst_exacttests.moc"
