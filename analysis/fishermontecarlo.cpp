#include "analysis/fishernetwork.h"

#include "analysis/cachedlogbinomial.h"

#include <algorithm>
#include <cmath>
#include <random>

// The estimate of Fisher's p from random tables with the observed margins: the left
// column is drawn row by row, each count from the hypergeometric distribution of what is
// left, which gives every table its exact probability under the margins.

namespace Analysis
{

namespace
{

using Int = std::int64_t;

// A table is drawn row by row; row i's count is hypergeometric given what is left, with
// weights C(R_i, x) C(rest, left - x), rest being the sum of the later rows. Both factors
// are kept per row (CachedLogBinomial; any common q gives the same weights up to a
// constant), so that a million tables cost few logarithms.
class RowDraw
{
public:
    RowDraw(Int rowSum, Int rest, double q)
        : m_rowSum(rowSum), m_rest(rest), m_row(rowSum, q, kSpreads), m_others(rest, q, kSpreads)
    {
    }

    Int rowSum() const { return m_rowSum; }
    Int rest() const { return m_rest; }
    double logWeight(Int x, Int left) { return m_row(x) + m_others(left - x); }
    double logRow(Int x) { return m_row(x); }

private:
    static constexpr double kSpreads = 12; // a draw beyond 12 standard deviations: 1e-32
    Int m_rowSum;
    Int m_rest;
    CachedLogBinomial m_row;
    CachedLogBinomial m_others;
};

class HypergeometricDraw
{
public:
    // q: the rows' common share on the left, in which their terms are kept.
    HypergeometricDraw(std::uint64_t seed, double q) : m_q(q), m_engine(seed) {}

    // Row `row`'s count when `left` is left for it and the rows after it.
    Int operator()(RowDraw &row, Int left)
    {
        const Int marked = row.rowSum();
        const Int unmarked = row.rest();
        const Int population = marked + unmarked;
        // Drawing n is drawing the N - n left behind; marked and unmarked swap likewise.
        // Each swap maps the count to one with the same weight, so the weights are taken
        // in the row's own terms.
        const Int fewer = std::min(marked, unmarked);
        const Int sample = std::min(left, population - left);
        const auto original = [&](Int z) {
            const Int count = marked > unmarked ? sample - z : z;
            return sample < left ? marked - count : count;
        };
        const auto logWeight = [&](Int z) { return row.logWeight(original(z), left); };
        if (sample > 20)
            return original(byRatioOfUniforms(fewer, population - fewer, sample, logWeight));
        // The weights' sum over every count (Vandermonde's identity), in the row's terms.
        const double logSum = logBinomialProbability(double(left), double(population), m_q);
        return original(byInversion(fewer, population - fewer, sample, logWeight, logSum));
    }

private:
    double uniform() { return m_unit(m_engine); }

    // Small samples: walk up the distribution from its lowest value.
    template <typename LogWeight>
    Int byInversion(Int m, Int u, Int n, const LogWeight &logWeight, double norm)
    {
        const Int low = std::max<Int>(0, n - u);
        const Int high = std::min(m, n);
        double term = std::exp(logWeight(low) - norm);
        double rest = uniform();
        Int z = low;
        while (z < high && rest > term) {
            rest -= term;
            term *= double(m - z) * double(n - z) / (double(z + 1) * double(u - n + z + 1));
            ++z;
        }
        return z;
    }

    // Stadlober's ratio-of-uniforms method with a table-mountain hat (H2PE's companion
    // HRUA, "The ratio of uniforms approach for generating discrete random variates", 1990),
    // with m <= u and n <= (m + u) / 2.
    template <typename LogWeight>
    Int byRatioOfUniforms(Int m, Int u, Int n, const LogWeight &logWeight)
    {
        constexpr double d1 = 1.7155277699214135; // 2 sqrt(2 / e)
        constexpr double d2 = 0.8989161620588988; // 3 - 2 sqrt(3 / e)
        const double population = double(m + u);
        const double share = double(m) / population;
        const double mean = double(n) * share + 0.5;
        const double spread = std::sqrt(
            (population - double(n)) * double(n) * share * (1 - share) / (population - 1) + 0.5);
        const double width = d1 * spread + d2;
        const Int mode = Int((double(n) + 1) * (double(m) + 1) / (population + 2));
        const double logAtMode = logWeight(mode);
        const double end = std::min(double(std::min(n, m)) + 1, std::floor(mean + 16 * spread));
        for (;;) {
            const double x = uniform();
            const double y = uniform();
            if (x == 0)
                continue;
            const double w = mean + width * (y - 0.5) / x;
            if (w < 0 || w >= end)
                continue;
            const Int z = Int(std::floor(w));
            const double t = logWeight(z) - logAtMode;
            if (x * (4 - x) - 3 <= t)
                return z;
            if (x * (x - t) >= 1)
                continue;
            if (2 * std::log(x) <= t)
                return z;
        }
    }

    double m_q;
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
};

} // namespace

std::int64_t randomTablesCounted(const TableMargins &margins, double logObserved,
                                 std::int64_t tables, std::uint64_t seed)
{
    const std::vector<Int> &rows = margins.rowSums();
    const int n = int(rows.size());
    const double q = double(margins.leftSum()) / double(margins.total());
    // In the same terms as logObserved: the row terms' sum less the normaliser.
    const double threshold = logObserved + kLogTieTolerance + margins.logNormaliser();
    std::vector<RowDraw> draws;
    Int rest = margins.total();
    for (int i = 0; i < n; ++i) {
        rest -= rows[size_t(i)];
        draws.emplace_back(rows[size_t(i)], rest, q);
    }
    HypergeometricDraw draw(seed, q);
    std::int64_t counted = 0;
    for (std::int64_t t = 0; t < tables; ++t) {
        Int left = margins.leftSum();
        double logTable = 0;
        for (int i = 0; i + 1 < n; ++i) {
            const Int x = draw(draws[size_t(i)], left);
            logTable += draws[size_t(i)].logRow(x);
            left -= x;
        }
        logTable += draws.back().logRow(left);
        if (logTable <= threshold)
            ++counted;
    }
    return counted;
}

} // namespace Analysis
