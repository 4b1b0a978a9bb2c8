// Fisher's two-sided exact p of a 2 x n table (the tables at most as probable as the
// observed one, ties within a relative 1e-7), worked out a second way for the reference
// values of far tables in tests/tst_fisherestimate.cpp: a plain walk over the tables in
// long double with lgammal, sharing nothing with the program's network.
//
// The last two rows are taken together as lines: for each count r they share, the line of
// weights C(a, x) C(b, r - x) is tabulated once with its sums from either end. Every
// placing of the other rows that leaves r to them is then visited, and the tables of its
// line that count, a run at each end (the line is log-concave), are summed by two binary
// searches. A placing whose summed probability over every completion is below 1e-25 of
// P(observed) is left out, and so are the weights of a line below that; fewer than 1e10
// are met, so what is left out is below 1e-15 of p.
//
// Not built with the program; run by hand, once per table (minutes for a total of 10^5):
//   g++ -O2 -std=c++20 fishertailsum.cpp -o fishertailsum
//   ./fishertailsum 101 65 26 121 17 193 266 34 104 55      (the counts row by row)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using Real = long double;

Real logChoose(long n, long k)
{
    return lgammal(n + 1.0L) - lgammal(k + 1.0L) - lgammal(n - k + 1.0L);
}

// The line of the last two rows (sums a and b) when r is left to them: the log-weights of
// x = first, first + 1, ..., their top, and the sums of exp(weight - top) from the low end
// up to each x (below the top) and from the high end down to each x (from the top on).
struct Line {
    long first = 0;
    std::size_t top = 0;
    Real logTop = 0;
    std::vector<Real> logWeight;
    std::vector<Real> runSum;

    Line(long a, long b, long r, Real lowest)
    {
        const long low = std::max(0L, r - b);
        const long high = std::min(a, r);
        std::vector<Real> all;
        for (long x = low; x <= high; ++x)
            all.push_back(logChoose(a, x) + logChoose(b, r - x));
        top = std::size_t(std::max_element(all.begin(), all.end()) - all.begin());
        logTop = all[top];
        // Weights below `lowest` cannot matter: only the part above it is kept.
        std::size_t from = 0;
        while (from < top && all[from] < lowest)
            ++from;
        std::size_t to = all.size();
        while (to > top + 1 && all[to - 1] < lowest)
            --to;
        first = low + long(from);
        top -= from;
        logWeight.assign(all.begin() + long(from), all.begin() + long(to));
        runSum.assign(logWeight.size(), 0);
        Real sum = 0;
        for (std::size_t i = 0; i < top; ++i)
            runSum[i] = sum += expl(logWeight[i] - logTop);
        sum = 0;
        for (std::size_t i = logWeight.size(); i-- > top;)
            runSum[i] = sum += expl(logWeight[i] - logTop);
    }

    // The summed exp(weight - top) of the x whose log-weight is at most `limit`.
    Real countedAtMost(Real limit) const
    {
        Real sum = 0;
        // Below the top the weights rise: the x that count are those before the first that
        // exceeds the limit.
        const auto rising = std::partition_point(logWeight.begin(), logWeight.begin() + long(top),
                                                 [&](Real w) { return w <= limit; });
        if (rising != logWeight.begin())
            sum += runSum[std::size_t(rising - logWeight.begin()) - 1];
        // From the top on they fall: those from the first at most the limit.
        const auto falling = std::partition_point(logWeight.begin() + long(top), logWeight.end(),
                                                  [&](Real w) { return w > limit; });
        if (falling != logWeight.end())
            sum += runSum[std::size_t(falling - logWeight.begin())];
        return sum;
    }
};

struct Walk {
    std::vector<long> rows;   // row sums
    std::vector<long> before; // before[k]: the sum of the row sums of rows k to n - 3
    Real logNormaliser = 0;
    Real logObserved = 0;
    Real threshold = 0;  // log P at most this counts
    Real negligible = 0; // log P below this is left out
    Real sum = 0;        // of P / P(observed), compensated (Kahan)
    Real compensation = 0;

    void add(Real term)
    {
        const Real y = term - compensation;
        const Real t = sum + y;
        compensation = (t - sum) - y;
        sum = t;
    }

    // Rows k to n - 3 with `left` to place among them and r for the line; past holds the
    // log-weights of the rows before k.
    void visit(int k, long left, const Line &line, long r, Real past)
    {
        const int last = int(rows.size()) - 3;
        const Real lineMass = logChoose(rows[last + 1] + rows[last + 2], r);
        if (k == last) {
            if (left < 0 || left > rows[k])
                return;
            const Real logPast = past + logChoose(rows[k], left) - logNormaliser;
            if (logPast + lineMass < negligible)
                return;
            const Real counted = line.countedAtMost(threshold - logPast);
            if (counted > 0)
                add(counted * expl(logPast + line.logTop - logObserved));
            return;
        }
        const long low = std::max(0L, left - before[k + 1]);
        const long high = std::min(rows[k], left);
        if (low > high)
            return;
        // The summed probability of every completion through x, log-concave in x.
        const auto mass = [&](long x) {
            return past + logChoose(rows[k], x) + logChoose(before[k + 1], left - x) + lineMass -
                   logNormaliser;
        };
        const long middle = std::clamp(long((Real(left) * rows[k]) / before[k]), low, high);
        for (const int side : {-1, +1}) {
            Real previous = -INFINITY;
            for (long x = side < 0 ? middle : middle + 1; x >= low && x <= high; x += side) {
                const Real m = mass(x);
                if (m < negligible) {
                    if (m <= previous)
                        break; // past the top, it only falls
                    previous = m;
                    continue;
                }
                previous = m;
                visit(k + 1, left - x, line, r, past + logChoose(rows[k], x));
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    Walk walk;
    std::vector<long> left;
    for (int i = 1; i + 1 < argc; i += 2) {
        const long a = std::atol(argv[i]);
        const long b = std::atol(argv[i + 1]);
        if (a + b > 0) {
            walk.rows.push_back(a + b);
            left.push_back(a);
        }
    }
    const int n = int(walk.rows.size());
    if (n < 3) {
        std::fprintf(stderr, "usage: fishertailsum a1 b1 a2 b2 a3 b3 ... (three rows or more)\n");
        return 2;
    }
    long leftSum = 0;
    long total = 0;
    for (int i = 0; i < n; ++i) {
        leftSum += left[i];
        total += walk.rows[i];
    }
    walk.before.assign(n, 0);
    for (int i = n - 3; i >= 0; --i)
        walk.before[i] = walk.before[i + 1] + walk.rows[i];
    walk.logNormaliser = logChoose(total, leftSum);
    walk.logObserved = -walk.logNormaliser;
    for (int i = 0; i < n; ++i)
        walk.logObserved += logChoose(walk.rows[i], left[i]);
    walk.threshold = walk.logObserved + log1pl(1e-7L);
    walk.negligible = walk.logObserved + logl(1e-25L);

    const long a = walk.rows[n - 2];
    const long b = walk.rows[n - 1];
    const long prefix = walk.before[0];
    for (long r = std::max(0L, leftSum - prefix); r <= std::min(a + b, leftSum); ++r) {
        const Real lineMass = logChoose(a + b, r);
        const Real restMass = logChoose(prefix, leftSum - r) - walk.logNormaliser;
        if (lineMass + restMass < walk.negligible)
            continue;
        // No placing of the other rows weighs more than all of them together: a weight of
        // the line below this cannot matter.
        const Line line(a, b, r, walk.negligible - restMass);
        walk.visit(0, leftSum - r, line, r, 0);
    }
    std::printf("p = %.10Le\n", expl(logl(walk.sum) + walk.logObserved));
    return 0;
}
