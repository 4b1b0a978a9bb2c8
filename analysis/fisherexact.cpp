#include "analysis/fisherexact.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Analysis
{

namespace
{

constexpr int kMostRows = 5;

bool isWholeCount(double value)
{
    // 2^53: above it not every whole number is a double.
    return value >= 0 && value <= 9007199254740992.0 && value == std::floor(value);
}

// Binomial coefficient C(n, k) as an exact 128-bit integer; n stays below 2^21 + 4 and k
// below 5 here, so it cannot overflow.
__int128 binomial(__int128 n, int k)
{
    if (n < k || n < 0)
        return 0;
    __int128 result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i; // exact at every step
    return result;
}

// The enumeration of every table with the observed margins. Tables are told apart by
// their left-column counts x_i (0 <= x_i <= R_i, sum C); the right column follows.
// Log-probabilities are compared through D = sum of log(x_i!) + log((R_i - x_i)!), which
// is all that varies between tables: a table is as probable as the observed one or less
// exactly when its D is at least the observed D.
class Enumeration
{
public:
    Enumeration(const std::vector<long long> &rowSums, long long leftSum, double observedD,
                const std::vector<double> &logFactorial)
        : m_rows(rowSums), m_lf(logFactorial), m_observedD(observedD),
          m_threshold(observedD - std::log1p(1e-7))
    {
        const int n = int(m_rows.size());
        m_suffix.assign(n + 1, 0);
        for (int i = n - 1; i >= 0; --i)
            m_suffix[i] = m_suffix[i + 1] + m_rows[i];
        visit(0, leftSum, 0);
    }

    // Sum over the tables at most as probable as the observed one of P / P(observed).
    double relativeSum() const { return m_sum + m_compensation; }

private:
    void visit(int row, long long remaining, double partial)
    {
        const int last = int(m_rows.size()) - 1;
        if (row == last - 1) {
            innermost(row, remaining, partial);
            return;
        }
        const long long low = std::max(0LL, remaining - m_suffix[row + 1]);
        const long long high = std::min(m_rows[row], remaining);
        for (long long x = low; x <= high; ++x)
            visit(row + 1, remaining - x, partial + m_lf[x] + m_lf[m_rows[row] - x]);
    }

    // The last two rows: the one before last takes x, the last takes y = remaining - x.
    // D is convex in x (a sum of log-factorials of x or -x plus constants), so the tables
    // at most as probable as the observed one form a run at each end of the range, and the
    // probabilities fall away from the most probable table. Each run is found from its end
    // inwards and summed from its inner edge outwards with the exact ratio of neighbouring
    // tables, so a run costs one exp and needs no logarithm.
    void innermost(int row, long long remaining, double partial)
    {
        const long long a = m_rows[row];
        const long long b = m_rows[row + 1];
        const long long low = std::max(0LL, remaining - b);
        const long long high = std::min(a, remaining);
        const auto d = [&](long long x) {
            const long long y = remaining - x;
            return partial + m_lf[x] + m_lf[a - x] + m_lf[y] + m_lf[b - y];
        };

        long long lowEnd = low; // first x after the low run
        while (lowEnd <= high && d(lowEnd) >= m_threshold)
            ++lowEnd;
        if (lowEnd > high) {
            // Every table of the line counts: sum outwards from the most probable one.
            long long first = low, last = high; // the smallest D lies in [first, last]
            while (first < last) {
                const long long middle = first + (last - first) / 2;
                if (d(middle + 1) < d(middle))
                    first = middle + 1;
                else
                    last = middle;
            }
            sumDown(first, low, remaining, a, b, std::exp(m_observedD - d(first)));
            if (first < high)
                sumUp(first + 1, high, remaining, a, b, std::exp(m_observedD - d(first + 1)));
            return;
        }
        long long highStart = high; // last x before the high run
        while (highStart >= lowEnd && d(highStart) >= m_threshold)
            --highStart;
        if (lowEnd > low)
            sumDown(lowEnd - 1, low, remaining, a, b, std::exp(m_observedD - d(lowEnd - 1)));
        if (highStart < high)
            sumUp(highStart + 1, high, remaining, a, b, std::exp(m_observedD - d(highStart + 1)));
    }

    // Adds the tables from x = from down to `to`, starting with t = P(from) / P(observed):
    // P(x - 1) / P(x) = x (b - y) / ((a - x + 1)(y + 1)) with y = remaining - x.
    void sumDown(long long from, long long to, long long remaining, long long a, long long b,
                 double t)
    {
        for (long long x = from;; --x) {
            add(t);
            if (x == to || t < kNegligible)
                return;
            const double y = double(remaining - x);
            t *= double(x) * (double(b) - y) / ((double(a - x) + 1) * (y + 1));
        }
    }

    // The same upwards: P(x + 1) / P(x) = (a - x) y / ((x + 1)(b - y + 1)).
    void sumUp(long long from, long long to, long long remaining, long long a, long long b,
               double t)
    {
        for (long long x = from;; ++x) {
            add(t);
            if (x == to || t < kNegligible)
                return;
            const double y = double(remaining - x);
            t *= double(a - x) * y / ((double(x) + 1) * (double(b) - y + 1));
        }
    }

    // Terms below this, relative to the observed table, cannot change p: the sum is at
    // least 1 and there are at most kMostExactTables of them.
    static constexpr double kNegligible = 1e-30;

    const std::vector<long long> &m_rows;
    const std::vector<double> &m_lf;
    std::vector<long long> m_suffix;
    double m_observedD;
    double m_threshold;
    // Millions of terms are added: compensated (Neumaier) summation keeps the rounding
    // of the sum itself out of the result.
    void add(double term)
    {
        const double sum = m_sum + term;
        m_compensation +=
            std::fabs(m_sum) >= std::fabs(term) ? (m_sum - sum) + term : (term - sum) + m_sum;
        m_sum = sum;
    }

    double m_sum = 0;
    double m_compensation = 0;
};

} // namespace

double tablesWithMargins(std::span<const double> rowSums, double leftColumnSum)
{
    // Solutions of x_1 + ... + x_n = C with 0 <= x_i <= R_i, by inclusion and exclusion
    // over the rows whose bound is broken: sum over subsets S of
    // (-1)^|S| C(C - sum_S (R_i + 1) + n - 1, n - 1).
    const int n = int(rowSums.size());
    if (n == 0 || n > kMostRows)
        return 0;
    for (double sum : rowSums) {
        if (sum > kLargestExactTotal)
            return 1e30;
    }
    if (leftColumnSum > kLargestExactTotal * kMostRows)
        return 1e30;
    __int128 count = 0;
    for (unsigned subset = 0; subset < (1u << n); ++subset) {
        __int128 rest = __int128(leftColumnSum);
        int size = 0;
        for (int i = 0; i < n; ++i) {
            if (subset & (1u << i)) {
                rest -= __int128(rowSums[i]) + 1;
                ++size;
            }
        }
        if (rest < 0)
            continue;
        const __int128 term = binomial(rest + n - 1, n - 1);
        count += size % 2 ? -term : term;
    }
    return double(count);
}

ExactTest fisherExactTest(std::span<const std::array<double, 2>> rows)
{
    ExactTest result;
    const int n = int(rows.size());
    double total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!isWholeCount(rows[i][j])) {
                result.status = ExactTest::Status::NotWholeCount;
                result.cell = 2 * i + j;
                return result;
            }
            total += rows[i][j];
        }
    }
    if (total > kLargestExactTotal) {
        result.status = ExactTest::Status::TotalTooLarge;
        return result;
    }

    std::vector<long long> rowSums;
    std::vector<double> rowSumValues;
    long long left = 0;
    for (const auto &row : rows) {
        rowSums.push_back((long long)(row[0] + row[1]));
        rowSumValues.push_back(row[0] + row[1]);
        left += (long long)row[0];
    }
    result.tables = tablesWithMargins(rowSumValues, double(left));
    if (result.tables > kMostExactTables) {
        result.status = ExactTest::Status::TooManyTables;
        return result;
    }
    if (n < 2) {
        result.p = 1;
        return result;
    }

    // log(k!) for k up to the total. The running sum is kept in long double, so that a
    // million additions stay far inside the tolerance for ties.
    const long long N = (long long)total;
    std::vector<double> logFactorial(N + 1);
    long double running = 0;
    logFactorial[0] = 0;
    for (long long k = 1; k <= N; ++k) {
        running += std::log(double(k));
        logFactorial[k] = double(running);
    }

    double observedD = 0;
    for (int i = 0; i < n; ++i)
        observedD += logFactorial[(long long)rows[i][0]] + logFactorial[(long long)rows[i][1]];
    const long long right = N - left;
    double logConstant = -logFactorial[N] + logFactorial[left] + logFactorial[right];
    for (long long sum : rowSums)
        logConstant += logFactorial[sum];
    const double logObserved = logConstant - observedD;

    // p does not depend on the order of the rows. With the two largest rows last, the
    // innermost lines of the enumeration are as long as they can be, which keeps the
    // work per table small.
    std::sort(rowSums.begin(), rowSums.end());
    const Enumeration enumeration(rowSums, left, observedD, logFactorial);
    const double p = std::exp(std::log(enumeration.relativeSum()) + logObserved);
    result.p = std::min(1.0, p);
    return result;
}

} // namespace Analysis
