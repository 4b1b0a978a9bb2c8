/*
 * Sums, over the informative strata, each first count's deviation from its expectation and that
 * deviation's variance, then turns the totals into R's corrected and uncorrected one-d.f.
 * statistics. For example, the single stratum 10, 5 / 4, 11 gives a deviation of 90 / 30 = 3 and a
 * variance of 56 / 29, so 4.66 uncorrected and 2.5² / (56 / 29) = 3.24 corrected.
 */
#include "stats/strata/cochranmantelhaenszel.h"

#include "stats/chisquaretail.h"
#include "stats/determinant.h"

#include <cmath>

namespace Analysis
{

namespace
{

StrataTest oneDegreeTest(double statistic)
{
    return {{statistic, 1, chiSquareUpperTail(statistic, 1)}, StrataReason::Defined};
}

} // namespace

CochranMantelHaenszel cochranMantelHaenszel(TwoByTwoStrata strata)
{
    CochranMantelHaenszel cmh;
    StrataReason reason = countsReason(strata);
    double difference = 0;
    double variance = 0;
    for (const ComparisonCells &cells : strata) {
        // An invalid count, found before the loop, skips all the sums.
        if (reason != StrataReason::Defined)
            break;
        if (!informative(cells))
            continue;
        const double n1 = cells.rowEvent + cells.rowOther;
        const double n0 = cells.referenceEvent + cells.referenceOther;
        const double m1 = cells.rowEvent + cells.referenceEvent;
        const double m0 = cells.rowOther + cells.referenceOther;
        const double n = n1 + n0;
        // a - n1 m1 / n = (a d - b c) / n, with the determinant to the last bit.
        difference += determinant(cells.rowEvent, cells.rowOther, cells.referenceEvent,
                                  cells.referenceOther) /
                      n;
        variance += n1 / n * (n0 / n) * m1 * m0 / (n - 1);
    }
    // Each informative stratum adds a positive variance, so a total of 0 means that none was
    // found.
    if (reason == StrataReason::Defined && variance == 0)
        reason = StrataReason::NoInformativeStratum;
    if (reason != StrataReason::Defined) {
        cmh.corrected.reason = cmh.uncorrected.reason = reason;
        return cmh;
    }
    const double size = std::fabs(difference);
    // Below 0.5 the correction would carry the deviation past 0, so there the corrected statistic
    // equals the uncorrected one.
    const double correction = size >= 0.5 ? 0.5 : 0;
    cmh.difference = difference;
    cmh.uncorrected = oneDegreeTest(size * size / variance);
    cmh.corrected = oneDegreeTest((size - correction) * (size - correction) / variance);
    return cmh;
}

} // namespace Analysis
