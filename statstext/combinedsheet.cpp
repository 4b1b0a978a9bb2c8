/*
 * Builds the combined sheet of strata and its copy text. strataNumbers chooses the 2 x 2 or the
 * larger statistics from the input's row count. combinedSheet then lays out the choices, the
 * strata table, problems and result tables from those numbers. combinedCopyText flattens the sheet
 * into tab- and newline-separated text. The remaining functions supply the translated titles and
 * messages, including one per StrataReason.
 */
#include "statstext/combinedsheet.h"

#include "datasets/numbertext.h"
#include "stats/counttable.h"
#include "statstext/detailstext.h"
#include "statstext/translation.h"

namespace Analysis
{

namespace
{

SheetTable strataTable(const StrataInput &input, const TableLabels &labels)
{
    SheetTable table;
    table.title = tr("Strata");
    table.header << tr("Stratum");
    for (int row = 0; row < input.rows; ++row) {
        for (int column = 0; column < 2; ++column)
            table.header << stratumCountHeader(labels, row, column);
    }
    for (std::size_t k = 0; k < input.strata.size(); ++k) {
        // QStringList::value gives an empty string when a stratum has no name at index k.
        QStringList line{input.names.value(qsizetype(k))};
        for (int row = 0; row < input.rows; ++row) {
            for (int column = 0; column < 2; ++column)
                line << defaultDecimalText(input.strata[k].counts[row][column]);
        }
        table.rows << line;
    }
    table.marked.assign(table.rows.size(), false);
    return table;
}

// "1, 3 and 4"
QString listText(const QStringList &parts)
{
    // A single part is returned as is, and an empty list gives an empty string. Three parts "1",
    // "3", "4" give "1, 3 and 4".
    if (parts.size() < 2)
        return parts.value(0);
    return tr("%1 and %2")
        .arg(parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")), parts.last());
}

} // namespace

std::vector<ComparisonCells> twoByTwoComparisons(const StrataInput &input, int eventColumn,
                                                 int referenceRow)
{
    // The row compared is the one that is not the reference row, so this assumes 2 x 2 strata.
    return orientedStrata(input.strata, 1 - referenceRow, referenceRow, eventColumn);
}

StrataNumbers strataNumbers(const StrataInput &input, int eventColumn, int referenceRow)
{
    StrataNumbers numbers;
    // Unreadable counts or no strata leave both twoByTwo and larger unset, so combinedSheet adds
    // no result tables.
    if (!input.unreadable.isEmpty() || input.strata.empty())
        return numbers;
    if (input.rows == 2)
        numbers.twoByTwo =
            stratifiedTwoByTwo(twoByTwoComparisons(input, eventColumn, referenceRow));
    else
        numbers.larger = stratifiedRows(input.strata, eventColumn, referenceRow);
    return numbers;
}

QString unreadableCountText(const QString &stratum, const QString &row, const QString &column,
                            const QString &text)
{
    return tr("Stratum %1, %2 in %3: \"%4\" is not a whole count from 0 to 99999999999999.")
        .arg(quotedLabel(stratum), quotedLabel(column), quotedLabel(row), text);
}

QString moreUnreadableText(int count)
{
    return count == 1 ? tr("1 more count cannot be read.")
                      : tr("%1 more counts cannot be read.").arg(count);
}

QString stratumCountHeader(const TableLabels &labels, int row, int column)
{
    return tr("%1: %2").arg(labels.rows[row], labels.columns[column]);
}

CombinedSheet combinedSheet(const StrataInput &input, const TableLabels &labels, int eventColumn,
                            int referenceRow, const StrataNumbers &numbers,
                            const std::optional<ExactCommonOddsRatio> &exact)
{
    CombinedSheet sheet;
    sheet.title = input.title;
    sheet.choices << tr("Event column: %1").arg(quotedLabel(labels.columns[eventColumn]))
                  << tr("Reference row: %1").arg(quotedLabel(labels.rows[referenceRow]));
    sheet.strata = strataTable(input, labels);
    if (input.strata.size() == 1)
        sheet.strata.notes << tr("1 stratum of a 2 x %1 table.").arg(input.rows);
    else
        sheet.strata.notes
            << tr("%1 strata of 2 x %2 tables.").arg(input.strata.size()).arg(input.rows);
    // The compared row is row 1 when the reference is row 0, and row 0 otherwise. This matches the
    // 2 x 2 comparison.
    sheet.forestTitle = tr("Odds of %1 in %2 against %3 per stratum, with 95 % intervals")
                            .arg(quotedLabel(labels.columns[eventColumn]),
                                 quotedLabel(labels.rows[1 - std::min(referenceRow, 1)]),
                                 quotedLabel(labels.rows[referenceRow]));
    if (input.strata.empty())
        sheet.problems << tr("No strata yet: add a stratum, or paste tables.");
    sheet.problems << input.unreadable;
    if (numbers.twoByTwo)
        addTwoByTwoTables(sheet, input, labels, eventColumn, referenceRow, *numbers.twoByTwo,
                          exact);
    else if (numbers.larger)
        addLargerTables(sheet, labels, eventColumn, referenceRow, *numbers.larger);
    if (input.rows != 2)
        sheet.forestDescription = tr("The forest plot shows strata of 2 x 2 tables.");
    return sheet;
}

QString combinedCopyText(const CombinedSheet &sheet)
{
    // The title, the choices on one tab-separated line, then a blank line.
    QStringList lines{sheet.title, sheet.choices.join(QLatin1Char('\t')), QString()};
    if (!sheet.problems.isEmpty())
        lines << sheet.problems << QString();
    // Tables without a title were never filled and are skipped.
    for (const SheetTable *table :
         {&sheet.strata, &sheet.eachStratum, &sheet.estimates, &sheet.tests}) {
        if (!table->title.isEmpty())
            appendSheetTable(lines, *table);
    }
    if (!sheet.forestLines.empty())
        lines << sheet.forestTitle << sheet.forestDescription;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString combinedTitle(const std::vector<qint64> &dataSets)
{
    constexpr qsizetype kMostParts = 5;
    QStringList parts;
    // Each pass takes one run of consecutive numbers, from i up to end.
    for (std::size_t i = 0; i < dataSets.size();) {
        std::size_t end = i + 1;
        while (end < dataSets.size() && dataSets[end] == dataSets[end - 1] + 1)
            ++end;
        // Runs are shortened to ranges only when there are more than five data sets. For example,
        // 1, 2, 3, 4, 7, 9 give "1–4", "7" and "9", while 1, 2, 3, 4, 7 stay as five parts.
        if (dataSets.size() > std::size_t(kMostParts) && end - i >= 3) {
            parts << QStringLiteral("%1\u2013%2").arg(dataSets[i]).arg(dataSets[end - 1]);
        } else {
            for (std::size_t k = i; k < end; ++k)
                parts << QString::number(dataSets[k]);
        }
        i = end;
    }
    // Four parts are kept and the rest are counted. For example, seven parts become four plus "3
    // more".
    if (parts.size() > kMostParts) {
        const qsizetype more = parts.size() - (kMostParts - 1);
        parts = parts.mid(0, kMostParts - 1);
        parts << tr("%1 more").arg(more);
    }
    // The singular is used only for exactly one data set. A single range part still names several
    // data sets.
    const QString prefix = parts.size() == 1 && dataSets.size() == 1 ? tr("Data set %1 combined")
                                                                     : tr("Data sets %1 combined");
    return prefix.arg(listText(parts));
}

QString combineTooFewText()
{
    return tr("Select two or more data sets in the results list to combine them (Shift or "
              "Ctrl with a click, or Shift with the arrow keys).");
}

QString combineDifferentSizesText(qint64 first, int firstRows, qint64 other, int otherRows)
{
    return tr("Data sets of different sizes can't be combined: data set %1 is a 2 x %2 table, "
              "data set %3 a 2 x %4 table.")
        .arg(first)
        .arg(firstRows)
        .arg(other)
        .arg(otherRows);
}

QString stratifiedAnalysisTitle()
{
    return tr("Stratified analysis");
}

QString strataReasonText(StrataReason reason)
{
    switch (reason) {
    case StrataReason::Defined:
        return QString();
    case StrataReason::InvalidCount:
        return tr("a count is not a number from 0 up");
    case StrataReason::NotWholeCount:
        return tr("needs whole counts");
    case StrataReason::NoInformativeStratum:
        return tr("no stratum has counts in both rows and both columns");
    case StrataReason::OneInformativeStratum:
        return tr("needs two strata with counts in both rows and both columns");
    case StrataReason::ZeroEstimate:
        return tr("the pooled odds ratio is 0, so it has no log interval");
    case StrataReason::InfiniteEstimate:
        return tr("the pooled odds ratio is infinite, so it has no log interval");
    case StrataReason::EmptyRowInEveryStratum:
        return tr("a row is empty in every stratum that informs");
    case StrataReason::RowsNotLinked:
        return tr("no stratum holds the rows' groups together");
    case StrataReason::TooMuchWork:
        return tr("would take too long to work out exactly");
    case StrataReason::DifferentSizes:
        return tr("the strata differ in size");
    }
    // This is reached only for a value outside the enumerators, since every case above returns.
    return QString();
}

} // namespace Analysis
