#include "stats/noncentralhypergeometric.h"

#include "stats/determinant.h"
#include "stats/logbinomial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The sums as integrals. Let f be the terms' extension to real k through the gamma
// function, with l = log f. Where the standard deviation s of X exceeds 1000, every cell
// of the table at the mode exceeds s^2 = 1e6 (the variance is below the smallest cell),
// so f is analytic and bell-shaped over hundreds of s on either side of the mode, and:
// - a sum over all k is the integral of f, by Poisson's summation formula, to within a
//   factor e^(-2 pi s), far below rounding;
// - a tail sum from an end a is the integral of f beyond a plus the Euler-Maclaurin
//   corrections f(a) / 2 and the terms of B2, B4 and B6 in the derivatives of f at a;
//   the remainder is below 2 zeta(6) / (2 pi)^6 = 3.3e-5 times the integral of |f^(6)|,
//   about 3.3e-5 |l'(a)|^6 of the tail: below 1e-12, since a tail is summed this way only
//   where |l'(a)| < kSteepSlope, and term by term (a few hundred terms) where it is steeper;
// - each integral is taken by 10-point Gauss-Legendre rules on panels over which l falls
//   by at most about 4 (or that span one s): their error is below 1e-16 of the integral;
// - l(k) - l(mode) is evaluated by Stirling's series with the deviance summed where it
//   would cancel, and its part linear in k - mode from an exact difference of products,
//   to within about 1e-15 (1 + |theta| |k - mode|): the part in theta is the terms' own
//   sensitivity to the last bit of theta, which the root searches for theta absorb.
// tst_tabledetails checks these sums against the term-by-term ones at spreads from 100 to
// 1000, and the odds ratios at the largest counts against sums in 113-bit arithmetic.
namespace Analysis
{

namespace
{

// A term below this fraction of the sum so far no longer changes it in double precision.
constexpr double kNegligible = 1e-17;
// A tail whose terms fall by e^-0.05 or faster a step is summed term by term: it ends
// within about 40 / 0.05 = 800 terms.
constexpr double kSteepSlope = 0.05;
// Far more panels than an integral needs (about 40 at most): a bound on the work.
constexpr int kMostPanels = 400;

// The 10-point Gauss-Legendre rule on [-1, 1], one half of its symmetric nodes and weights
// (numpy.polynomial.legendre.leggauss(10)).
constexpr std::array<double, 5> kNodes{0.14887433898163122, 0.4333953941292472, 0.6794095682990244,
                                       0.8650633666889845, 0.9739065285171717};
constexpr std::array<double, 5> kWeights{0.295524224714753, 0.2692667193099965, 0.219086362515982,
                                         0.14945134915058036, 0.06667134430868807};

// log(Gamma(v + offset + 1) / Gamma(v + 1)) - offset log v - log(1 + offset / v) / 2 for v
// and v + offset from 16: Stirling's series with the deviance summed where it would
// cancel. The parts linear in the offset, which would cancel between the four factorials
// of a term, and the logarithm, taken once for all four, are left to the caller.
double curvedLogFactorialRatio(double v, double offset)
{
    const double u = v + offset;
    return deviance(u, v, offset) + stirlingError(u) - stirlingError(v);
}

// log(x!) for x >= 0 by Stirling's series, x raised to 16 or more first by x! = (x + k)! /
// ((x + 1) ... (x + k)). (std::lgamma would do, but for the global sign it writes.)
double logFactorial(double x)
{
    double raised = 1;
    while (x < 16) {
        x += 1;
        raised *= x;
    }
    return (x + 0.5) * std::log(x) - x + 0.5 * std::log(2 * std::numbers::pi) + stirlingError(x) -
           std::log(raised);
}

double logFactorialRatio(double v, double offset)
{
    const double u = v + offset;
    if (std::min(u, v) < 16)
        return logFactorial(u) - logFactorial(v);
    return offset * std::log(v) + 0.5 * std::log1p(offset / v) + curvedLogFactorialRatio(v, offset);
}

} // namespace

NoncentralHypergeometric::NoncentralHypergeometric(double firstRow, double secondRow,
                                                   double firstColumn, double logOddsRatio,
                                                   double termByTermSpread)
    : m_firstRow(firstRow), m_secondRow(secondRow), m_firstColumn(firstColumn),
      m_logOddsRatio(logOddsRatio), m_oddsRatio(std::exp(logOddsRatio)),
      m_lowest(std::max(0.0, firstColumn - secondRow)), m_highest(std::min(firstRow, firstColumn))
{
    if (certain())
        return;
    m_mode = findMode();
    // The cells of the table with the mode in its first cell: 1 / variance is about the
    // sum of their reciprocals.
    const double cells[] = {m_mode, m_firstRow - m_mode, m_firstColumn - m_mode,
                            m_secondRow - m_firstColumn + m_mode};
    double precision = 0;
    for (const double cell : cells)
        precision += 1 / cell;
    m_spread = std::sqrt(1 / precision);
    m_asIntegrals = m_spread > termByTermSpread;
    Sum around;
    if (m_asIntegrals) {
        const Sum up = integralFrom(m_mode, +1);
        const Sum down = integralFrom(m_mode, -1);
        around = {up.terms + down.terms, up.weighted - down.weighted};
    } else {
        const Sum up = sumFrom(m_mode, +1);
        const Sum down = sumFrom(m_mode, -1);
        around = {up.terms + down.terms - 1, up.weighted + down.weighted};
    }
    m_mass = around.terms;
    m_meanOffset = around.weighted / around.terms;
}

double NoncentralHypergeometric::ratio(double k) const
{
    return m_oddsRatio * (m_firstRow - k) * (m_firstColumn - k) /
           ((k + 1) * (m_secondRow - m_firstColumn + k + 1));
}

double NoncentralHypergeometric::findMode() const
{
    // The ratio of successive terms falls as k grows, so the mode is the first k from
    // which the terms stop rising; at the highest k the ratio is 0.
    double low = m_lowest;
    double high = m_highest;
    while (low < high) {
        const double middle = std::floor((low + high) / 2);
        if (ratio(middle) <= 1)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

double NoncentralHypergeometric::linearSlope(double from) const
{
    // theta + log(falling / rising), where near 1 the quotient is 1 + (falling - rising) /
    // rising, with the difference of the products taken exactly: near the mode (and theta
    // near 0) the slope is about 1 / variance, below 1e-13 at the largest counts, and a
    // rounding error of the plain quotient would be multiplied by offsets of millions.
    const double falling = m_firstRow - from;
    const double inner = m_secondRow - m_firstColumn + from;
    const double rising = from * inner;
    const double excess = determinant(falling, from, inner, m_firstColumn - from);
    return m_logOddsRatio + (std::fabs(excess) < rising / 2
                                 ? std::log1p(excess / rising)
                                 : std::log(falling * (m_firstColumn - from) / rising));
}

double NoncentralHypergeometric::logTermRatio(double from, double offset, double slope) const
{
    // log term(k) = theta k - log k! - log(firstRow - k)! - log(firstColumn - k)!
    //               - log(secondRow - firstColumn + k)! + a constant
    const std::array<std::array<double, 2>, 4> factorials{
        {{from, offset},
         {m_firstRow - from, -offset},
         {m_firstColumn - from, -offset},
         {m_secondRow - m_firstColumn + from, offset}}};
    bool large = true;
    for (const auto &[v, change] : factorials)
        large = large && std::min(v, v + change) >= 16;
    if (!large) {
        double sum = offset * m_logOddsRatio;
        for (const auto &[v, change] : factorials)
            sum -= logFactorialRatio(v, change);
        return sum;
    }
    // The four parts linear in the offset are offset * slope: one logarithm, so that they
    // cancel exactly; so are the four square-root factors of Stirling's formula.
    double sum = offset * (std::isnan(slope) ? linearSlope(from) : slope);
    double growth = 1;
    for (const auto &[v, change] : factorials) {
        sum -= curvedLogFactorialRatio(v, change);
        growth *= (v + change) / v;
    }
    return sum - 0.5 * std::log(growth);
}

double NoncentralHypergeometric::logSlope(double t) const
{
    // l(t + 1/2) - l(t - 1/2) = log ratio(t - 1/2), within l'''(t) / 24 of l'(t).
    return m_logOddsRatio + std::log((m_firstRow - t + 0.5) * (m_firstColumn - t + 0.5) /
                                     ((t + 0.5) * (m_secondRow - m_firstColumn + t + 0.5)));
}

double NoncentralHypergeometric::logCurvature(double t) const
{
    return -(1 / (t + 0.5) + 1 / (m_firstRow - t + 0.5) + 1 / (m_firstColumn - t + 0.5) +
             1 / (m_secondRow - m_firstColumn + t + 0.5));
}

NoncentralHypergeometric::Sum NoncentralHypergeometric::sumFrom(double start, int step) const
{
    Sum sum{1, 0};
    double term = 1;
    for (double k = start;;) {
        if (step > 0) {
            if (k >= m_highest)
                break;
            term *= ratio(k);
            k += 1;
        } else {
            if (k <= m_lowest)
                break;
            term /= ratio(k - 1);
            k -= 1;
        }
        sum.terms += term;
        sum.weighted += (k - start) * term;
        if (term < kNegligible * sum.terms)
            break;
    }
    return sum;
}

NoncentralHypergeometric::Sum NoncentralHypergeometric::integralFrom(double start, int step) const
{
    // Over u from 0 outwards, of g(u) = f(start + step u) / f(start); `weighted` is the
    // integral of u g(u).
    const double end = step > 0 ? m_highest - start : start - m_lowest;
    const double slope = linearSlope(start);
    Sum integral;
    double u = 0;
    for (int panel = 0; panel < kMostPanels && u < end; ++panel) {
        const double steepness = std::fabs(logSlope(start + step * u));
        const double width = std::min({m_spread, 4 / steepness, end - u});
        const double middle = u + width / 2;
        Sum part;
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            for (const double side : {-1.0, 1.0}) {
                const double at = middle + side * kNodes[i] * width / 2;
                const double value = kWeights[i] * std::exp(logTermRatio(start, step * at, slope));
                part.terms += value;
                part.weighted += at * value;
            }
        }
        integral.terms += part.terms * width / 2;
        integral.weighted += part.weighted * width / 2;
        u += width;
        if (part.terms * width / 2 < kNegligible * integral.terms)
            break;
    }
    return integral;
}

double NoncentralHypergeometric::tailFrom(double start, int step) const
{
    const double slope = step * logSlope(start); // <= 0: the terms fall outwards
    if (!m_asIntegrals || std::fabs(slope) >= kSteepSlope)
        return sumFrom(start, step).terms;
    // Euler-Maclaurin: sum over j >= 0 of g(j) = integral of g + g(0) / 2 - g'(0) / 12
    // + g'''(0) / 720 - g^(5)(0) / 30240 + remainder, with g(u) = f(start + step u) /
    // f(start), whose derivatives at 0 are those of e^(slope u + curvature u^2 / 2) but
    // for the higher derivatives of l, which are below 1e-12 here.
    const double curvature = logCurvature(start);
    const double cube = slope * slope * slope;
    const double third = cube + 3 * slope * curvature;
    const double fifth =
        cube * slope * slope + 10 * cube * curvature + 15 * slope * curvature * curvature;
    return integralFrom(start, step).terms + 0.5 - slope / 12 + third / 720 - fifth / 30240;
}

double NoncentralHypergeometric::farTail(double x, int step) const
{
    return std::exp(logTermRatio(m_mode, x - m_mode)) * tailFrom(x, step) / m_mass;
}

double NoncentralHypergeometric::lowerTail(double x) const
{
    if (x < m_lowest)
        return 0;
    if (x >= m_highest)
        return 1;
    if (certain())
        return m_logOddsRatio < 0 ? 1 : 0;
    // Always sum the tail that lies beyond the mode, so that a small p keeps its digits.
    if (x < m_mode)
        return farTail(x, -1);
    return 1 - farTail(x + 1, +1);
}

double NoncentralHypergeometric::upperTail(double x) const
{
    if (x > m_highest)
        return 0;
    if (x <= m_lowest)
        return 1;
    if (certain())
        return m_logOddsRatio > 0 ? 1 : 0;
    if (x > m_mode)
        return farTail(x, +1);
    return 1 - farTail(x - 1, -1);
}

double NoncentralHypergeometric::probability(double x) const
{
    if (x < m_lowest || x > m_highest)
        return 0;
    if (certain())
        return x == (m_logOddsRatio < 0 ? m_lowest : m_highest) ? 1 : 0;
    return std::exp(logTermRatio(m_mode, x - m_mode)) / m_mass;
}

double NoncentralHypergeometric::meanMinus(double x) const
{
    if (certain())
        return (m_logOddsRatio < 0 ? m_lowest : m_highest) - x;
    return (m_mode - x) + m_meanOffset;
}

} // namespace Analysis
