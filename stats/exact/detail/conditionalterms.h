#pragma once

#include <array>

// The terms of Fisher's noncentral hypergeometric distribution around one count x, for the
// conditional odds ratio of a 2 x 2 table and its interval, where the distribution is
// narrow enough to be summed term by term.
//
// The terms at one odds ratio psi0 near the ones searched are taken once, relative to the
// one at x, by the ratios of neighbouring terms (quotients of products of whole numbers), as
// far out as they are above kWindowFloor of the largest. At any psi near psi0 the terms
// are then those times (psi / psi0)^(k - x): a sum over the stored terms with powers by
// repeated multiplication in independent lanes, no logarithm and no division, that gives
// the two tails of x, the mean and the variance together, and so the derivatives in log psi
// that a Newton iteration needs. Where the terms at psi are not negligible at the ends of
// the stored ones, or the terms would leave the range of a double, at() answers false.
namespace Analysis::detail
{

class ConditionalTerms
{
public:
    // At most this many terms on either side of x are stored.
    static constexpr int kReach = 1024;

    // The counts are whole numbers below 2^53, x within the range of X.
    ConditionalTerms(double firstRow, double secondRow, double firstColumn, double x,
                     double logOddsRatio);
    // Whether the terms could be stored (they are within kReach and the range of a double).
    bool usable() const { return m_usable; }

    // The distribution at one odds ratio.
    class Sums
    {
    public:
        double upperTail() const;    // P(X >= x)
        double lowerTail() const;    // P(X <= x)
        double probabilityX() const; // P(X = x)
        double logUpperTail() const;
        double logLowerTail() const;
        double meanMinusX() const;
        double variance() const;
        // The derivatives of logUpperTail and of logLowerTail in the log odds ratio:
        // E(X | X >= x) - E(X) and E(X | X <= x) - E(X).
        double upperTailSlope() const;
        double lowerTailSlope() const;

    private:
        friend class ConditionalTerms;
        // The sums of the terms and of (k - x) and (k - x)^2 times them, relative to the term
        // at x, over k > x and over k < x.
        struct Side {
            double terms = 0;
            double moment = 0;
            double square = 0;
        };
        Side m_above;
        Side m_below;
        double m_total = 1;
    };

    // The sums at the odds ratio e^logOddsRatio; false where the stored terms do not hold
    // the distribution there.
    bool at(double logOddsRatio, Sums &sums) const;

private:
    // Terms from x outwards, relative to the one at x, at the odds ratio m_oddsRatio; false
    // where they would leave the range of a double.
    bool fill(std::array<double, kReach> &terms, int &count, int steps, int direction);
    bool sumSide(const std::array<double, kReach> &terms, int count, bool endsSupport,
                 double stepFactor, Sums::Side &side) const;

    double m_firstRow;
    double m_innerCount; // secondRow - firstColumn
    double m_firstColumn;
    double m_x;
    double m_logOddsRatio;
    double m_oddsRatio;
    bool m_usable = true;
    // Whether the stored terms on each side reach the end of the range of X.
    bool m_aboveEndsSupport = false;
    bool m_belowEndsSupport = false;
    int m_aboveCount = 0; // terms above x: m_above[j] is the one at x + j + 1
    int m_belowCount = 0; // m_below[j] is the one at x - j - 1
    std::array<double, kReach> m_above;
    std::array<double, kReach> m_below;
};

} // namespace Analysis::detail
