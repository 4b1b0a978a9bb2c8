/*
 * Computes the generalised Cochran-Mantel-Haenszel statistic for strata of 2 x n tables.
 * generalAssociation checks the counts, then adds each informative stratum's deviations to U and
 * its covariances to V over all rows but the last. RowGroups, a union-find over row indices,
 * records which rows share a stratum, so that a singular V is reported before quadraticForm solves
 * U' V^-1 U by a Cholesky factorisation. The statistic's chi-square upper tail on n - 1 d.f. gives
 * p.
 */
#include "stats/strata/generalassociation.h"

#include "stats/chisquaretail.h"
#include "stats/determinant.h"

#include <array>
#include <cmath>
#include <numeric>

namespace Analysis
{

namespace
{

using Vector = std::array<double, kMaxRows>;
using Matrix = std::array<Vector, kMaxRows>;

// Rows that are nonempty together in some stratum, joined into groups.
class RowGroups
{
public:
    RowGroups() { std::iota(m_parent.begin(), m_parent.end(), 0); }
    // Path compression: every row passed on the way is repointed to the root, so later finds take
    // one step.
    int find(int row) { return m_parent[row] == row ? row : m_parent[row] = find(m_parent[row]); }
    void join(int a, int b) { m_parent[find(a)] = find(b); }

private:
    std::array<int, kMaxRows> m_parent{};
};

// U' V^-1 U by Cholesky's factorisation of the positive definite V (size by size).
double quadraticForm(Matrix v, Vector u, int size)
{
    // The lower triangle of the copy v is overwritten with L, where V = L L'. The upper triangle
    // is never read. generalAssociation calls this only after ruling out an empty row and unlinked
    // groups of rows.
    for (int j = 0; j < size; ++j) {
        for (int k = 0; k < j; ++k)
            v[j][j] -= v[j][k] * v[j][k];
        v[j][j] = std::sqrt(v[j][j]);
        for (int i = j + 1; i < size; ++i) {
            for (int k = 0; k < j; ++k)
                v[i][j] -= v[i][k] * v[j][k];
            v[i][j] /= v[j][j];
        }
    }
    // L y = U; the form is y'y.
    double form = 0;
    for (int i = 0; i < size; ++i) {
        for (int k = 0; k < i; ++k)
            u[i] -= v[i][k] * u[k];
        u[i] /= v[i][i];
        form += u[i] * u[i];
    }
    return form;
}

} // namespace

StrataTest generalAssociation(TableStrata strata)
{
    StrataTest result;
    result.reason = countsReason(strata);
    if (result.reason != StrataReason::Defined)
        return result;
    // With no strata, the loop adds nothing and the result is NoInformativeStratum. kMinRows only
    // keeps rows in range.
    const int rows = strata.empty() ? kMinRows : strata.front().rows;
    // The last row is left out of U and V because each stratum's n deviations sum to zero, which
    // makes the full n x n covariance singular.
    const int size = rows - 1;
    result.test.degreesOfFreedom = size;
    Vector u{};
    Matrix v{};
    RowGroups groups;
    std::array<bool, kMaxRows> seen{};
    bool anyInformative = false;
    for (const Table &table : strata) {
        const CountRows counts = table.usedRows();
        double left = 0;
        double right = 0;
        int nonemptyRows = 0;
        for (const auto &row : counts) {
            left += row[0];
            right += row[1];
            nonemptyRows += row[0] + row[1] > 0;
        }
        // Such a stratum has zero covariance: an empty column makes factor 0, and a single
        // nonempty row makes ri (N - ri) and every ri rj zero.
        if (left == 0 || right == 0 || nonemptyRows < 2)
            continue;
        anyInformative = true;
        const double total = left + right;
        // This is c c' / (N^2 (N - 1)). For example, left 3 and right 5 give 3/8 * 5/8 / 7 =
        // 15/448.
        const double factor = left / total * (right / total) / (total - 1);
        int previous = -1;
        // Joining each nonempty row to the previous nonempty one puts all of this stratum's
        // nonempty rows in one group.
        for (int i = 0; i < rows; ++i) {
            const double ri = counts[i][0] + counts[i][1];
            if (ri > 0) {
                seen[i] = true;
                if (previous >= 0)
                    groups.join(previous, i);
                previous = i;
            }
            // The last row still marks seen and joins groups, but it has no entry in U or V.
            if (i == size)
                continue;
            // x_i - r_i left / N = (x_i right - y_i left) / N, to the last bit.
            u[i] += determinant(counts[i][0], counts[i][1], left, right) / total;
            for (int j = 0; j < size; ++j) {
                const double rj = counts[j][0] + counts[j][1];
                // The diagonal is N r_i - r_i^2 and the off-diagonal is -r_i r_j. With r = (2, 3)
                // and N = 5, v[0][0] gains factor * 6 and v[0][1] gains factor * -6.
                v[i][j] += factor * (i == j ? ri * (total - ri) : -ri * rj);
            }
        }
    }
    if (!anyInformative) {
        result.reason = StrataReason::NoInformativeStratum;
        return result;
    }
    for (int i = 0; i < rows; ++i) {
        if (!seen[i]) {
            result.reason = StrataReason::EmptyRowInEveryStratum;
            return result;
        }
        // For example, one stratum with only rows 0 and 1 and another with only rows 2 and 3 leave
        // two groups, so the result is RowsNotLinked.
        if (groups.find(i) != groups.find(0)) {
            result.reason = StrataReason::RowsNotLinked;
            return result;
        }
    }
    result.test.statistic = quadraticForm(v, u, size);
    result.test.p = chiSquareUpperTail(result.test.statistic, size);
    return result;
}

} // namespace Analysis
