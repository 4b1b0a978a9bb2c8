/*
 * Builds the sheet that compares every pair of table rows. pairsTable sets the title and twelve
 * column headers, then adds one row per pair. When `pairs` is empty, each row holds only
 * placeholders; otherwise each row holds the formatted Fisher and Pearson p values, their adjusted
 * values, and the difference with its interval. The `marked` vector gets one entry per sheet row,
 * so it stays parallel to `rows`. The notes give the pair count from `rows`, not from the size of
 * `pairs`.
 */
#include "statstext/detailssheet.h"

#include "statstext/detailstext.h"
#include "statstext/translation.h"

namespace Analysis
{

namespace
{

// Indexes `labels.rows`, a five-entry array, so both `first` and `second` must be row numbers from
// 0 to 4.
QString pairName(const TableLabels &labels, int first, int second)
{
    return tr("%1 and %2").arg(quotedLabel(labels.rows[first]), quotedLabel(labels.rows[second]));
}

// For a table without whole counts there is no exact p, so the cell shows "none". Every other
// status shows `fisher.p` through probabilityText.
QString fisherText(const ExactTest &fisher)
{
    if (fisher.status == ExactTest::Status::NotWholeCount)
        return tr("none");
    return probabilityText(fisher.p);
}

} // namespace

SheetTable pairsTable(const std::optional<std::vector<RowPair>> &pairs, int rows,
                      const TableLabels &labels, int eventColumn)
{
    const QString event = quotedLabel(labels.columns[eventColumn]);
    SheetTable sheet;
    sheet.title = tr("Which rows differ");
    sheet.header = QStringList{tr("Rows"),
                               tr("Fisher p"),
                               tr("Fisher p, Holm"),
                               tr("Fisher p, Benjamini-Hochberg"),
                               tr("Fisher p, Bonferroni"),
                               tr("Pearson p"),
                               tr("Pearson p, Holm"),
                               tr("Pearson p, Benjamini-Hochberg"),
                               tr("Pearson p, Bonferroni"),
                               tr("Difference in proportion of %1").arg(event),
                               tr("95 % interval"),
                               tr("Differs (Holm, 5 %)")};
    // While the pairs are still computing, each row has only two cells (the name and
    // "computing…"), which is fewer than the twelve headers.
    if (!pairs) {
        // Worked out apart from the other numbers: each pair takes an exact test.
        for (int first = 0; first < rows; ++first) {
            // Starting `second` at `first + 1` lists each unordered pair once, in the order (0,1),
            // (0,2), (1,2) for three rows.
            for (int second = first + 1; second < rows; ++second) {
                sheet.rows << QStringList{pairName(labels, first, second), tr("computing\u2026")};
                // Adds one entry per row so `marked` stays the same length as `rows`; no
                // placeholder row is marked.
                sheet.marked.push_back(false);
            }
        }
    } else {
        for (const RowPair &pair : *pairs) {
            sheet.rows << QStringList{pairName(labels, pair.first, pair.second),
                                      fisherText(pair.fisher),
                                      probabilityText(pair.fisherAdjusted.holm),
                                      probabilityText(pair.fisherAdjusted.benjaminiHochberg),
                                      probabilityText(pair.fisherAdjusted.bonferroni),
                                      probabilityText(pair.pearson.p),
                                      probabilityText(pair.pearsonAdjusted.holm),
                                      probabilityText(pair.pearsonAdjusted.benjaminiHochberg),
                                      probabilityText(pair.pearsonAdjusted.bonferroni),
                                      statisticText(pair.difference.value),
                                      intervalText(pair.difference.lower, pair.difference.upper),
                                      pair.marked ? tr("yes (marked)") : tr("no")};
            // The mark comes from the RowPair as given; this function does not decide it.
            sheet.marked.push_back(pair.marked);
        }
    }
    // The pair count is `rows * (rows - 1) / 2`, so four rows give 6 pairs.
    sheet.notes << tr("Each pair of rows as a 2 x 2 table: Fisher's exact test, two-sided (as R's "
                      "fisher.test), and Pearson's chi-square without continuity correction, "
                      "1 d.f. (as R's prop.test(correct = FALSE)).")
                << tr("p adjusted over the %1 pairs as R's p.adjust does; a pair is marked, and "
                      "set in bold, where Holm's adjusted Fisher p is below 0.05.")
                       .arg(rows * (rows - 1) / 2)
                << tr("Difference: the first row's proportion of %1 minus the second's, with "
                      "Newcombe's hybrid score interval.")
                       .arg(event);
    return sheet;
}

} // namespace Analysis
