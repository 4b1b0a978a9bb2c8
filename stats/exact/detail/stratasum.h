#pragma once

#include "stats/exact/detail/strataconvolution.h"

#include <deque>
#include <vector>

// The distribution of S, the sum of the strata's first counts, at any log odds ratio theta,
// from windows of its terms (strataconvolution.h). A window made at one theta serves
// another by tilting: P_theta(S = s) is proportional to P_1(S = s) e^(theta s), so the
// window's terms times e^((theta - its theta) s) are the terms at theta, as long as the
// window still holds every term that counts there: where its cut ends lie at least kMargin
// below the largest tilted term (e^-40 = 4e-18), unless they are the support's own ends.
// Beyond that a new window is convolved at theta itself, so each of the few values of
// theta the exact test settles near costs one convolution, and the root searches between
// them cost a pass over a window.
namespace Analysis::detail
{

class StrataSum
{
public:
    static constexpr double kMargin = 40;
    // More windows than any search makes: a bound on the work should one go astray.
    static constexpr int kMostWindows = 32;

    // strata: each with no empty row or column; work: the multiplications all the
    // convolutions together may take.
    StrataSum(std::vector<StratumMargins> strata, double work);

    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }
    double observed() const { return m_observed; }
    // E(S) at odds ratio 1: the sum of n1 m1 / n.
    double centralMean() const;
    // E(S) - observed at theta, from each stratum's own distribution
    // (noncentralhypergeometric.h); needs no window.
    double meanMinusObserved(double theta) const;
    // log P_1(S = lowest) or log P_1(S = highest), from the strata's own ends.
    double logCentralAtEnd(bool atHighest) const;

    // A window that serves theta, made if none does; nothing once a convolution would take
    // more than the work allowed (tooMuchWork() says so from then on).
    const SumWindow *windowFor(double theta);
    bool tooMuchWork() const { return m_tooMuchWork; }

    // log P_theta(S >= x) and log P_theta(S <= x), at least log(DBL_MIN); NaN past the
    // work allowed.
    double logUpperTail(double theta, double x);
    double logLowerTail(double theta, double x);
    // Var(S) at theta.
    double variance(double theta);

private:
    bool serves(const SumWindow &window, double theta) const;
    double logTail(double theta, double x, bool upper);

    std::vector<StratumMargins> m_strata;
    double m_workLeft;
    double m_lowest = 0;
    double m_highest = 0;
    double m_observed = 0;
    bool m_tooMuchWork = false;
    std::deque<SumWindow> m_windows; // a deque: the windows handed out stay where they are
};

// log P_1(S = s) for an s in the window: its weight less its tilt.
double logCentral(const SumWindow &window, double s, double observed);

} // namespace Analysis::detail
