/*
 * Compares every pair of rows of a count table as its own 2 x 2 table: Fisher's exact test,
 * Pearson's chi-square where the margins allow it, and the risk difference of the event column.
 * Each family of p-values is adjusted over all pairs only after the loop, since each adjustment
 * needs every pair's p, and index i of each adjusted list stays with pair i.
 */
#include "stats/pairwiserows.h"

#include "stats/cellstatistics.h"
#include "stats/padjust.h"

#include <array>

namespace Analysis
{

namespace
{

// Zips the three adjustments of one p list by position, so a NaN p stays NaN in all three.
std::vector<AdjustedP> adjusted(const std::vector<double> &p)
{
    const std::vector<double> holm = adjustedPValues(p, PAdjustment::Holm);
    const std::vector<double> fdr = adjustedPValues(p, PAdjustment::BenjaminiHochberg);
    const std::vector<double> bonferroni = adjustedPValues(p, PAdjustment::Bonferroni);
    std::vector<AdjustedP> all;
    for (std::size_t i = 0; i < p.size(); ++i)
        all.push_back({holm[i], fdr[i], bonferroni[i]});
    return all;
}

} // namespace

std::vector<RowPair> pairwiseRows(CountRows rows, int eventColumn, const ExactTestOptions &options)
{
    std::vector<RowPair> pairs;
    for (int first = 0; first < int(rows.size()); ++first) {
        for (int second = first + 1; second < int(rows.size()); ++second) {
            RowPair pair;
            pair.first = first;
            pair.second = second;
            const std::array<std::array<double, 2>, 2> table{rows[first], rows[second]};
            pair.fisher = fisherExactTest(table, options);
            // Pearson's test runs only where no row or column total of the pair is 0; otherwise
            // pearson keeps its NaN p, which then drops out of the Pearson adjustment.
            const bool filled = table[0][0] + table[1][0] > 0 && table[0][1] + table[1][1] > 0 &&
                                table[0][0] + table[0][1] > 0 && table[1][0] + table[1][1] > 0;
            if (filled)
                pair.pearson = pearsonChiSquare(cellStatistics(table));
            pair.difference = newcombeRiskDifference(comparisonCells(table, 0, 1, eventColumn));
            pairs.push_back(pair);
        }
    }
    std::vector<double> fisherP;
    std::vector<double> pearsonP;
    for (const RowPair &pair : pairs) {
        // A Fisher test on counts that are not whole counts as missing, so it gets no adjusted p
        // and does not raise n for the other pairs.
        fisherP.push_back(pair.fisher.status == ExactTest::Status::NotWholeCount ? NAN
                                                                                 : pair.fisher.p);
        pearsonP.push_back(pair.pearson.p);
    }
    const std::vector<AdjustedP> fisherAdjusted = adjusted(fisherP);
    const std::vector<AdjustedP> pearsonAdjusted = adjusted(pearsonP);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i].fisherAdjusted = fisherAdjusted[i];
        pairs[i].pearsonAdjusted = pearsonAdjusted[i];
        // NaN compares false, so a pair with no adjusted Holm p is never marked.
        pairs[i].marked = fisherAdjusted[i].holm < 0.05;
    }
    return pairs;
}

} // namespace Analysis
