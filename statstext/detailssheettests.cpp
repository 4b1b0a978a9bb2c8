/*
 * Builds the "Tests of association" sheet, one row per test, in a fixed order: Pearson chi-square,
 * the optional Yates rows, G², then the exact test. For two-row tables with whole counts, three
 * more Fisher rows follow, and the optional trend rows come last. Every row fills the five header
 * columns. The exact test and the 2 x 2 Fisher values arrive as std::optional; while they are
 * empty, their p cells read "computing…". No row of this sheet is ever marked.
 */
#include "statstext/detailssheet.h"

#include "stats/tabledetails.h"
#include "statstext/detailstext.h"
#include "statstext/exactnotes.h"
#include "statstext/translation.h"

#include <QLocale>

#include <cmath>

namespace Analysis
{

namespace
{

// Lays out name, statistic, d.f., p and note in the order of the sheet's header; the note is empty
// by default.
QStringList testRow(const QString &name, const ChiSquareTest &test, const QString &note = {})
{
    return {name, statisticText(test.statistic), QString::number(test.degreesOfFreedom),
            probabilityText(test.p), note};
}

// The exact tests count tables, so they take whole counts only.
bool wholeCounts(const Table &table)
{
    // Only the rows in use are checked.
    for (const auto &row : table.usedRows()) {
        for (const double count : row) {
            // NaN fails `count != std::floor(count)` and so counts as not whole. The 9.0e15 cap
            // stays below 2^53, past which a double no longer holds every whole number.
            if (count < 0 || count != std::floor(count) || count > 9.0e15)
                return false;
        }
    }
    return true;
}

// Names the test by row count: "Fisher's" for two rows, "Fisher-Freeman-Halton" otherwise. The
// statistic and d.f. cells stay empty because an exact test has neither.
QStringList exactRow(const Table &table, const std::optional<ExactTest> &exact)
{
    const QString name = table.rows == 2 ? tr("Fisher's exact test, two-sided")
                                         : tr("Fisher-Freeman-Halton exact test, two-sided");
    if (!exact)
        return {name, QString(), QString(), tr("computing\u2026"), QString()};
    switch (exact->status) {
    case ExactTest::Status::Computed:
        return {name, QString(), QString(), probabilityText(exact->p),
                tr("network algorithm, exact")};
    case ExactTest::Status::Estimated:
        return {name, QString(), QString(), probabilityText(exact->p),
                tr("estimated from %1 random tables; 99 % interval %2")
                    .arg(QLocale(QLocale::English).toString(qint64(exact->randomTables)),
                         intervalText(exact->lower, exact->upper))};
    case ExactTest::Status::Below:
        // With no random tables drawn, the p is known to be below 1e-300. probabilityText(0) then
        // shows "p < 1e-300", since 0 is below that limit.
        if (exact->randomTables == 0)
            return {name, QString(), QString(), probabilityText(0),
                    tr("exact: below 1e-300 for certain")};
        // Here sampling found no table as extreme, so the p cell holds only an upper bound,
        // rounded up by upperBoundText.
        return {name, QString(), QString(), QStringLiteral("p < ") + upperBoundText(exact->p),
                tr("none of %1 random tables as extreme; one-sided "
                   "99 % interval %2")
                    .arg(QLocale(QLocale::English).toString(qint64(exact->randomTables)),
                         tr("%1 to %2").arg(QStringLiteral("0"), upperBoundText(exact->p)))};
    case ExactTest::Status::NotWholeCount:
        break;
    }
    // Reached only by NotWholeCount, through the `break` above.
    return {name, QString(), QString(), tr("none"), tr("needs whole counts")};
}

} // namespace

SheetTable testsTable(const TableDetails &details, const Table &table, const TableLabels &labels,
                      int eventColumn, int referenceRow, const std::optional<ExactTest> &exact)
{
    const AssociationTests &tests = details.tests;
    SheetTable sheet;
    sheet.title = tr("Tests of association");
    sheet.header = QStringList{tr("Test"), tr("Statistic"), tr("d.f."), tr("p"), tr("Note")};
    sheet.rows << testRow(tr("Pearson chi-square, without continuity correction"), tests.pearson);
    if (tests.yates)
        sheet.rows << testRow(tr("Pearson chi-square with Yates' continuity correction"),
                              *tests.yates, tr("as the results list shows it"));
    if (tests.yatesCapped)
        sheet.rows << testRow(tr("Yates' correction capped at |O − E|"), *tests.yatesCapped,
                              tr("as R's chisq.test and SciPy apply it, since |O − E| < 0.5"));
    sheet.rows << testRow(tr("Likelihood-ratio chi-square (G²)"), tests.likelihoodRatio,
                          details.cells.hasZeroCount ? tr("a zero cell contributes 0") : QString());
    sheet.rows << exactRow(table, exact);
    // The one-sided and mid-p rows apply only to a 2 x 2 table of whole counts.
    if (table.rows == 2 && wholeCounts(table)) {
        // Worked out apart from the other numbers, since it may take longer.
        const std::optional<FisherTwoByTwo> &fisher = details.fisher;
        // A pointer to member lets one lambda read pLess, pGreater or midPTwoSided. All three show
        // "computing…" until `details.fisher` is set.
        const auto p = [&fisher](double FisherTwoByTwo::*value) {
            return fisher ? probabilityText(*fisher.*value) : tr("computing\u2026");
        };
        // `1 - referenceRow` picks the other of the two rows, so `referenceRow` must be 0 or 1.
        // With `referenceRow` 0, the note reads "odds of <event> in <row 1> against <row 0>".
        const QString odds = tr("odds of %1 in %2 against %3")
                                 .arg(quotedLabel(labels.columns[eventColumn]),
                                      quotedLabel(labels.rows[1 - referenceRow]),
                                      quotedLabel(labels.rows[referenceRow]));
        sheet.rows << QStringList{tr("Fisher's exact test, one-sided: odds ratio below 1"),
                                  QString(), QString(), p(&FisherTwoByTwo::pLess), odds};
        sheet.rows << QStringList{tr("Fisher's exact test, one-sided: odds ratio above 1"),
                                  QString(), QString(), p(&FisherTwoByTwo::pGreater), odds};
        sheet.rows << QStringList{tr("Fisher's exact test, mid-p, two-sided"), QString(), QString(),
                                  p(&FisherTwoByTwo::midPTwoSided),
                                  tr("twice the smaller one-sided mid-p")};
    }
    // `departureFromTrend` is dereferenced unchecked, so it must be set whenever `trend` is.
    if (tests.trend) {
        sheet.rows << testRow(tr("Cochran-Armitage test for trend"), *tests.trend,
                              tr("scores 1 to %1 in the order of the rows, as R's "
                                 "prop.trend.test")
                                  .arg(table.rows));
        sheet.rows << testRow(tr("Departure from trend"), *tests.departureFromTrend,
                              tr("Pearson chi-square minus the trend chi-square"));
    }
    // One false entry per row keeps `marked` parallel to `rows`.
    sheet.marked.assign(sheet.rows.size(), false);
    return sheet;
}

} // namespace Analysis
