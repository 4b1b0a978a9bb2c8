#include "closeness.h"
#include "stats/exact/fisheroddsratio.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Analysis;

namespace
{

// The sums of the narrow conditional distributions, from stored terms, agree with sums in
// 113-bit arithmetic to a few units in the last place of a double.
constexpr double kTolerance = 1e-14;
// A one-sided p far in the tail of the distribution at odds ratio 1, beyond the stored terms,
// is summed from the mode through Stirling's series, within about 1e-13.
constexpr double kFarTailTolerance = 1e-13;

struct Reference {
    std::array<double, 4> cells; // a b / c d
    double pLess;                // NaN where not computed
    double pGreater;
    double oddsRatio;
    double lower;
    double upper;
};

// The odds ratios from tests/reference/conditionaloddsratio.c, run with "-" on these tables:
// every term summed in __float128, each equation solved by Newton's method to a step below
// 1e-28. The p-values are exact rationals rounded once (Python: sums of math.comb products
// over math.comb(n, firstColumn) as a fractions.Fraction).
const Reference kReferences[] = {
    {{20, 10, 12, 25},
     0.9989153549793872,
     0.005234014026782411,
     4.0712302382215973,
     1.3396831755355376,
     13.213233560671418},
    {{0, 5, 7, 9}, 0.09838321293429653, 1, 0, 0, 1.9945774545887999},
    {{5, 0, 3, 8}, 1, 0.01282051282051282, INFINITY, 1.3253243979011797, INFINITY},
    {{1, 1, 1, 1},
     0.8333333333333334,
     0.8333333333333334,
     1,
     0.0064000163579110281,
     156.24960063795853},
    {{3, 0, 0, 3}, 1, 0.05, INFINITY, 0.64797618368438356, INFINITY},
    {{958, 990, 967, 1003},
     0.5357649802596305,
     0.48968581958271296,
     1.0037010161432156,
     0.88374369611963815,
     1.139942778921179},
    {{1020, 946, 900, 1066},
     0.9999436532229561,
     7.30422290045922e-05,
     1.2770169100015705,
     1.1244360272581324,
     1.450485305329772},
    {{12, 1988, 30, 1970},
     0.0037993075541561394,
     0.9986269786573281,
     0.39646428219704916,
     0.18430329154631308,
     0.80017666637865193},
    {{1, 2000, 0, 2000}, 1, 0.5001249687578105, INFINITY, 0.025628211535258012, INFINITY},
    {{250, 250, 100, 400},
     1,
     7.861210971541837e-24,
     3.9941509662800478,
     2.9943031106556231,
     5.3544287298931513},
    {{500, 20, 20, 500},
     1,
     1.2096239060124424e-240,
     610.17783891849236,
     319.0509474663907,
     1238.6669439096354},
    {{10000, 9000, 9000, 10000},
     1,
     5.804098620200811e-25,
     1.2345610425430574,
     1.185586153981853,
     1.2855728306709546},
    {{6000, 14000, 14000, 6000},
     NAN,
     NAN,
     0.18368221595169176,
     0.17594199150149124,
     0.19174526975620169},
    {{40, 2, 3, 60},
     1,
     6.025781739374681e-23,
     330.89105490103185,
     53.906671097242245,
     4108.1574740039819},
    {{2, 40, 60, 3},
     6.025781739374681e-23,
     1,
     0.0030221427421152133,
     0.00024341812754937026,
     0.01855057972687833},
    {{1, 100000, 100000, 1},
     NAN,
     NAN,
     1.669771891232848e-10,
     2.5477773479408547e-12,
     1.8718674139232303e-09},
};

} // namespace

Q_DECLARE_METATYPE(const Reference *)

class ConditionalOddsRatioTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Small and allelic-sized tables, zeros and the ends of the range, strong association
    // and odds ratios near 1e-10: the estimate, its interval and the one-sided p.
    void againstQuadPrecision_data()
    {
        QTest::addColumn<const Reference *>("reference");
        for (const Reference &reference : kReferences) {
            const auto &[a, b, c, d] = reference.cells;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 / %3 %4").arg(a).arg(b).arg(c).arg(d)))
                << &reference;
        }
    }

    void againstQuadPrecision()
    {
        QFETCH(const Reference *, reference);
        const auto &[a, b, c, d] = reference->cells;
        const FisherTwoByTwo fisher = fisherTwoByTwo({a, b, c, d});
        if (!std::isnan(reference->pLess)) {
            const double tolerance = std::min(reference->pLess, reference->pGreater) < 1e-20
                                         ? kFarTailTolerance
                                         : kTolerance;
            COMPARE_CLOSE(fisher.pLess, reference->pLess, tolerance);
            COMPARE_CLOSE(fisher.pGreater, reference->pGreater, tolerance);
        }
        COMPARE_CLOSE(fisher.oddsRatio, reference->oddsRatio, kTolerance);
        COMPARE_CLOSE(fisher.lower, reference->lower, kTolerance);
        COMPARE_CLOSE(fisher.upper, reference->upper, kTolerance);
    }
};

QTEST_GUILESS_MAIN(ConditionalOddsRatioTest)
#include "tst_conditionaloddsratio.moc"
