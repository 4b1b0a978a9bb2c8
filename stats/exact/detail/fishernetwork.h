#pragma once

#include "stats/logbinomial.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The parts of Fisher's exact test for a 2 x n table that work on its margins: the
// log-probability of a table and the exact p by a network algorithm (the estimate from
// random tables is in fishersampling.h). Tables are told apart by their left-column
// counts x_i (0 <= x_i <= R_i, sum C); the right column follows.
namespace Analysis
{

class TableMargins
{
public:
    TableMargins(std::vector<std::int64_t> rowSums, std::int64_t leftSum);

    const std::vector<std::int64_t> &rowSums() const { return m_rowSums; }
    std::int64_t leftSum() const { return m_leftSum; }
    std::int64_t total() const { return m_total; }

    // log P(x_row = x) up to a term common to every table: log C(R, x) q^x (1 - q)^(R - x)
    // with q = C / total. The sum over the rows, minus logNormaliser(), is log P(table).
    double rowLog(double rowSum, std::int64_t x) const
    {
        return logBinomialProbability(double(x), rowSum, m_q);
    }
    double logNormaliser() const { return m_logNormaliser; }
    double logProbability(const std::vector<std::int64_t> &left) const;

private:
    std::vector<std::int64_t> m_rowSums;
    std::int64_t m_leftSum = 0;
    std::int64_t m_total = 0;
    double m_q = 0;
    double m_logNormaliser = 0;
};

// The network takes tables of up to this many rows; the estimate takes any.
inline constexpr std::size_t kMostNetworkRows = 5;

// log(1 + 1e-7): tables at most this much more probable than the observed one count as
// ties of it.
inline constexpr double kLogTieTolerance = 9.99999950000003333e-08;

// The sum over the tables at most as probable as the observed one (log-probability
// logObserved) of P / P(observed), exactly; nothing once more than `work` would be needed
// (ExactTestOptions::work). Needs 0 < C < total and at least two rows.
std::optional<double> networkRelativeSum(const TableMargins &margins, double logObserved,
                                         std::int64_t work);

} // namespace Analysis
