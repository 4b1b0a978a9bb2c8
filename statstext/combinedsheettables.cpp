/*
 * Fills the tables of a combined sheet from the strata's numbers. For strata of 2 x 2 it also
 * fills the per-stratum table, the forest plot lines and their spoken description.
 * addTwoByTwoTables sums the strata weights once and uses that total for both the share column of
 * eachStratumTable and each ForestLine's weightShare, so the table and the plot agree. Rows are
 * appended with <<, so each function expects a sheet whose tables are still empty. While the exact
 * conditional result is absent, its rows say "computing…"; building the sheet again once it has
 * arrived gives the finished rows. addLargerTables leaves eachStratum and the forest fields as it
 * finds them.
 */
#include "statstext/combinedsheet.h"

#include "statstext/detailstext.h"
#include "statstext/translation.h"

#include <cmath>

namespace Analysis
{

namespace
{

// Takes a share from 0 to 1: 0.25 gives statisticText(25) followed by " %".
QString percentText(double share)
{
    return statisticText(100 * share) + QStringLiteral(" %");
}

QString halfAddedText()
{
    return tr("0.5 added to each cell (a zero count)");
}

QString addsNothingText()
{
    return tr("an empty row or column: adds nothing to the Mantel-Haenszel sums");
}

// Five cells, matching the estimates header. When the pooled estimate is not defined, the value is
// still written, but the interval becomes "none" and the reason replaces the caller's note.
QStringList estimateRow(const QString &name, const PooledEstimate &pooled, const QString &method,
                        const QString &note = {})
{
    if (pooled.reason != StrataReason::Defined) {
        return {name, statisticText(pooled.estimate.value), tr("none"), method,
                strataReasonText(pooled.reason)};
    }
    return {name, statisticText(pooled.estimate.value),
            intervalText(pooled.estimate.lower, pooled.estimate.upper), method, note};
}

// An undefined test writes NAN for the statistic and p, as statisticText and probabilityText
// render it, leaves d.f. blank and puts the reason where the note would go.
QStringList testRow(const QString &name, const StrataTest &test, const QString &note = {})
{
    if (test.reason != StrataReason::Defined)
        return {name, statisticText(NAN), QString(), probabilityText(NAN),
                strataReasonText(test.reason)};
    return {name, statisticText(test.test.statistic), QString::number(test.test.degreesOfFreedom),
            probabilityText(test.test.p), note};
}

// One row per stratum, in the order of numbers.strata, named by the same index in input.names.
// QList::value gives an empty name past its end. The crude row comes last.
SheetTable eachStratumTable(const StrataInput &input, const StratifiedTwoByTwo &numbers,
                            double totalWeight)
{
    SheetTable table;
    table.title = tr("Each stratum");
    table.header = QStringList{tr("Stratum"),          tr("Odds ratio"),      tr("95 % interval"),
                               tr("Weight (b c / n)"), tr("Share of weight"), tr("Note")};
    for (std::size_t k = 0; k < numbers.strata.size(); ++k) {
        const StratumOddsRatio &stratum = numbers.strata[k];
        const QString name = input.names.value(qsizetype(k));
        // A stratum with an empty row or column gets no estimate, a weight of 0 and a share of 0
        // %.
        if (!stratum.informative) {
            table.rows << QStringList{name,           tr("none"),       QString(), statisticText(0),
                                      percentText(0), addsNothingText()};
            continue;
        }
        // The share is the weight over totalWeight: weights 2 and 6 give 25 % and 75 %. A total of
        // 0 gives 0 rather than a division by zero.
        table.rows << QStringList{name,
                                  statisticText(stratum.oddsRatio.value),
                                  intervalText(stratum.oddsRatio.lower, stratum.oddsRatio.upper),
                                  statisticText(stratum.weight),
                                  percentText(totalWeight > 0 ? stratum.weight / totalWeight : 0),
                                  stratum.corrected ? halfAddedText() : QString()};
    }
    const StratumOddsRatio &crude = numbers.crude;
    // The crude odds ratio has no Mantel-Haenszel weight, so those two cells stay blank. Its note
    // shows the half-count correction first, then nothing if it is informative, else the empty-row
    // reason.
    table.rows << QStringList{
        tr("All strata summed (crude)"),
        crude.informative ? statisticText(crude.oddsRatio.value) : tr("none"),
        crude.informative ? intervalText(crude.oddsRatio.lower, crude.oddsRatio.upper) : QString(),
        QString(),
        QString(),
        crude.corrected     ? halfAddedText()
        : crude.informative ? QString()
                            : tr("an empty row or column")};
    // No cell of this table is marked, but marked still needs one entry per row.
    table.marked.assign(table.rows.size(), false);
    table.notes << tr("Odds ratios with Woolf's logit interval. The weight is the stratum's "
                      "share of the Mantel-Haenszel odds ratio, b c / n with b and c the "
                      "discordant cells.");
    return table;
}

// Has three states: the exact result not yet arrived ("computing…"), arrived without a defined
// value (the reason), or defined.
QStringList exactEstimateRow(const std::optional<ExactCommonOddsRatio> &exact)
{
    const QString name = tr("Common odds ratio, conditional maximum likelihood");
    const QString method = tr("exact interval");
    const QString note = tr("as R's mantelhaen.test(exact = TRUE)");
    if (!exact)
        return {name, tr("computing\u2026"), QString(), method, note};
    if (exact->reason != StrataReason::Defined)
        return {name, statisticText(NAN), tr("none"), method, strataReasonText(exact->reason)};
    return {name, statisticText(exact->oddsRatio), intervalText(exact->lower, exact->upper), method,
            note};
}

// The statistic column holds S, the sum of the a cells. d.f. stays blank because the test is
// exact, not chi-square.
QStringList exactTestRow(const std::optional<ExactCommonOddsRatio> &exact)
{
    const QString name = tr("Exact conditional test of a common odds ratio of 1, two-sided");
    if (!exact)
        return {name, QString(), QString(), tr("computing\u2026"), QString()};
    if (exact->reason != StrataReason::Defined)
        return {name, QString(), QString(), probabilityText(NAN), strataReasonText(exact->reason)};
    return {name, statisticText(exact->statistic), QString(), probabilityText(exact->p),
            tr("S = sum of a; as R's mantelhaen.test(exact = TRUE)")};
}

// Reads forestLines and pooledOddsRatio, so it must run after both are set. The parts are joined
// by "; " with a final full stop, for example "«A»: …; «B»: no odds ratio (…); no pooled odds
// ratio; a line marks an odds ratio of 1; log scale."
QString forestDescription(const CombinedSheet &sheet)
{
    QStringList parts;
    for (const ForestLine &line : sheet.forestLines) {
        if (!line.informative) {
            parts << tr("%1: no odds ratio (an empty row or column)").arg(quotedLabel(line.label));
            continue;
        }
        parts << tr("%1: %2 (95 % interval %3), %4 of the weight")
                     .arg(quotedLabel(line.label), statisticText(line.oddsRatio.value),
                          intervalText(line.oddsRatio.lower, line.oddsRatio.upper),
                          percentText(line.weightShare));
    }
    if (sheet.pooledOddsRatio) {
        parts << tr("Mantel-Haenszel pooled (diamond): %1 (95 % interval %2)")
                     .arg(statisticText(sheet.pooledOddsRatio->value),
                          intervalText(sheet.pooledOddsRatio->lower, sheet.pooledOddsRatio->upper));
    } else {
        parts << tr("no pooled odds ratio");
    }
    parts << tr("a line marks an odds ratio of 1; log scale");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

void addTwoByTwoTables(CombinedSheet &sheet, const StrataInput &input, const TableLabels &labels,
                       int eventColumn, int referenceRow, const StratifiedTwoByTwo &numbers,
                       const std::optional<ExactCommonOddsRatio> &exact)
{
    // Summed over every stratum, including uninformative ones, and shared by the table and the
    // forest lines below.
    double totalWeight = 0;
    for (const StratumOddsRatio &stratum : numbers.strata)
        totalWeight += stratum.weight;
    sheet.eachStratum = eachStratumTable(input, numbers, totalWeight);

    // 1 - referenceRow is the other row of a 2 x 2, so referenceRow must be 0 or 1. With
    // referenceRow 0 this reads as the odds of the event in row 1 against row 0.
    const QString comparison = tr("odds of %1 in %2 against %3")
                                   .arg(quotedLabel(labels.columns[eventColumn]),
                                        quotedLabel(labels.rows[1 - referenceRow]),
                                        quotedLabel(labels.rows[referenceRow]));
    SheetTable &estimates = sheet.estimates;
    estimates.title = tr("Pooled over the strata: %1").arg(comparison);
    estimates.header =
        QStringList{tr("Measure"), tr("Estimate"), tr("95 % interval"), tr("Method"), tr("Note")};
    estimates.rows << estimateRow(
        tr("Mantel-Haenszel odds ratio"), numbers.oddsRatio,
        tr("Robins-Breslow-Greenland interval"),
        tr("%1 of %2 strata inform").arg(numbers.informativeStrata).arg(numbers.strata.size()));
    // changeFromCrude.value is already a percentage. It is divided by 100 because percentText
    // multiplies by 100 again: 12.5 gives statisticText(12.5) followed by " %".
    if (numbers.changeFromCrude.reason == StrataReason::Defined) {
        estimates.rows << QStringList{tr("Change from the crude odds ratio"),
                                      percentText(numbers.changeFromCrude.value / 100), QString(),
                                      tr("100 (Mantel-Haenszel − crude) / crude"),
                                      tr("confounding by the strata, as judged by eye")};
    } else {
        estimates.rows << QStringList{tr("Change from the crude odds ratio"), statisticText(NAN),
                                      QString(), tr("100 (Mantel-Haenszel − crude) / crude"),
                                      strataReasonText(numbers.changeFromCrude.reason)};
    }
    estimates.rows << estimateRow(tr("Mantel-Haenszel risk ratio"), numbers.riskRatio,
                                  tr("Greenland-Robins interval"),
                                  tr("risk of %1 in %2 against %3")
                                      .arg(quotedLabel(labels.columns[eventColumn]),
                                           quotedLabel(labels.rows[1 - referenceRow]),
                                           quotedLabel(labels.rows[referenceRow])));
    // Comes last, so the rows above are complete before the exact result arrives.
    estimates.rows << exactEstimateRow(exact);
    estimates.marked.assign(estimates.rows.size(), false);

    SheetTable &tests = sheet.tests;
    tests.title = tr("Tests over the strata");
    tests.header = QStringList{tr("Test"), tr("Statistic"), tr("d.f."), tr("p"), tr("Note")};
    const CochranMantelHaenszel &cmh = numbers.cochranMantelHaenszel;
    tests.rows << testRow(tr("Cochran-Mantel-Haenszel, with continuity correction"), cmh.corrected,
                          tr("as R's mantelhaen.test, correct = TRUE"));
    tests.rows << testRow(tr("Cochran-Mantel-Haenszel, without continuity correction"),
                          cmh.uncorrected, tr("as R's mantelhaen.test, correct = FALSE"));
    tests.rows << testRow(tr("Breslow-Day test of homogeneous odds ratios"),
                          numbers.breslowDay.uncorrected);
    tests.rows << testRow(tr("Breslow-Day test with Tarone's correction"),
                          numbers.breslowDay.tarone,
                          tr("as statsmodels' test_equal_odds(adjust=True)"));
    tests.rows << exactTestRow(exact);
    tests.marked.assign(tests.rows.size(), false);
    // This note appears only when at least one stratum added nothing.
    if (numbers.informativeStrata < int(numbers.strata.size()))
        tests.notes << tr("Strata with an empty row or column add nothing to the sums, and "
                          "are not counted in the Breslow-Day degrees of freedom.");

    // One line per stratum in the same order and with the same share as eachStratumTable, so the
    // plot and the table match row for row.
    for (std::size_t k = 0; k < numbers.strata.size(); ++k) {
        const StratumOddsRatio &stratum = numbers.strata[k];
        sheet.forestLines.push_back({input.names.value(qsizetype(k)), stratum.informative,
                                     stratum.oddsRatio,
                                     totalWeight > 0 ? stratum.weight / totalWeight : 0});
    }
    // The diamond is drawn only for a defined pooled odds ratio. Otherwise forestDescription says
    // there is none.
    if (numbers.oddsRatio.reason == StrataReason::Defined)
        sheet.pooledOddsRatio = numbers.oddsRatio.estimate;
    // Must come last, since it reads the forest lines and the diamond set above.
    sheet.forestDescription = forestDescription(sheet);
}

// Writes one estimate row per comparison in numbers.comparisons, each row against the reference,
// and then the two tests of larger tables.
void addLargerTables(CombinedSheet &sheet, const TableLabels &labels, int eventColumn,
                     int referenceRow, const StratifiedRows &numbers)
{
    const QString event = quotedLabel(labels.columns[eventColumn]);
    const QString reference = quotedLabel(labels.rows[referenceRow]);
    SheetTable &estimates = sheet.estimates;
    estimates.title = tr("Each row against the reference row %1 over the strata").arg(reference);
    estimates.header = QStringList{tr("Comparison"), tr("Estimate"), tr("95 % interval"),
                                   tr("Method"), tr("Note")};
    for (const StratifiedRowComparison &comparison : numbers.comparisons) {
        estimates.rows << estimateRow(
            tr("Odds of %1 in %2 against %3")
                .arg(event, quotedLabel(labels.rows[comparison.row]), reference),
            comparison.oddsRatio, tr("Mantel-Haenszel odds ratio, Robins-Breslow-Greenland"));
    }
    estimates.marked.assign(estimates.rows.size(), false);

    SheetTable &tests = sheet.tests;
    tests.title = tr("Tests over the strata");
    tests.header = QStringList{tr("Test"), tr("Statistic"), tr("d.f."), tr("p"), tr("Note")};
    tests.rows << testRow(tr("Generalised Cochran-Mantel-Haenszel test of general association"),
                          numbers.generalAssociation, tr("as R's mantelhaen.test"));
    // The number of rows is taken as half the header size of sheet.strata, so that table must be
    // filled before this call. A header of 6 columns gives scores 1 to 3.
    tests.rows << testRow(tr("Mantel test for trend (nonzero correlation)"), numbers.trend,
                          tr("scores 1 to %1 in the order of the rows, as vcdExtra's CMHtest")
                              .arg(sheet.strata.header.size() / 2));
    tests.marked.assign(tests.rows.size(), false);
    tests.notes << tr("A stratum with an empty column, or with all its counts in one row, adds "
                      "nothing.");
}

} // namespace Analysis
