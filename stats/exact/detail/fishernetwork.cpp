#include "stats/exact/detail/fishernetwork.h"

#include "stats/exact/detail/cachedlogbinomial.h"
#include "stats/exact/detail/fisherline.h"
#include "stats/exact/detail/fisherplacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>

// The network algorithm of Mehta and Patel (JASA 1983), in the simple form it takes for two
// columns: the rows are taken one at a time, and a node is the number of rows done with
// the left-column sum r still to place. The completions of a node are bounded above by
// the most probable one, which for two columns is the allocation of r closest to
// proportional (found exactly by exchanging single units, as the log-probability is a sum
// of concave terms). A node whose most probable completion still counts adds the mass of
// all its completions in closed form (Vandermonde's identity: one binomial probability).
// Between the last two rows a node is a line of tables whose log-probability is concave, so
// the tables that count are a run at each end. From the fourth row on, a node is reached by
// many paths, so its line (of tables, or of whole subtrees) is tabulated once with the sums
// of its runs (fisherline.h) and each visit is a search in it; otherwise the run is found
// by bisection and summed outwards with the ratio of neighbouring probabilities. The cost
// is about the number of nodes of the third level from the end whose completions partly
// count: for five rows, a ball around the most probable table in three dimensions.

namespace Analysis
{

namespace
{

using Int = std::int64_t;

// Remaining terms below this share of P(observed), or of the sum so far once that is larger,
// cannot change p: the sum is at least 1 (the observed table itself) and far fewer than 1e9
// tails are left off.
constexpr double kNegligible = 1e-22;
constexpr double kLogNegligible = -50.65687204586901; // log(kNegligible)
constexpr double kTieFactor = 1 + 1e-7;               // exp(kLogTieTolerance)

class Network
{
public:
    Network(const TableMargins &margins, double logObserved, std::int64_t work)
        : m_margins(margins), m_rows(margins.rowSums()), m_logObserved(logObserved),
          m_threshold(logObserved + kLogTieTolerance), m_workLeft(work)
    {
        m_rest.assign(m_rows.size() + 1, 0);
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            m_rest[i] = m_rest[i + 1] + m_rows[i];
        const double q = double(margins.leftSum()) / double(margins.total());
        for (Int rowSum : m_rows)
            m_rowCache.emplace_back(rowSum, q, kCachedSpread);
        m_lineIndex.resize(m_rows.size());
        // No table is more probable than the most probable one, so no last line's top lies
        // more than this above P(observed), and its table may stop a little below the
        // negligible. An inner line's terms are sums over many tables: its tables go deeper.
        std::array<Int, kMostNetworkRows> mostProbable{};
        const double observedDepth = mostProbableCompletion(0, margins.leftSum(), mostProbable) -
                                     margins.logNormaliser() - logObserved;
        m_lastLineDepth =
            std::min(kDeepestLastLine, std::max(0.0, observedDepth) - kLogNegligible + 2);
        visit(0, margins.leftSum(), -margins.logNormaliser());
    }

    std::optional<double> relativeSum() const
    {
        if (m_timedOut)
            return std::nullopt;
        return m_sum + m_compensation;
    }

private:
    double rowLog(int row, Int x) const { return m_margins.rowLog(double(m_rows[row]), x); }
    // The rows taken one at a time are evaluated at the same counts over and over.
    double cachedRowLog(int row, Int x) { return m_rowCache[size_t(row)](x); }
    // The log of the summed probability of every completion from row k with r to place.
    double restLog(int k, Int r) const { return m_margins.rowLog(double(m_rest[k]), r); }

    // Whether every completion counted (and was added).
    bool visit(int k, Int r, double past)
    {
        if (outOfTime(kVisitWork))
            return false;
        const int last = int(m_rows.size()) - 1;
        if (k == last - 1)
            return line(r, past);

        std::array<Int, kMostNetworkRows> best{};
        const double bestLog = mostProbableCompletion(k, r, best);
        if (past + bestLog <= m_threshold) {
            add(std::exp(past + restLog(k, r) - m_logObserved));
            return true;
        }
        // The best completion through x_k = x is concave in x with its top at best[k]: once a
        // child counts entirely, so do all further ones on that side.
        const Int low = std::max<Int>(0, r - m_rest[k + 1]);
        const Int high = std::min(m_rows[k], r);
        const auto child = [&](Int x) {
            return past + cachedRowLog(k, x) + restLog(k + 1, r - x) - m_logObserved;
        };
        for (Int x = best[k]; x >= low && !m_timedOut; --x) {
            if (visit(k + 1, r - x, past + cachedRowLog(k, x))) {
                if (x > low)
                    addRun(k, r, past, x - 1, low, -1, child);
                break;
            }
        }
        for (Int x = best[k] + 1; x <= high && !m_timedOut; ++x) {
            if (visit(k + 1, r - x, past + cachedRowLog(k, x))) {
                if (x < high)
                    addRun(k, r, past, x + 1, high, +1, child);
                break;
            }
        }
        return false;
    }

    // The last two rows: x for the one before last, r - x for the last. Many paths lead to
    // the same r, so the line is tabulated once (LineTable) and each visit is two searches
    // in it.
    bool line(Int r, double past)
    {
        // With three rows every line is met once, and tabulating it would not pay.
        const int row = int(m_rows.size()) - 2;
        const LineTable *table = row >= 2 ? lineTable(row, r) : nullptr;
        if (!table)
            return lineByBisection(r, past);
        const double headroom = m_threshold - past - table->logMode;
        if (headroom >= 0) {
            add(std::exp(past + restLog(int(m_rows.size()) - 2, r) - m_logObserved));
            return true;
        }
        // Below this the tables that count lie outside the tabulated part.
        if (headroom < -m_lastLineDepth + kNegligibleDepth)
            return lineByBisection(r, past);
        // past + logMode - logObserved is the tie tolerance less the headroom.
        const double limit = std::exp(headroom);
        const double scale = kTieFactor / limit;
        const double runs = table->runsAtMost(limit, headroom);
        add(runs * scale);
        return false;
    }

    static constexpr double kMostTabulatedDepth = 120;
    // The widest uncounted middle of a line, in its standard deviations, summed to leave
    // the counted runs: the runs themselves would take about twenty.
    static constexpr double kComplementSpread = 5;
    static constexpr double kLongLine = 16; // standard deviations; below, walking is cheap
    // A last line's table is kept only from its top to kNegligibleDepth above this (the
    // rest only sums), so even a far observed table finds its lines tabulated; exp(-600)
    // is still a normal double.
    static constexpr double kDeepestLastLine = 600;
    static constexpr double kNegligibleDepth = 50; // exp(-50) < 1e-21
    static constexpr size_t kMostTabulated = size_t(1) << 23;

    double depth(int k) const
    {
        return k == int(m_rows.size()) - 2 ? m_lastLineDepth : kMostTabulatedDepth;
    }

    // The line of row k against the rows after it (taken together) when r is left to place;
    // nullptr once too much is tabulated.
    const LineTable *lineTable(int k, Int r)
    {
        std::vector<int> &byR = m_lineIndex[size_t(k)];
        if (byR.empty() && m_rest[k] < kMostIndexedLines)
            byR.assign(size_t(m_rest[k] + 1), -1);
        int &index = r < Int(byR.size()) ? byR[size_t(r)]
                                         : m_farLineIndex.try_emplace({k, r}, -1).first->second;
        if (index >= 0)
            return &m_lines[size_t(index)];
        if (m_tabulated > kMostTabulated)
            return nullptr;
        // A last line is searched only for limits down to kNegligibleDepth above its depth
        // (line()): what lies below them need not be kept. Inner lines' runs start anywhere.
        const bool lastLine = k == int(m_rows.size()) - 2;
        const double kept = lastLine ? depth(k) - kNegligibleDepth + 1 : depth(k);
        LineTable table = LineTable::tabulate(m_rows[k], m_rest[k + 1], r, depth(k), kept);
        table.logMode = rowLog(k, table.mode()) + restLog(k + 1, r - table.mode());
        m_tabulated += table.entries.size();
        outOfTime(kEntryWork * std::int64_t(table.entries.size()));
        index = int(m_lines.size());
        return &m_lines.emplace_back(std::move(table));
    }

    // Adds the children x_k = from, from + step, ... to (all of whose completions count) of a
    // node, from the node's tabulated line where one is kept: a node at level k >= 2 is
    // reached by many paths, and its line's run sums serve them all.
    template <typename LogTerm>
    void addRun(int k, Int r, double past, Int from, Int to, int step, const LogTerm &child)
    {
        const LineTable *table = k >= 2 ? lineTable(k, r) : nullptr;
        const double logScale = table ? past + table->logMode - m_logObserved : 0;
        // The table leaves out terms below exp(-depth(k)) of its top.
        if (table && logScale - depth(k) < kLogNegligible) {
            if (const double run = table->runFrom(from, step); run >= 0) {
                add(run * std::exp(logScale));
                return;
            }
        }
        sumRun(m_rows[k], m_rest[k + 1], r, from, to, step, child);
    }

    bool lineByBisection(Int r, double past)
    {
        const int row = int(m_rows.size()) - 2;
        const Int a = m_rows[row];
        const Int b = m_rows[row + 1];
        const Int low = std::max<Int>(0, r - b);
        const Int high = std::min(a, r);
        const auto value = [&](Int x) { return past + rowLog(row, x) + rowLog(row + 1, r - x); };
        const auto term = [&](Int x) { return value(x) - m_logObserved; };

        const Int mode = std::clamp<Int>(Int(__int128(r + 1) * (a + 1) / (a + b + 2)), low, high);
        if (value(mode) <= m_threshold) {
            add(std::exp(past + restLog(row, r) - m_logObserved));
            return true;
        }
        // The last counted x below the top (low - 1 if none), the first above it (high + 1).
        Int lowEnd = low - 1;
        Int highStart = high + 1;
        if (low < mode && value(low) <= m_threshold) {
            Int inside = low, outside = mode; // value(inside) counts, value(outside) not
            while (outside - inside > 1) {
                const Int middle = inside + (outside - inside) / 2;
                (value(middle) <= m_threshold ? inside : outside) = middle;
            }
            lowEnd = inside;
        }
        if (high > mode && value(high) <= m_threshold) {
            Int inside = high, outside = mode;
            while (inside - outside > 1) {
                const Int middle = outside + (inside - outside) / 2;
                (value(middle) <= m_threshold ? inside : outside) = middle;
            }
            highStart = inside;
        }
        // The counted runs, walked outwards, take about ten standard deviations each before
        // their terms cannot matter. On a long line near its top the uncounted middle is
        // shorter, and the line's whole mass less its sum leaves the counted ones: to about
        // 1e-13 of them while they are at least a hundredth of the line.
        const double spread = LineTable::spreadOf(a, b, r);
        if (spread > kLongLine && double(highStart - lowEnd - 1) < kComplementSpread * spread) {
            const double whole = std::exp(past + restLog(row, r) - m_logObserved);
            const double counted =
                whole - sumMiddle(a, b, r, lowEnd + 1, highStart - 1, mode, term);
            if (counted >= 1e-2 * whole) {
                add(counted);
                return false;
            }
        }
        if (lowEnd >= low)
            sumRun(a, b, r, lowEnd, low, -1, term);
        if (highStart <= high)
            sumRun(a, b, r, highStart, high, +1, term);
        return false;
    }

    // The sum of exp(logTerm(x)) for x from `from` to `to`, a stretch of the log-concave
    // sequence C(a, x) C(b, r - x) around its top `mode`: walked from the top outwards by
    // the ratios of neighbours, recomputed now and then so that rounding cannot build up.
    template <typename LogTerm>
    double sumMiddle(Int a, Int b, Int r, Int from, Int to, Int mode, const LogTerm &logTerm)
    {
        double sum = 0;
        for (int step : {-1, +1}) {
            const Int start = step < 0 ? mode : mode + 1;
            const Int end = step < 0 ? from : to;
            if (step * (end - start) < 0)
                continue;
            double t = std::exp(logTerm(start));
            for (Int x = start;; x += step) {
                sum += t;
                if (x == end || outOfTime(kTermWork))
                    break;
                const double y = double(r - x);
                const double ratio =
                    step < 0 ? double(x) * (double(b) - y) / ((double(a - x) + 1) * (y + 1))
                             : double(a - x) * y / ((double(x) + 1) * (double(b) - y + 1));
                t = (x - start) * step % 1024 == 1023 ? std::exp(logTerm(x + step)) : t * ratio;
            }
        }
        return sum;
    }

    // Adds exp(logTerm(x)) for x from `from` to `to` in steps of `step`, moving away from the
    // top of the log-concave sequence C(a, x) C(b, r - x), so the ratios of neighbours only
    // fall and the walk stops once the rest cannot matter. The ratios keep it to one exp;
    // the term is recomputed now and then so that rounding cannot build up.
    template <typename LogTerm>
    void sumRun(Int a, Int b, Int r, Int from, Int to, int step, const LogTerm &logTerm)
    {
        // The terms only fall: summed largest first, the run loses at most a few units in
        // the last place per thousand terms, and joins the compensated sum once.
        double t = std::exp(logTerm(from));
        double run = 0;
        const double negligible = kNegligible * std::max(1.0, m_sum);
        for (Int x = from;; x += step) {
            run += t;
            if (x == to || outOfTime(kTermWork))
                break;
            const double y = double(r - x);
            const double ratio = step < 0
                                     ? double(x) * (double(b) - y) / ((double(a - x) + 1) * (y + 1))
                                     : double(a - x) * y / ((double(x) + 1) * (double(b) - y + 1));
            if (ratio < 1 && t * ratio / (1 - ratio) < negligible)
                break;
            t = (x - from) * step % 1024 == 1023 ? std::exp(logTerm(x + step)) : t * ratio;
        }
        add(run);
    }

    // The log-probability (less the normaliser) of the most probable way to place r in the
    // rows from k on, with that placing in best.
    double mostProbableCompletion(int k, Int r, std::array<Int, kMostNetworkRows> &best) const
    {
        placeMostProbably(m_rows, m_rest[k], k, r, best);
        const int n = int(m_rows.size());
        double sum = 0;
        for (int i = k; i < n; ++i)
            sum += rowLog(i, best[i]);
        return sum;
    }

    // Work is counted, not timed, so that a table is worked out the same way, exact or
    // estimated, on every machine and under any load. The units are about a nanosecond
    // each on a current processor (measured on the benchmark's families).
    static constexpr std::int64_t kVisitWork = 30; // a node, or a search in a line
    static constexpr std::int64_t kTermWork = 6;   // a term summed by neighbours' ratios
    static constexpr std::int64_t kEntryWork = 30; // an entry of a line's table
    bool outOfTime(std::int64_t work)
    {
        m_workLeft -= work;
        if (m_workLeft < 0)
            m_timedOut = true;
        return m_timedOut;
    }

    // Compensated (Neumaier) summation: millions of terms of very different sizes.
    void add(double term)
    {
        const double sum = m_sum + term;
        m_compensation +=
            std::fabs(m_sum) >= std::fabs(term) ? (m_sum - sum) + term : (term - sum) + m_sum;
        m_sum = sum;
    }

    static constexpr double kCachedSpread = 45; // exp(-45^2 / 2) is far below anything kept
    static constexpr Int kMostIndexedLines = Int(1) << 24;

    const TableMargins &m_margins;
    const std::vector<Int> &m_rows;
    std::vector<Int> m_rest; // m_rest[k]: the sum of the row sums from row k on
    double m_logObserved;
    double m_threshold;
    std::int64_t m_workLeft;
    std::vector<CachedLogBinomial> m_rowCache;
    std::deque<LineTable> m_lines;
    // By row and r, into m_lines; -1 when not yet made. The map for r too large to index.
    std::vector<std::vector<int>> m_lineIndex;
    std::map<std::pair<int, Int>, int> m_farLineIndex;
    size_t m_tabulated = 0;
    double m_lastLineDepth = kMostTabulatedDepth;
    bool m_timedOut = false;
    double m_sum = 0;
    double m_compensation = 0;
};

} // namespace

TableMargins::TableMargins(std::vector<std::int64_t> rowSums, std::int64_t leftSum)
    : m_rowSums(std::move(rowSums)), m_leftSum(leftSum)
{
    for (std::int64_t sum : m_rowSums)
        m_total += sum;
    m_q = m_total ? double(m_leftSum) / double(m_total) : 0;
    m_logNormaliser = logBinomialProbability(double(m_leftSum), double(m_total), m_q);
}

double TableMargins::logProbability(const std::vector<std::int64_t> &left) const
{
    double sum = -m_logNormaliser;
    for (size_t i = 0; i < left.size(); ++i)
        sum += rowLog(double(m_rowSums[i]), left[i]);
    return sum;
}

std::optional<double> networkRelativeSum(const TableMargins &margins, double logObserved,
                                         std::int64_t work)
{
    return Network(margins, logObserved, work).relativeSum();
}

} // namespace Analysis
