#include "stats/exact/detail/fishersampling.h"

#include "stats/exact/detail/cachedlogbinomial.h"
#include "stats/exact/detail/fisherplacement.h"
#include "stats/exact/detail/fishertempered.h"

#include <algorithm>
#include <cmath>
#include <random>

// The estimate of Fisher's p from random tables with the observed margins. A plain table
// is drawn row by row, each count from the hypergeometric distribution of what is left,
// which gives every table its exact probability under the margins.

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

namespace
{

// The draws that counted, of one kind, as weights relative to P(observed).
struct WeightSums {
    std::int64_t tables = 0;
    std::int64_t counted = 0;
    double sum = 0;
    double squares = 0;

    void add(double weight)
    {
        ++counted;
        sum += weight;
        squares += weight * weight;
    }
    // The variance of one draw's weight (0 for a table that does not count).
    double variance() const
    {
        if (tables < 2)
            return 0;
        const double mean = sum / double(tables);
        return std::max(0.0, (squares - sum * mean) / double(tables - 1));
    }
};

// The most probable table lies this far above the observed one, in log-probability.
double depthBelowMostProbable(const TableMargins &margins, double logObserved)
{
    const std::vector<Int> &rows = margins.rowSums();
    std::vector<Int> best(rows.size());
    placeMostProbably(rows, margins.total(), 0, margins.leftSum(), best);
    return std::max(0.0, margins.logProbability(best) - logObserved);
}

} // namespace

SampledTail sampledTail(const TableMargins &margins, double logObserved, std::int64_t tables,
                        std::uint64_t seed)
{
    const std::vector<Int> &rows = margins.rowSums();
    const int n = int(rows.size());
    const double q = double(margins.leftSum()) / double(margins.total());
    // In the row terms' own units: their sum less the normaliser is a table's log-probability.
    const double threshold = logObserved + kLogTieTolerance + margins.logNormaliser();

    // Near the most probable table, log P falls by about chi-square / 2, and chi-square over
    // widening^2 is spread as chi-square with n - 1 d.f. under the widened draw: this
    // widening puts the observed table where those draws are most often found.
    const double widening =
        std::sqrt(std::max(1.0, 2 * depthBelowMostProbable(margins, logObserved) / (n - 1)));
    TemperedRows tempered(rows, widening);
    std::mt19937_64 temperedEngine(~seed);
    std::vector<RowDraw> plainRows;
    std::vector<CachedLogBinomial> rowLogs;
    Int rest = margins.total();
    for (int i = 0; i < n; ++i) {
        rest -= rows[size_t(i)];
        plainRows.emplace_back(rows[size_t(i)], rest, q);
        rowLogs.emplace_back(rows[size_t(i)], q, 12 * widening);
    }
    HypergeometricDraw plainDraw(seed, q);

    WeightSums plain;
    WeightSums widened;
    plain.tables = std::max<std::int64_t>(1, tables / 10);
    widened.tables = std::max<std::int64_t>(0, tables - plain.tables);
    tables = plain.tables + widened.tables;
    const double logPlainShare = std::log(double(plain.tables) / double(tables));
    const double logWidenedShare = std::log(double(widened.tables) / double(tables));
    for (std::int64_t t = 0; t < tables; ++t) {
        const bool isPlain = t < plain.tables;
        Int left = margins.leftSum();
        double logTable = 0;
        double logWidened = 0; // the widened draw's log-probability of the table
        for (int i = 0; i + 1 < n; ++i) {
            Int x = 0;
            if (isPlain) {
                x = plainDraw(plainRows[size_t(i)], left);
                logWidened += tempered.logProbability(i, left, x);
            } else {
                x = tempered.draw(i, left, temperedEngine, logWidened);
            }
            logTable += rowLogs[size_t(i)](x);
            left -= x;
        }
        logTable += rowLogs.back()(left);
        if (logTable > threshold)
            continue;
        // The weight P / (share P + share' P'), relative to P(observed), in logs: P' may be
        // far above P.
        const double logP = logTable - margins.logNormaliser();
        const double a = logPlainShare + logP;
        const double b = logWidenedShare + logWidened;
        const double logMixture = std::max(a, b) + std::log1p(std::exp(-std::fabs(a - b)));
        (isPlain ? plain : widened).add(std::exp(logP - logMixture - logObserved));
    }

    SampledTail result;
    // In logs: P(observed) itself may lie below the smallest double.
    const double logScale = logObserved - std::log(double(tables));
    result.p = std::min(1.0, std::exp(std::log(plain.sum + widened.sum) + logScale));
    // The two kinds of draws are independent: their variances add.
    result.standardError = std::exp(0.5 * std::log(double(plain.tables) * plain.variance() +
                                                   double(widened.tables) * widened.variance()) +
                                    logScale);
    result.tables = tables;
    result.counted = plain.counted + widened.counted;
    result.plainTables = plain.tables;
    return result;
}

} // namespace Analysis
