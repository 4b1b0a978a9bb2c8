#include "stats/exact/detail/fisherwalk.h"

#include "stats/exact/detail/fisherline.h"

#include <algorithm>
#include <cmath>

// The tables are told apart by the left counts of the first rows, the last row's following
// from the column sum. A line is the tables whose counts differ only in the last two rows:
// r units placed between a row of a and one of b, weighted C(a, x) C(b, r - x). Its weights
// are log-concave: they rise to a top and fall beyond it, so the tables on it more
// probable than a given one are one stretch around the top. With three rows the tops of
// the lines rise and fall once along the first row's count (the network's rule,
// fishernetwork.cpp), so those stretches lie on a run of lines around the most probable
// table's. Each weight comes from a neighbour's by their ratio, a quotient of products of
// whole numbers, exact in a double while they are below 2^53: a rounding or two a step.
namespace Analysis
{

namespace
{

using Int = std::int64_t;

// Far more than a table of three rows of p above kLeastComplementP needs, unless its total
// is in the hundreds of thousands: there the network is quicker.
constexpr Int kMostSteps = 20'000;
// The work of a step, in the units of ExactTestOptions::work (about a nanosecond each).
constexpr Int kStepWork = 3;
// Terms below this share of the counted sum cannot change it.
constexpr double kNegligible = 1e-17;
// An observed table less probable than this relative to the most probable one is left to
// the network, which knows when p is below anything a double holds.
constexpr double kLeastWeight = 1e-250;

class Line
{
public:
    Line(Int a, Int b, Int r)
        : m_a(double(a)), m_b(double(b)), m_r(double(r)), m_low(std::max<Int>(0, r - b)),
          m_high(std::min(a, r))
    {
    }

    Int low() const { return m_low; }
    Int high() const { return m_high; }
    bool empty() const { return m_low > m_high; }
    double a() const { return m_a; }
    double b() const { return m_b; }
    double r() const { return m_r; }
    // Whether every product of two counts of the line is a whole double.
    bool smallCounts() const { return std::max({m_a, m_b, m_r}) < 0x1p26; }

    // weight(x + 1) / weight(x), and weight(x - 1) / weight(x).
    double up(Int x) const
    {
        const double d = double(x);
        return (m_a - d) * (m_r - d) / ((d + 1) * (m_b - m_r + d + 1));
    }
    double down(Int x) const
    {
        const double d = double(x);
        return d * (m_b - m_r + d) / ((m_a - d + 1) * (m_r - d + 1));
    }

private:
    double m_a, m_b, m_r;
    Int m_low, m_high;
};

// The ratios of neighbouring weights along a line from x outwards (step +1 or -1), one a
// call. Where the line's products of two counts are below 2^53 they are whole doubles, and
// each numerator and denominator is the one before it plus a difference that changes by 2
// a step: four additions a ratio instead of a conversion, four subtractions and two
// multiplications, and the same ratios to the bit.
class RatioSteps
{
public:
    RatioSteps(const Line &line, Int x, int step)
        : m_line(line), m_x(x), m_step(step), m_exact(line.smallCounts())
    {
        const double d = double(x);
        const double a = line.a() - d;
        const double r = line.r() - d;
        const double inner = line.b() - line.r() + d;
        m_numerator = step > 0 ? a * r : d * inner;
        m_denominator = step > 0 ? (d + 1) * (inner + 1) : (a + 1) * (r + 1);
        m_numeratorChange = step > 0 ? 1 - a - r : 1 - d - inner;
        m_denominatorChange = step > 0 ? d + inner + 3 : a + r + 3;
    }

    // weight(x + step) / weight(x), and x moves on by step.
    double next()
    {
        const Int x = m_x;
        m_x += m_step;
        if (!m_exact)
            return m_step > 0 ? m_line.up(x) : m_line.down(x);
        const double ratio = m_numerator / m_denominator;
        m_numerator += m_numeratorChange;
        m_denominator += m_denominatorChange;
        m_numeratorChange += 2;
        m_denominatorChange += 2;
        return ratio;
    }

private:
    const Line &m_line;
    Int m_x;
    int m_step;
    bool m_exact;
    double m_numerator, m_denominator, m_numeratorChange, m_denominatorChange;
};

// A table on a line and its weight relative to the observed table.
struct Point {
    Int x = 0;
    double weight = 1;
};

class PatchWalk
{
public:
    PatchWalk(double tieFactor, Int mostSteps) : m_tieFactor(tieFactor), m_mostSteps(mostSteps) {}

    bool outOfSteps() const { return m_steps > m_mostSteps; }

    // From `from` uphill to the top of the line.
    Point top(const Line &line, Point from)
    {
        while (from.x < line.high()) {
            const double ratio = line.up(from.x);
            if (ratio <= 1)
                break;
            from = {from.x + 1, from.weight * ratio};
            ++m_steps;
        }
        while (from.x > line.low()) {
            const double ratio = line.down(from.x);
            if (ratio <= 1)
                break;
            from = {from.x - 1, from.weight * ratio};
            ++m_steps;
        }
        return from;
    }

    // The summed weights of the line's tables more probable than the observed one, from its
    // top outwards.
    double stretch(const Line &line, Point top)
    {
        if (top.weight <= m_tieFactor)
            return 0;
        double sum = top.weight;
        double t = top.weight;
        RatioSteps down(line, top.x, -1);
        for (Int x = top.x; x > line.low() && !outOfSteps(); --x, ++m_steps) {
            t *= down.next();
            if (t <= m_tieFactor)
                break;
            sum += t;
        }
        t = top.weight;
        RatioSteps up(line, top.x, +1);
        for (Int x = top.x; x < line.high() && !outOfSteps(); ++x, ++m_steps) {
            t *= up.next();
            if (t <= m_tieFactor)
                break;
            sum += t;
        }
        return sum;
    }

private:
    double m_tieFactor;
    Int m_mostSteps;
    Int m_steps = 0;
};

// Three rows: the lines are those of a fixed first-row count x0, along the second row's
// count x1; the third row takes the rest.
class ThreeRows
{
public:
    ThreeRows(const TableMargins &margins, PatchWalk &walk)
        : m_rows(margins.rowSums()), m_left(margins.leftSum()), m_walk(walk)
    {
    }

    Line line(Int x0) const { return Line(m_rows[1], m_rows[2], m_left - x0); }
    bool hasLine(Int x0) const { return x0 >= 0 && x0 <= m_rows[0] && !line(x0).empty(); }

    // The point of line x0 + step next to `at` on line x0 (the same x1 where it lies on
    // both), with its weight.
    Point across(Int x0, Point at, int step) const
    {
        const Line from = line(x0);
        const Line to = line(x0 + step);
        // Moving x1 along the line first, so that the third row stays within its sum.
        if (at.x > to.high()) {
            at = {at.x - 1, at.weight * from.down(at.x)};
        } else if (at.x < to.low()) {
            at = {at.x + 1, at.weight * from.up(at.x)};
        }
        const double a = double(m_rows[0]);
        const double x = double(x0);
        const double third = double(m_left - x0 - at.x);
        const double c = double(m_rows[2]);
        const double ratio = step > 0 ? (a - x) / (x + 1) * third / (c - third + 1)
                                      : x / (a - x + 1) * (c - third) / (third + 1);
        return {at.x, at.weight * ratio};
    }

    // From the observed table's line to the line with the highest top: the tops rise and
    // fall once along x0.
    std::pair<Int, Point> highestLine(Int x0, Point top)
    {
        for (const int step : {+1, -1}) {
            bool moved = false;
            while (hasLine(x0 + step) && !m_walk.outOfSteps()) {
                const Point next = m_walk.top(line(x0 + step), across(x0, top, step));
                if (next.weight <= top.weight)
                    break;
                x0 += step;
                top = next;
                moved = true;
            }
            if (moved)
                break;
        }
        return {x0, top};
    }

    // The sum over the lines, from the highest outwards, of their stretches above the tie.
    double sum(Int x0, Point top, double observedP)
    {
        double total = m_walk.stretch(line(x0), top);
        for (const int step : {+1, -1}) {
            Int at = x0;
            Point atTop = top;
            while (hasLine(at + step) && !m_walk.outOfSteps() &&
                   observedP * total <= 1 - kLeastComplementP) {
                const Point next = m_walk.top(line(at + step), across(at, atTop, step));
                const double stretch = m_walk.stretch(line(at + step), next);
                if (stretch == 0)
                    break;
                total += stretch;
                at += step;
                atTop = next;
            }
        }
        return total;
    }

private:
    const std::vector<Int> &m_rows;
    Int m_left;
    PatchWalk &m_walk;
};

std::optional<double> threeRows(const TableMargins &margins, const std::vector<Int> &observed,
                                double observedP, PatchWalk &walk)
{
    ThreeRows table(margins, walk);
    const Point start = walk.top(table.line(observed[0]), {observed[1], 1});
    const auto [x0, top] = table.highestLine(observed[0], start);
    const double sum = table.sum(x0, top, observedP);
    if (walk.outOfSteps() || observedP * sum > 1 - kLeastComplementP)
        return std::nullopt;
    return 1 - observedP * sum;
}

} // namespace

std::optional<double> twoRowsP(Int a, Int b, Int left, Int observed, Int work)
{
    if (LineTable::spreadOf(a, b, left) > kMostWalkedSpread)
        return std::nullopt;
    const Line line(a, b, left);
    // Each table of the line is reached at most twice.
    if (2 * (line.high() - line.low() + 1) * kStepWork > work)
        return std::nullopt;
    const Int top =
        std::clamp<Int>(Int(__int128(left + 1) * (a + 1) / (a + b + 2)), line.low(), line.high());
    double observedWeight = 1; // relative to the top's
    for (Int x = top; x < observed; ++x)
        observedWeight *= line.up(x);
    for (Int x = top; x > observed; --x)
        observedWeight *= line.down(x);
    if (observedWeight < kLeastWeight)
        return std::nullopt;
    const double limit = observedWeight * std::exp(kLogTieTolerance);
    double counted = 0;
    double notCounted = 0;
    (1 > limit ? notCounted : counted) = 1; // the top itself
    for (const int step : {+1, -1}) {
        double t = 1;
        RatioSteps ratios(line, top, step);
        for (Int x = top; step > 0 ? x < line.high() : x > line.low(); x += step) {
            const double ratio = ratios.next();
            t *= ratio;
            if (t > limit) {
                notCounted += t;
                continue;
            }
            counted += t;
            // The ratios only fall from here, so the rest is below t r / (1 - r); it cannot
            // change the counted sum so far, which only grows.
            if (t * ratio < kNegligible * counted * (1 - ratio))
                break;
        }
    }
    return counted / (counted + notCounted);
}

std::optional<double> threeRowsComplementP(const TableMargins &margins,
                                           const std::vector<Int> &observed, double logObserved,
                                           Int work)
{
    const double observedP = std::exp(logObserved);
    if (margins.rowSums().size() != 3 || observedP == 0)
        return std::nullopt;
    PatchWalk walk(std::exp(kLogTieTolerance), std::min(kMostSteps, work / kStepWork));
    return threeRows(margins, observed, observedP, walk);
}

} // namespace Analysis
