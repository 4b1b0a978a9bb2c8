#pragma once

#include "stats/effectsizes.h"
#include "stats/exact/fisherexact.h"
#include "stats/table.h"
#include "stats/tabledetails.h"
#include "statstext/exactnotes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A data set's details as texts: what the details window shows, table by table, and what
// its Copy puts on the clipboard. Every number is written by the rule of detailstext.h,
// every statistic is named with its method, and rows and columns by their labels.
namespace Analysis
{

// One table of the details: a title, a header line, rows of cells and notes below it.
struct SheetTable {
    QString title;
    QStringList header;
    QList<QStringList> rows;
    // Per row: a cell of it departs from independence beyond |adjusted residual| 1.96.
    std::vector<bool> marked;
    QStringList notes;
};

// One line of the chart: a row's proportion of the event column with its interval.
struct ChartLine {
    QString label;
    Estimate proportion;
};

struct DetailsSheet {
    QString title;          // "Data set 3"
    QStringList choices;    // "Event column: «...»", "Reference row: «...»"
    SheetTable observed;    // the counts with row and column totals
    SheetTable cells;       // per cell: expected, % of row, contribution, adjusted residual
    SheetTable tests;       // the chi-square tests and the exact tests
    SheetTable effects;     // Cramér's V and each row's proportion
    SheetTable comparisons; // each row against the reference row
    SheetTable pairs;       // 2 x 3 to 2 x 5: which rows differ; empty for a 2 x 2
    std::vector<ChartLine> chartLines;
    double overallProportion = 0;
    QString chartTitle;
    QString chartDescription; // the chart's numbers in words, for assistive technology
};

// The details of data set `dataSet`, whose counts are `table`, with the event column
// `eventColumn` (0 the left, 1 the right) and the reference row `referenceRow` (from 0).
// `details` are its numbers for those choices (tabledetails.h); the texts are made from
// them and the labels alone, so a new name costs no computation. Where `details` has no
// Fisher comparison of a 2 x 2 table yet, or `exact` is nothing, the sheet says those
// numbers are still being computed.
DetailsSheet detailsSheet(qint64 dataSet, const Table &table, const TableDetails &details,
                          const TableLabels &labels, int eventColumn, int referenceRow,
                          const std::optional<ExactTest> &exact);

// The same with every number but `exact` worked out here first.
DetailsSheet detailsSheet(qint64 dataSet, const Table &table, const TableLabels &labels,
                          int eventColumn, int referenceRow, const std::optional<ExactTest> &exact);

// The whole sheet as plain text: every table tab-separated, a line per row, its title
// above and its notes below, ready to paste into a spreadsheet.
QString detailsCopyText(const DetailsSheet &sheet);

// A table as Copy writes it: its title, its header and rows tab-separated, a line each,
// its notes, then an empty line; appended to `lines`.
void appendSheetTable(QStringList &lines, const SheetTable &table);

// A label as the details quote it inside their sentences: «Category 1», the name isolated
// (isolatedname.h) within the marks.
QString quotedLabel(const QString &label);

// Parts of detailsSheet, in detailssheettests.cpp and detailssheeteffects.cpp.
SheetTable testsTable(const TableDetails &details, const Table &table, const TableLabels &labels,
                      int eventColumn, int referenceRow, const std::optional<ExactTest> &exact);
SheetTable effectsTable(const TableDetails &details, const Table &table, const TableLabels &labels,
                        int eventColumn);
SheetTable comparisonsTable(const TableDetails &details, const TableLabels &labels, int eventColumn,
                            int referenceRow);
QString chartDescriptionText(const DetailsSheet &sheet);
// In detailssheetpairs.cpp: "computing…" until `pairs` has arrived.
SheetTable pairsTable(const std::optional<std::vector<RowPair>> &pairs, int rows,
                      const TableLabels &labels, int eventColumn);

} // namespace Analysis
