/*
 * Checks Analysis::adjustedPValues for Holm, Benjamini-Hochberg and Bonferroni against fixed
 * expected vectors, where each output keeps the position of its input p. againstR_data supplies
 * the input, the method and the expected output, and againstR compares them element by element,
 * NaN against NaN and otherwise to a relative 1e-15.
 */
#include "stats/padjust.h"

#include <QTest>

#include <cmath>
#include <vector>

using Analysis::PAdjustment;

// Both types must be declared metatypes to serve as QTest data columns.
Q_DECLARE_METATYPE(PAdjustment)
Q_DECLARE_METATYPE(std::vector<double>)

// The adjustments against R 4.2's p.adjust, printed with sprintf("%.17g").
class PAdjustTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void againstR_data()
    {
        QTest::addColumn<std::vector<double>>("p");
        QTest::addColumn<PAdjustment>("method");
        QTest::addColumn<std::vector<double>>("expected");

        // p <- c(0.01, 0.04, 0.03, 0.005, 0.2, 0.04, 0.5, 1e-10): a tie, a p of 1 after
        // Bonferroni, and one far below the others.
        const std::vector<double> p{0.01, 0.04, 0.03, 0.005, 0.2, 0.04, 0.5, 1e-10};
        // Holm sorts ascending, multiplies the k-th smallest by 8 - k + 1 and keeps a running
        // maximum. So 0.005 gives 0.035, and both tied 0.04 end at 0.16, the second one's 0.12
        // raised by the maximum.
        QTest::newRow("Holm") << p << PAdjustment::Holm
                              << std::vector<double>{0.06, 0.16, 0.15, 0.035,
                                                     0.4,  0.16, 0.5,  8e-10};
        QTest::newRow("Benjamini-Hochberg") << p << PAdjustment::BenjaminiHochberg
                                            << std::vector<double>{0.026666666666666665,
                                                                   0.05333333333333333,
                                                                   0.05333333333333333,
                                                                   0.02,
                                                                   0.22857142857142856,
                                                                   0.05333333333333333,
                                                                   0.5,
                                                                   8e-10};
        // Bonferroni multiplies by n = 8 and caps at 1, so 0.2 and 0.5 both give 1.
        QTest::newRow("Bonferroni")
            << p << PAdjustment::Bonferroni
            << std::vector<double>{0.08, 0.32, 0.24, 0.04, 1, 0.32, 1, 8e-10};

        // q <- c(0.02, NA, 0.01, 0.03): the missing p is left out of n.
        const std::vector<double> q{0.02, NAN, 0.01, 0.03};
        // With the NaN left out, n is 3. Holm gives 0.01 * 3 = 0.03, then 0.02 * 2 = 0.04, and
        // 0.03 * 1 is raised to 0.04.
        QTest::newRow("Holm, one missing")
            << q << PAdjustment::Holm << std::vector<double>{0.04, NAN, 0.03, 0.04};
        QTest::newRow("Benjamini-Hochberg, one missing")
            << q << PAdjustment::BenjaminiHochberg << std::vector<double>{0.03, NAN, 0.03, 0.03};
        QTest::newRow("Bonferroni, one missing")
            << q << PAdjustment::Bonferroni << std::vector<double>{0.06, NAN, 0.03, 0.09};
        // An empty input must give an empty output.
        QTest::newRow("none") << std::vector<double>{} << PAdjustment::Holm
                              << std::vector<double>{};
    }

    void againstR()
    {
        QFETCH(std::vector<double>, p);
        QFETCH(PAdjustment, method);
        QFETCH(std::vector<double>, expected);
        const std::vector<double> adjusted = Analysis::adjustedPValues(p, method);
        // The sizes must match before the loop indexes adjusted with expected's positions.
        QCOMPARE(adjusted.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (std::isnan(expected[i]))
                QVERIFY(std::isnan(adjusted[i]));
            else
                QVERIFY2(std::fabs(adjusted[i] - expected[i]) <= 1e-15 * expected[i],
                         qPrintable(QString::number(adjusted[i], 'g', 17)));
        }
    }
};

QTEST_GUILESS_MAIN(PAdjustTest)
#include "tst_padjust.moc"
