#pragma once

#include "stats/exact/exactcommonoddsratio.h"
#include "stats/strata/stratifiedrows.h"
#include "stats/strata/stratifiedtwobytwo.h"
#include "stats/table.h"
#include "statstext/detailssheet.h"
#include "statstext/exactnotes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Strata of one study analysed together, as texts: what the combined window shows, table
// by table, and what its Copy puts on the clipboard. Numbers are written by the rule of
// detailstext.h, as in a data set's details; rows and columns are named by their labels,
// each stratum by its own name.
namespace Analysis
{

// The strata as entered: each a name and a table of `rows` rows (every stratum has the
// same number of rows).
struct StrataInput {
    QString title; // "Data sets 1, 3 and 4 combined"
    int rows = kMinRows;
    QStringList names;
    std::vector<Table> strata;
    // Counts that are not whole numbers from 0 to the largest count, as
    // unreadableCountText says them: while there are any, nothing is worked out.
    QStringList unreadable;
};

// "Stratum «Age 40 to 59», «Cough» in «Treated»: "12a" is not a whole count from 0 to
// 99999999999999."
QString unreadableCountText(const QString &stratum, const QString &row, const QString &column,
                            const QString &text);
// "3 more counts cannot be read."
QString moreUnreadableText(int count);

// The numbers of the strata for one choice of event column and reference row: those of
// strata of 2 x 2 or those of larger strata, whichever they are.
struct StrataNumbers {
    std::optional<StratifiedTwoByTwo> twoByTwo;
    std::optional<StratifiedRows> larger;
};

// Worked out at once; quick at any counts. The exact conditional test is apart.
StrataNumbers strataNumbers(const StrataInput &input, int eventColumn, int referenceRow);
// The strata of 2 x 2 as the comparisons the exact test takes.
std::vector<ComparisonCells> twoByTwoComparisons(const StrataInput &input, int eventColumn,
                                                 int referenceRow);

// One line of the forest plot: a stratum's odds ratio with its interval and its share of
// the Mantel-Haenszel weight (0 to 1), or no estimate where the stratum adds nothing.
struct ForestLine {
    QString label;
    bool informative = false;
    Estimate oddsRatio;
    double weightShare = 0;
};

struct CombinedSheet {
    QString title;
    QStringList choices;    // "Event column: «...»", "Reference row: «...»"
    SheetTable strata;      // the counts of each stratum, as Copy gives them
    SheetTable eachStratum; // strata of 2 x 2: each stratum's odds ratio, the crude one
    SheetTable estimates;   // the pooled estimates (2 x 2), or each row's (larger)
    SheetTable tests;
    QStringList problems; // why nothing was worked out, where something stops it
    std::vector<ForestLine> forestLines;
    std::optional<Estimate> pooledOddsRatio; // the diamond
    QString forestTitle;
    QString forestDescription; // the plot's numbers in words, for assistive technology
};

// The sheet of `input` with the event column and reference row chosen, from `numbers`
// (strataNumbers) and, for strata of 2 x 2, the exact test once it has arrived (until
// then it says "computing…").
CombinedSheet combinedSheet(const StrataInput &input, const TableLabels &labels, int eventColumn,
                            int referenceRow, const StrataNumbers &numbers,
                            const std::optional<ExactCommonOddsRatio> &exact);

// The whole sheet as plain text with tab-separated tables, as detailsCopyText makes it.
QString combinedCopyText(const CombinedSheet &sheet);

// The title of data sets combined: "Data sets 1, 3 and 4 combined". Runs of three or
// more numbers shorten to "5–9" once there are more than five, and past five parts the
// rest is counted: "Data sets 1, 3, 5, 7 and 4 more combined".
QString combinedTitle(const std::vector<qint64> &dataSets);
// Why data sets are not combined: fewer than two chosen, or tables of different sizes
// (data set `first` of `firstRows` rows, `other` of `otherRows`).
QString combineTooFewText();
QString combineDifferentSizesText(qint64 first, int firstRows, qint64 other, int otherRows);
// The title of a window opened empty.
QString stratifiedAnalysisTitle();

// A column of the strata's counts: «row» «column».
QString stratumCountHeader(const TableLabels &labels, int row, int column);

// The parts of combinedSheet, in combinedsheettables.cpp.
void addTwoByTwoTables(CombinedSheet &sheet, const StrataInput &input, const TableLabels &labels,
                       int eventColumn, int referenceRow, const StratifiedTwoByTwo &numbers,
                       const std::optional<ExactCommonOddsRatio> &exact);
void addLargerTables(CombinedSheet &sheet, const TableLabels &labels, int eventColumn,
                     int referenceRow, const StratifiedRows &numbers);
// Why a pooled statistic has no value, in words.
QString strataReasonText(StrataReason reason);

} // namespace Analysis
