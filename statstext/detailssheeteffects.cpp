/*
 * Makes the effects and comparisons tables and the chart description of a data set's details.
 * effectsTable gives Cramér's V, each row's proportion with its Wilson interval and the overall
 * proportion. When the results list has values, it adds a note relating them to those.
 * comparisonsTable gives three rows for each comparison against the reference row. For a table of
 * two rows it adds the conditional odds ratio from details.fisher, which says "computing…" until
 * that value is present.
 */
#include "statstext/detailssheet.h"

#include "stats/tabledetails.h"
#include "statstext/detailstext.h"
#include "statstext/translation.h"

namespace Analysis
{

namespace
{

// Unlike the pooled version in the combined sheet, this one has no undefined case: the interval is
// always written.
QStringList estimateRow(const QString &name, const Estimate &estimate, const QString &method,
                        const QString &note = {})
{
    return {name, statisticText(estimate.value), intervalText(estimate.lower, estimate.upper),
            method, note};
}

// Takes a proportion from 0 to 1: 0.4 gives statisticText(40) followed by " %".
QString percentText(double proportion)
{
    return statisticText(100 * proportion) + QStringLiteral(" %");
}

} // namespace

SheetTable effectsTable(const TableDetails &details, const Table &table, const TableLabels &labels,
                        int eventColumn)
{
    const EffectSizes &effects = details.effects;
    const QString event = quotedLabel(labels.columns[eventColumn]);
    SheetTable sheet;
    sheet.title = tr("Strength of association and proportions");
    sheet.header =
        QStringList{tr("Measure"), tr("Estimate"), tr("95 % interval"), tr("Method"), tr("Note")};
    // Cramér's V has no interval here, so that cell stays blank.
    sheet.rows << QStringList{tr("Cramér's V"), statisticText(effects.cramersV), QString(),
                              tr("√(Pearson chi-square without correction / N)"), QString()};
    for (std::size_t row = 0; row < effects.proportions.size(); ++row) {
        sheet.rows << estimateRow(
            tr("Proportion of %1 in %2").arg(event, quotedLabel(labels.rows[row])),
            effects.proportions[row], tr("Wilson score interval"));
    }
    // The overall proportion has no interval or method, only its value.
    sheet.rows << QStringList{tr("Proportion of %1 overall").arg(event),
                              statisticText(effects.overallProportion), QString(), QString(),
                              QString()};
    sheet.marked.assign(sheet.rows.size(), false);
    // The results list gives other values for a 2 x 2; say which are the list's.
    if (const std::optional<ResultsListValues> &list = details.resultsList;
        list && table.rows == 2) {
        // With two rows the results list uses Yates' corrected chi-square, so its phi differs from
        // the uncorrected Cramér's V above. This note explains the gap.
        sheet.notes << tr("As in the results list: Yates' chi-square %1 and phi %2, which is "
                          "√(Yates' chi-square / N). Cramér's V above is from Pearson's "
                          "chi-square, without the correction.")
                           .arg(statisticText(list->chiSquare), statisticText(list->phi));
    } else if (list) {
        // With more rows the results list uses Pearson's chi-square, so its phi equals Cramér's V.
        sheet.notes << tr("As in the results list: Pearson's chi-square %1 and phi %2, which is "
                          "√(chi-square / N), for a 2 x n table the same as Cramér's V.")
                           .arg(statisticText(list->chiSquare), statisticText(list->phi));
    }
    return sheet;
}

SheetTable comparisonsTable(const TableDetails &details, const TableLabels &labels, int eventColumn,
                            int referenceRow)
{
    const QString event = quotedLabel(labels.columns[eventColumn]);
    const QString reference = quotedLabel(labels.rows[referenceRow]);
    const QString halfAdded = tr("0.5 added to each cell of this comparison (a zero count)");
    SheetTable sheet;
    sheet.title = tr("Each row against the reference row %1").arg(reference);
    sheet.header = QStringList{tr("Comparison"), tr("Estimate"), tr("95 % interval"), tr("Method"),
                               tr("Note")};
    // Each comparison adds three rows: odds ratio, risk ratio and risk difference. The two ratios
    // each note on their own whether half counts were added.
    for (const RowComparison &comparison : details.effects.comparisons) {
        const QString row = quotedLabel(labels.rows[comparison.row]);
        sheet.rows << estimateRow(tr("Odds of %1 in %2 against %3").arg(event, row, reference),
                                  comparison.oddsRatio, tr("odds ratio, Woolf's logit interval"),
                                  comparison.oddsRatioCorrected ? halfAdded : QString());
        sheet.rows << estimateRow(tr("Risk of %1 in %2 against %3").arg(event, row, reference),
                                  comparison.riskRatio, tr("risk ratio, Katz's log interval"),
                                  comparison.riskRatioCorrected ? halfAdded : QString());
        sheet.rows << estimateRow(
            tr("Proportion of %1 in %2 minus in %3").arg(event, row, reference),
            comparison.riskDifference, tr("risk difference, Newcombe's hybrid score interval"));
    }
    // Two proportions means a 2 x 2, where 1 - referenceRow is the other row: referenceRow 1
    // compares row 0 against row 1.
    if (details.effects.proportions.size() == 2) {
        const QString row = quotedLabel(labels.rows[1 - referenceRow]);
        const QString name = tr("Odds of %1 in %2 against %3").arg(event, row, reference);
        const QString method = tr("conditional maximum-likelihood odds ratio, exact interval");
        const QString note = tr("as R's fisher.test");
        // Worked out apart from the other numbers, since it may take longer.
        if (const std::optional<FisherTwoByTwo> &fisher = details.fisher) {
            sheet.rows << estimateRow(name, {fisher->oddsRatio, fisher->lower, fisher->upper},
                                      method, note);
        } else {
            sheet.rows << QStringList{name, tr("computing\u2026"), QString(), method, note};
        }
    }
    sheet.marked.assign(sheet.rows.size(), false);
    return sheet;
}

// Writes each row's proportion and interval as percentages, then the overall proportion. It reads
// chartLines and overallProportion, so the sheet must have them set first.
QString chartDescriptionText(const DetailsSheet &sheet)
{
    QStringList parts;
    for (const ChartLine &line : sheet.chartLines) {
        parts << tr("%1: %2 (95 % interval %3 to %4)")
                     .arg(quotedLabel(line.label), percentText(line.proportion.value),
                          percentText(line.proportion.lower), percentText(line.proportion.upper));
    }
    parts << tr("overall (dashed line): %1").arg(percentText(sheet.overallProportion));
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace Analysis
