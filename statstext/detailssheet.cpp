/*
 * Builds a data set's DetailsSheet from its TableDetails and labels, and turns a sheet into the
 * text that Copy puts on the clipboard. detailsSheet fills the tables one after another. The chart
 * description comes only after chartLines and overallProportion are set, because it reads them.
 * The shorter overload first works out TableDetails from the table's used rows. appendSheetTable
 * and quotedLabel are also used by the combined sheet, so their output shapes the text of both
 * windows.
 */
#include "statstext/detailssheet.h"

#include "datasets/numbertext.h"
#include "statstext/detailstext.h"
#include "statstext/isolatedname.h"
#include "statstext/translation.h"

namespace Analysis
{

namespace
{

// Assumes two columns: each row gives its label, both counts and its row total. A totals row
// closes the table.
SheetTable observedTable(const CellTable &cells, const TableLabels &labels)
{
    SheetTable observed;
    observed.title = tr("Observed counts");
    observed.header = QStringList{tr("Row"), labels.columns[0], labels.columns[1], tr("Total")};
    for (std::size_t row = 0; row < cells.rows.size(); ++row) {
        observed.rows << QStringList{labels.rows[row],
                                     defaultDecimalText(cells.rows[row][0].observed),
                                     defaultDecimalText(cells.rows[row][1].observed),
                                     defaultDecimalText(cells.rowTotals[row])};
    }
    observed.rows << QStringList{tr("Total"), defaultDecimalText(cells.columnTotals[0]),
                                 defaultDecimalText(cells.columnTotals[1]),
                                 defaultDecimalText(cells.total)};
    observed.marked.assign(observed.rows.size(), false);
    return observed;
}

// Two rows per table row, one for each column. Unlike the other tables, marked is filled per row
// from each cell's own mark.
SheetTable cellsTable(const CellTable &cells, const TableLabels &labels)
{
    SheetTable table;
    table.title = tr("Cells");
    table.header = QStringList{tr("Row"),
                               tr("Column"),
                               tr("Observed"),
                               tr("Expected"),
                               tr("% of row"),
                               tr("Contribution to chi-square"),
                               tr("Adjusted residual"),
                               tr("p of residual"),
                               tr("|Residual| > 1.96")};
    for (std::size_t row = 0; row < cells.rows.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const CellStatistics &cell = cells.rows[row][std::size_t(column)];
            table.rows << QStringList{labels.rows[row],
                                      labels.columns[column],
                                      defaultDecimalText(cell.observed),
                                      statisticText(cell.expected),
                                      statisticText(cell.rowPercent),
                                      statisticText(cell.chiSquareContribution),
                                      statisticText(cell.adjustedResidual),
                                      probabilityText(cell.residualP),
                                      cell.marked ? tr("yes (marked)") : tr("no")};
            table.marked.push_back(cell.marked);
        }
    }
    // The Bonferroni note names the row count and the stricter critical value that cells carries.
    // It does not change which cells are marked.
    table.notes
        << tr("Expected count: row total × column total / N. Contribution: (O − E)² / E.")
        << tr("Adjusted residual: (O − E) / √(E (1 − row total / N) (1 − column total / N)), "
              "standard normal under independence; p two-sided.")
        << tr("Cells with |adjusted residual| > 1.96 are marked (5 %, one cell at a time). "
              "Taking the %1 rows together (Bonferroni), the critical value is %2.")
               .arg(cells.rows.size())
               .arg(statisticText(cells.bonferroniCritical));
    return table;
}

} // namespace

// The empty line after the notes separates one table from the next when tables are pasted in
// sequence.
void appendSheetTable(QStringList &lines, const SheetTable &table)
{
    lines << table.title << table.header.join(QLatin1Char('\t'));
    for (const QStringList &row : table.rows)
        lines << row.join(QLatin1Char('\t'));
    lines << table.notes << QString();
}

// isolatedName wraps the label before the guillemets are added, so it is quoted as one unit inside
// a sentence.
QString quotedLabel(const QString &label)
{
    return QStringLiteral("«%1»").arg(isolatedName(label));
}

DetailsSheet detailsSheet(qint64 dataSet, const Table &table, const TableLabels &labels,
                          int eventColumn, int referenceRow, const std::optional<ExactTest> &exact)
{
    // Works out every number except the exact test from the rows in use, then builds the sheet
    // through the full overload.
    return detailsSheet(dataSet, table, tableDetails(table.usedRows(), eventColumn, referenceRow),
                        labels, eventColumn, referenceRow, exact);
}

DetailsSheet detailsSheet(qint64 dataSet, const Table &table, const TableDetails &details,
                          const TableLabels &labels, int eventColumn, int referenceRow,
                          const std::optional<ExactTest> &exact)
{
    DetailsSheet sheet;
    sheet.title = tr("Data set %1").arg(dataSet);
    sheet.choices << tr("Event column: %1").arg(quotedLabel(labels.columns[eventColumn]))
                  << tr("Reference row: %1").arg(quotedLabel(labels.rows[referenceRow]));
    sheet.observed = observedTable(details.cells, labels);
    sheet.cells = cellsTable(details.cells, labels);
    sheet.tests = testsTable(details, table, labels, eventColumn, referenceRow, exact);
    sheet.effects = effectsTable(details, table, labels, eventColumn);
    sheet.comparisons = comparisonsTable(details, labels, eventColumn, referenceRow);
    // A 2 x 2 has no pairs table. Its title stays empty, so detailsCopyText skips it.
    if (table.rows > 2)
        sheet.pairs = pairsTable(details.pairs, table.rows, labels, eventColumn);
    // One chart line per row, from 0 to table.rows - 1. details.effects.proportions must have at
    // least that many entries.
    for (int row = 0; row < table.rows; ++row)
        sheet.chartLines.push_back({labels.rows[row], details.effects.proportions[row]});
    sheet.overallProportion = details.effects.overallProportion;
    sheet.chartTitle = tr("Proportion of %1 per row, with Wilson 95 % intervals")
                           .arg(quotedLabel(labels.columns[eventColumn]));
    // Runs after chartLines and overallProportion are set, because it reads them.
    sheet.chartDescription = chartDescriptionText(sheet);
    return sheet;
}

// Starts with the title, the choices on one tab-separated line and a blank line. It ends with the
// chart's title and description and a final newline.
QString detailsCopyText(const DetailsSheet &sheet)
{
    QStringList lines{sheet.title, sheet.choices.join(QLatin1Char('\t')), QString()};
    for (const SheetTable *table : {&sheet.observed, &sheet.cells, &sheet.tests, &sheet.effects,
                                    &sheet.comparisons, &sheet.pairs}) {
        // Tables without a title, such as the pairs of a 2 x 2, are left out of the copy.
        if (!table->title.isEmpty())
            appendSheetTable(lines, *table);
    }
    lines << sheet.chartTitle << sheet.chartDescription;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace Analysis
