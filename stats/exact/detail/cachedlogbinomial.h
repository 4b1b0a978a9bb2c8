#pragma once

#include "stats/logbinomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Analysis
{

// log(C(n, x) q^x (1 - q)^(n - x)) for one n and q, kept once worked out for the x within
// `spreads` standard deviations of the mean (at most `most` of them): Fisher's test
// evaluates a row at the same few counts over and over, and each evaluation costs logs.
class CachedLogBinomial
{
public:
    using Int = std::int64_t;

    CachedLogBinomial(Int n, double q, double spreads, Int most = Int(1) << 20) : m_n(n), m_q(q)
    {
        const double mean = double(n) * q;
        const double reach = spreads * std::sqrt(mean * (1 - q)) + 2;
        m_first = std::max<Int>(0, Int(mean - reach));
        m_size = std::min<Int>(std::min<Int>(n, Int(mean + reach)) - m_first + 1, most);
    }

    double operator()(Int x)
    {
        const Int at = x - m_first;
        if (at < 0 || at >= m_size)
            return logBinomialProbability(double(x), double(m_n), m_q);
        if (m_values.empty()) // made when first needed: many tables need few rows' terms
            m_values.assign(size_t(m_size), std::nan(""));
        double &value = m_values[size_t(at)];
        if (std::isnan(value))
            value = logBinomialProbability(double(x), double(m_n), m_q);
        return value;
    }

private:
    Int m_n;
    double m_q;
    Int m_first = 0;
    Int m_size = 0;
    std::vector<double> m_values; // NaN until worked out
};

} // namespace Analysis
