#pragma once

#include <cmath>

// Fisher's noncentral hypergeometric distribution: the count X in the first row and first
// column of a 2 x 2 table with fixed margins, given the log of the table's odds ratio,
// theta, with P(X = k) proportional to C(firstRow, k) C(secondRow, firstColumn - k)
// e^(theta k). At theta = 0 it is the hypergeometric distribution of Fisher's exact test.
// The counts are whole numbers below 2^53.
//
// Every sum runs outwards from the mode, or from a tail's own start, and stops where the
// terms no longer change it: the distribution is log-concave, so they fall away on both
// sides of the mode. Where the standard deviation is above `termByTermSpread`, that would
// be millions of terms at the largest counts, and the sums are taken as integrals of the
// terms' smooth extension by the Euler-Maclaurin formula instead, within 1e-11 of their
// value (noncentralhypergeometric.cpp says why). Either way the cost is bounded: at most
// about 20 termByTermSpread terms a sum.
namespace Analysis
{

class NoncentralHypergeometric
{
public:
    static constexpr double kTermByTermSpread = 1000;

    // logOddsRatio may be -infinity or infinity: X is then lowest() or highest() for sure.
    NoncentralHypergeometric(double firstRow, double secondRow, double firstColumn,
                             double logOddsRatio, double termByTermSpread = kTermByTermSpread);

    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

    double lowerTail(double x) const; // P(X <= x)
    double upperTail(double x) const; // P(X >= x)
    double probability(double x) const;
    // E(X) - x, which keeps its digits where both are near 1e14.
    double meanMinus(double x) const;
    // Whether the sums are taken as integrals (the standard deviation is above
    // termByTermSpread).
    bool summedAsIntegrals() const { return m_asIntegrals; }

private:
    struct Sum {
        double terms = 0;    // sum of the terms, relative to the one at the start
        double weighted = 0; // sum of (k - start) times the terms
    };

    bool certain() const { return std::isinf(m_logOddsRatio); }
    // term(k + 1) / term(k)
    double ratio(double k) const;
    double findMode() const;
    // log(term(from + offset) / term(from)) for any real offset, of the smooth extension of
    // the terms through the gamma function; `slope` is linearSlope(from) where the caller
    // has it, or NaN.
    double logTermRatio(double from, double offset, double slope = NAN) const;
    // theta + log of the product of the cells that fall as k grows over that of the cells
    // that rise, at k = from: the part of logTermRatio linear in the offset.
    double linearSlope(double from) const;
    // The derivative of the log of the smooth extension at t, and its second derivative.
    double logSlope(double t) const;
    double logCurvature(double t) const;

    // The terms from `start` outwards in the direction `step` (+1 or -1) until they no
    // longer count, relative to the one at start.
    Sum sumFrom(double start, int step) const;
    // The integral of the terms' extension from `start` outwards, relative to the term at
    // start; `weighted` is the integral of the distance from start times it.
    Sum integralFrom(double start, int step) const;
    // The sum of the terms from start outwards, relative to the one at start.
    double tailFrom(double start, int step) const;
    // P(X >= x) for x beyond the mode, or P(X <= x) for x below it (step +1 or -1).
    double farTail(double x, int step) const;

    double m_firstRow;
    double m_secondRow;
    double m_firstColumn;
    double m_logOddsRatio;
    double m_oddsRatio;
    double m_lowest;
    double m_highest;
    double m_mode = 0;
    double m_spread = 0; // the standard deviation of X near the mode
    bool m_asIntegrals = false;
    double m_mass = 1;       // the sum of all terms, relative to the mode's
    double m_meanOffset = 0; // E(X) - mode
};

} // namespace Analysis
