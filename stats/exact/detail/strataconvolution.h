#pragma once

#include <optional>
#include <span>
#include <vector>

// The distribution of S, the sum of the first counts of strata of 2 x 2 with their margins
// fixed, as the exact conditional test of a common odds ratio needs it. Each stratum's
// count follows Fisher's noncentral hypergeometric distribution; S follows their
// convolution. As in the network of Fisher's test, only S matters, not how the strata make
// it: the convolution runs over the values of S alone, the sum of the strata's ranges at
// most. Its terms fall away on both sides of the mode (every distribution here is
// log-concave), so each stratum and each partial sum keeps only the window of terms above
// e^-kPruned of its largest; the terms are kept relative to the largest, with the
// logarithm of its size beside them, so nothing underflows however far the window lies.
namespace Analysis::detail
{

// One stratum with no empty row or column.
struct StratumMargins {
    double firstRow = 0;    // n1 = a + b
    double secondRow = 0;   // n0 = c + d
    double firstColumn = 0; // m1 = a + c
    double observed = 0;    // a
    double lowest() const;
    double highest() const;
    // log P(X = x) at odds ratio 1, the hypergeometric probability.
    double logCentralProbability(double x) const;
};

// A window of S's terms tilted to the log odds ratio theta:
// logWeights[i] = log P_1(S = s) + theta (s - observedSum) for s = first + i, with P_1 the
// distribution at odds ratio 1. The window starts at the support's lowest S or where the
// terms fall below e^-kPruned of the largest, and ends likewise.
struct SumWindow {
    double theta = 0;
    double first = 0;
    std::vector<double> logWeights;
    bool fromLowest = false;
    bool toHighest = false;
    double last() const { return first + double(logWeights.size()) - 1; }
};

// e^-80 = 1.8e-35: far below what any sum taken from a window tilted within its margin
// (stratasum.h) needs.
inline constexpr double kPruned = 80;

// The window at theta, its multiplications (estimated before any is done, from the
// strata's own windows) taken from workLeft; nothing, and workLeft as it was, where they
// would be more than it holds.
std::optional<SumWindow> convolveStrata(std::span<const StratumMargins> strata, double theta,
                                        double &workLeft);

} // namespace Analysis::detail
