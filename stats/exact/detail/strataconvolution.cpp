#include "stats/exact/detail/strataconvolution.h"

#include "stats/logbinomial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace Analysis::detail
{

double StratumMargins::lowest() const
{
    return std::max(0.0, firstColumn - secondRow);
}

double StratumMargins::highest() const
{
    return std::min(firstRow, firstColumn);
}

double StratumMargins::logCentralProbability(double x) const
{
    // C(n1, x) C(n0, m1 - x) / C(n, m1) as binomial probabilities with any common q, which
    // cancels; at q = m1 / n each stays near its own mode and keeps its digits.
    const double total = firstRow + secondRow;
    const double q = firstColumn / total;
    return logBinomialProbability(x, firstRow, q) +
           logBinomialProbability(firstColumn - x, secondRow, q) -
           logBinomialProbability(firstColumn, total, q);
}

namespace
{

// Terms relative to the largest, which is about 1, and the logarithm of its size.
struct Piece {
    double first = 0;
    double logScale = 0;
    std::vector<double> values;
    bool fromLowest = false;
    bool toHighest = false;
};

const double kSmallest = std::exp(-kPruned);

// term(k + 1) / term(k) of a stratum at the odds ratio e^theta.
struct TermRatio {
    double oddsRatio;
    double firstRow;
    double firstColumn;
    double inner; // n0 - m1
    double operator()(double k) const
    {
        return oddsRatio * (firstRow - k) * (firstColumn - k) / ((k + 1) * (inner + k + 1));
    }
};

TermRatio termRatio(const StratumMargins &stratum, double theta)
{
    return {std::exp(theta), stratum.firstRow, stratum.firstColumn,
            stratum.secondRow - stratum.firstColumn};
}

double stratumMode(const StratumMargins &stratum, const TermRatio &ratio)
{
    double low = stratum.lowest();
    double high = stratum.highest();
    while (low < high) { // the ratio falls as k grows: the mode is where it reaches 1
        const double middle = std::floor((low + high) / 2);
        if (ratio(middle) <= 1)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// About how many terms a stratum keeps: those within sqrt(2 kPruned) standard deviations
// of the mode, the variance being about 1 / (the sum of 1 / cell) at the mode.
double keptTerms(const StratumMargins &stratum, const TermRatio &ratio, double mode)
{
    const double cells[] = {mode, stratum.firstRow - mode, stratum.firstColumn - mode,
                            ratio.inner + mode};
    double precision = 0;
    for (const double cell : cells)
        precision += 1 / (cell + 0.5);
    const double width = 2 * std::ceil(std::sqrt(2 * kPruned / precision)) + 3;
    return std::min(width, stratum.highest() - stratum.lowest() + 1);
}

// One stratum's terms at theta, outwards from the mode by the ratio of successive terms.
Piece stratumPiece(const StratumMargins &stratum, double theta, const TermRatio &ratio, double mode)
{
    const double lowest = stratum.lowest();
    const double highest = stratum.highest();
    std::vector<double> below;
    double term = 1;
    for (double k = mode; k > lowest;) {
        term /= ratio(k - 1);
        k -= 1;
        if (term < kSmallest)
            break;
        below.push_back(term);
    }
    Piece piece;
    piece.values.assign(below.rbegin(), below.rend());
    piece.first = mode - double(below.size());
    piece.values.push_back(1);
    term = 1;
    for (double k = mode; k < highest; k += 1) {
        term *= ratio(k);
        if (term < kSmallest)
            break;
        piece.values.push_back(term);
    }
    piece.fromLowest = piece.first == lowest;
    piece.toHighest = piece.first + double(piece.values.size()) - 1 == highest;
    piece.logScale = stratum.logCentralProbability(mode) + theta * (mode - stratum.observed);
    return piece;
}

// The convolution of two pieces, scaled to its largest term and cut to the terms above
// kSmallest of it.
Piece merged(const Piece &x, const Piece &y)
{
    std::vector<double> sum(x.values.size() + y.values.size() - 1, 0.0);
    const double *yValues = y.values.data();
    const std::size_t yCount = y.values.size();
    for (std::size_t i = 0; i < x.values.size(); ++i) {
        const double xi = x.values[i];
        double *out = sum.data() + i;
        for (std::size_t j = 0; j < yCount; ++j)
            out[j] += xi * yValues[j];
    }
    const double largest = *std::max_element(sum.begin(), sum.end());
    const double floor = kSmallest * largest;
    std::size_t begin = 0;
    std::size_t end = sum.size();
    while (sum[begin] < floor)
        ++begin;
    while (sum[end - 1] < floor)
        --end;
    Piece piece;
    piece.first = x.first + y.first + double(begin);
    piece.logScale = x.logScale + y.logScale + std::log(largest);
    piece.fromLowest = x.fromLowest && y.fromLowest && begin == 0;
    piece.toHighest = x.toHighest && y.toHighest && end == sum.size();
    piece.values.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        piece.values.push_back(sum[i] / largest);
    return piece;
}

struct Longer {
    bool operator()(const Piece &a, const Piece &b) const
    {
        return a.values.size() > b.values.size();
    }
};

// The terms the strata keep and the multiplications of merging the shortest two first,
// with the merged lengths foreseen: a window's width grows as the spread of its sum does,
// as the root of the sum of squares, and never beyond the two widths together.
double convolutionWork(const std::vector<double> &widths)
{
    std::priority_queue<double, std::vector<double>, std::greater<>> lengths;
    double work = 0;
    for (const double width : widths) {
        lengths.push(width);
        work += width;
    }
    while (lengths.size() > 1) {
        const double a = lengths.top();
        lengths.pop();
        const double b = lengths.top();
        lengths.pop();
        work += a * b;
        lengths.push(std::min(a + b - 1, std::ceil(std::hypot(a, b))));
    }
    return work;
}

} // namespace

std::optional<SumWindow> convolveStrata(std::span<const StratumMargins> strata, double theta,
                                        double &workLeft)
{
    std::vector<TermRatio> ratios;
    std::vector<double> modes;
    std::vector<double> widths;
    for (const StratumMargins &stratum : strata) {
        ratios.push_back(termRatio(stratum, theta));
        modes.push_back(stratumMode(stratum, ratios.back()));
        widths.push_back(keptTerms(stratum, ratios.back(), modes.back()));
    }
    // Foreseen before any term is made, so that counts of any size cost nothing.
    const double work = convolutionWork(widths);
    if (strata.empty() || work > workLeft)
        return std::nullopt;
    workLeft -= work;
    std::vector<Piece> pieces;
    pieces.reserve(strata.size());
    for (std::size_t k = 0; k < strata.size(); ++k)
        pieces.push_back(stratumPiece(strata[k], theta, ratios[k], modes[k]));
    std::priority_queue<Piece, std::vector<Piece>, Longer> queue(Longer{}, std::move(pieces));
    while (queue.size() > 1) {
        Piece a = queue.top();
        queue.pop();
        Piece b = queue.top();
        queue.pop();
        queue.push(merged(a, b));
    }
    const Piece &whole = queue.top();
    SumWindow window;
    window.theta = theta;
    window.first = whole.first;
    window.fromLowest = whole.fromLowest;
    window.toHighest = whole.toHighest;
    window.logWeights.reserve(whole.values.size());
    for (const double value : whole.values)
        window.logWeights.push_back(whole.logScale + std::log(value));
    return window;
}

} // namespace Analysis::detail
