#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// One line of the network behind Fisher's exact test: r units placed between a row of a
// and b, the weights C(a, x) C(b, r - x), tabulated relative to the largest where they are
// above exp(-depth), with the sum of each run from an end up to every entry. The weights
// are log-concave, so the entries at most some limit are a run at each end.
namespace Analysis
{

// The first index in [low, high) where `holds` fails, where it holds up to some index and
// fails from there on: a galloping search from `guess` outwards, then bisection.
template <typename Predicate>
std::size_t firstFalse(std::size_t low, std::size_t high, std::size_t guess, const Predicate &holds)
{
    guess = std::clamp(guess, low, high);
    std::size_t below = low, above = high; // the answer lies in [below, above]
    if (guess < high && holds(guess)) {
        below = guess + 1;
        for (std::size_t step = 1;; step *= 2) {
            const std::size_t at = below + step - 1;
            if (at >= high)
                break;
            if (!holds(at)) {
                above = at;
                break;
            }
            below = at + 1;
        }
    } else {
        above = guess;
        for (std::size_t step = 1; above >= low + step; step *= 2) {
            if (holds(above - step)) {
                below = above - step + 1;
                break;
            }
            above -= step;
        }
    }
    while (below < above) {
        const std::size_t middle = below + (above - below) / 2;
        if (holds(middle))
            below = middle + 1;
        else
            above = middle;
    }
    return below;
}

struct LineTable {
    using Int = std::int64_t;
    struct Entry {
        double relative; // the weight over the largest
        double runSum;   // below the top from the low end, above it from the high end
    };

    double logMode = 0; // set by the user: the log of the largest weight, in its own terms
    Int first = 0;      // the x of entries[0]
    double spread = 0;  // the standard deviation of x along the line
    std::size_t modeIndex = 0;
    std::vector<Entry> entries; // side by side: a search's last look fetches its sum

    Int mode() const { return first + Int(modeIndex); }

    // The standard deviation of x on the line of r units between a row of a and one of b.
    static double spreadOf(Int a, Int b, Int r)
    {
        const double n = double(a + b);
        return std::sqrt(double(r) * double(a) * double(b) * (n - double(r)) /
                         (n * n * std::max(1.0, n - 1)));
    }

    // The entries down to exp(-depth) of the top count; those below exp(-keptDepth) are not
    // kept, only added to the run sum of the last one kept, so searches for limits above
    // that find every entry they need and the sums stay whole.
    static LineTable tabulate(Int a, Int b, Int r, double depth, double keptDepth)
    {
        const Int low = std::max<Int>(0, r - b);
        const Int high = std::min(a, r);
        const Int mode = std::clamp<Int>(Int(__int128(r + 1) * (a + 1) / (a + b + 2)), low, high);
        const double floor = std::exp(-depth);
        const double keptFloor = std::exp(-std::min(depth, keptDepth));
        // Neighbours' ratios; rounding builds up to about 1e-16 per entry, far below what
        // matters even for a line of a million entries.
        std::vector<double> below; // from the top down
        double beyondLow = 0;
        double t = 1;
        for (double x = double(mode); x > double(low) && t > floor; --x) {
            const double y = double(r) - x;
            t *= x * (double(b) - y) / ((double(a) - x + 1) * (y + 1));
            if (below.empty() || below.back() > keptFloor)
                below.push_back(t);
            else
                beyondLow += t;
        }
        LineTable table;
        table.first = mode - Int(below.size());
        table.spread = spreadOf(a, b, r);
        table.entries.reserve(below.size() + 1);
        for (auto t = below.rbegin(); t != below.rend(); ++t)
            table.entries.push_back({*t, 0});
        table.modeIndex = table.entries.size();
        table.entries.push_back({1, 0});
        double beyondHigh = 0;
        t = 1;
        for (double x = double(mode); x < double(high) && t > floor; ++x) {
            const double y = double(r) - x;
            t *= (double(a) - x) * y / ((x + 1) * (double(b) - y + 1));
            if (table.entries.back().relative > keptFloor)
                table.entries.push_back({t, 0});
            else
                beyondHigh += t;
        }
        auto &e = table.entries;
        double sum = beyondLow;
        for (std::size_t i = 0; i < table.modeIndex; ++i)
            e[i].runSum = sum += e[i].relative;
        sum = beyondHigh;
        for (std::size_t i = e.size(); i-- > table.modeIndex;)
            e[i].runSum = sum += e[i].relative;
        return table;
    }

    // The summed relative weights of the entries at most `limit` = exp(logLimit) < 1.
    double runsAtMost(double limit, double logLimit) const
    {
        const auto &e = entries;
        const std::size_t top = modeIndex;
        // The line is close to a normal curve: the searches start where that would cross.
        const auto distance = std::size_t(spread * std::sqrt(-2 * logLimit));
        // Below the top the weights rise: the last entry at most `limit`.
        const std::size_t lowEnd =
            firstFalse(0, top, top - std::min(top, distance),
                       [&](std::size_t i) { return e[i].relative <= limit; });
        // Above it they fall: the first entry at most `limit`.
        const std::size_t highStart =
            firstFalse(top + 1, e.size(), top + distance,
                       [&](std::size_t i) { return e[i].relative > limit; });
        return (lowEnd > 0 ? e[lowEnd - 1].runSum : 0) +
               (highStart != e.size() ? e[highStart].runSum : 0);
    }

    // The summed relative weights from x outwards to the end on x's side of the top, or a
    // negative number when x is the top itself or beyond it.
    double runFrom(Int x, int step) const
    {
        const Int i = x - first;
        if (step < 0 ? x >= mode() : x <= mode())
            return -1;
        if (i < 0 || i >= Int(entries.size()))
            return 0; // below what is tabulated
        return entries[std::size_t(i)].runSum;
    }
};

} // namespace Analysis
