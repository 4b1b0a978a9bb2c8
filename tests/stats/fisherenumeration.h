#pragma once

// The earlier way to Fisher's exact test, kept as the reference for small tables: it goes
// through every table with the observed margins. Tables are told apart by their
// left-column counts x_i (0 <= x_i <= R_i, sum C). Log-probabilities are compared through
// D = sum of log(x_i!) + log((R_i - x_i)!), which is all that varies between tables: a
// table is as probable as the observed one or less exactly when its D is at least the
// observed D (less the tolerance of 1e-7 for ties). Relative error about 1e-15 times the
// total.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace FisherReference
{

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

    // The last two rows, x and remaining - x: every table of the line, one exp each.
    void innermost(int row, long long remaining, double partial)
    {
        const long long a = m_rows[row];
        const long long b = m_rows[row + 1];
        const long long low = std::max(0LL, remaining - b);
        const long long high = std::min(a, remaining);
        for (long long x = low; x <= high; ++x) {
            const long long y = remaining - x;
            const double d = partial + m_lf[x] + m_lf[a - x] + m_lf[y] + m_lf[b - y];
            if (d >= m_threshold)
                add(std::exp(m_observedD - d));
        }
    }

    void add(double term)
    {
        const double sum = m_sum + term;
        m_compensation +=
            std::fabs(m_sum) >= std::fabs(term) ? (m_sum - sum) + term : (term - sum) + m_sum;
        m_sum = sum;
    }

    const std::vector<long long> &m_rows;
    const std::vector<double> &m_lf;
    std::vector<long long> m_suffix;
    double m_observedD;
    double m_threshold;
    double m_sum = 0;
    double m_compensation = 0;
};

// p for a table of whole counts with at least two rows.
inline double enumeratedFisherP(const std::vector<std::array<double, 2>> &rows)
{
    long long total = 0;
    long long left = 0;
    std::vector<long long> rowSums;
    for (const auto &row : rows) {
        rowSums.push_back((long long)(row[0] + row[1]));
        left += (long long)row[0];
        total += rowSums.back();
    }
    std::vector<double> logFactorial(size_t(total) + 1, 0);
    long double running = 0;
    for (long long k = 1; k <= total; ++k) {
        running += std::log((long double)k);
        logFactorial[size_t(k)] = double(running);
    }
    double observedD = 0;
    for (const auto &row : rows)
        observedD += logFactorial[size_t(row[0])] + logFactorial[size_t(row[1])];
    double logConstant = -logFactorial[size_t(total)] + logFactorial[size_t(left)] +
                         logFactorial[size_t(total - left)];
    for (long long sum : rowSums)
        logConstant += logFactorial[size_t(sum)];
    std::sort(rowSums.begin(), rowSums.end());
    const Enumeration enumeration(rowSums, left, observedD, logFactorial);
    return std::min(1.0, std::exp(std::log(enumeration.relativeSum()) + logConstant - observedD));
}

} // namespace FisherReference
