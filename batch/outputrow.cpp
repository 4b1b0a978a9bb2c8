/*
 * Builds the CSV output lines by appending to a caller's string. Every field after a line's first
 * is written with its comma in front, so a group of columns adds its fields only when Columns asks
 * for it, and the line still matches the heading. appendTableRow fills a table's fields from its
 * TableResult and writes NaN values and absent counts as empty fields. appendErrorRow writes the
 * number, name and error, then pads the rest of the line with commas.
 */
#include "batch/outputrow.h"

#include "batch/csvtext.h"

namespace Batch
{

namespace
{

// A number, or an empty field for NaN, the mark of a value the table has none of.
void appendValue(std::string &text, double value)
{
    // The separator comes first in every append helper, so a NaN still keeps its field in place,
    // left empty.
    text += ',';
    if (!std::isnan(value))
        appendDecimal(text, value);
}

void appendEstimate(std::string &text, const Analysis::Estimate &estimate)
{
    appendValue(text, estimate.value);
    appendValue(text, estimate.lower);
    appendValue(text, estimate.upper);
}

void appendFlag(std::string &text, bool flag)
{
    text += flag ? ",true" : ",false";
}

// Each comma is one empty field, and the caller passes the number of fields the group would have
// written.
void appendEmpty(std::string &text, int fields)
{
    text.append(std::size_t(fields), ',');
}

void appendCounts(std::string &text, const Analysis::Table &table, double total)
{
    text += ',';
    appendInteger(text, table.rows);
    // All kLetterCount cell columns are written for every table, and those past table.letters()
    // are left empty, so tables of different sizes share one heading.
    for (int letter = 0; letter < Analysis::kLetterCount; ++letter) {
        text += ',';
        if (letter < table.letters())
            appendInteger(text, std::int64_t(table.cell(letter)));
    }
    text += ',';
    appendInteger(text, std::int64_t(total));
}

} // namespace

std::string_view fisherStatusText(Analysis::ExactTest::Status status)
{
    switch (status) {
    case Analysis::ExactTest::Status::Computed:
        return "exact";
    case Analysis::ExactTest::Status::Estimated:
        return "estimated";
    case Analysis::ExactTest::Status::Below:
        return "below";
    case Analysis::ExactTest::Status::NotWholeCount:
        // NotWholeCount leaves the switch and gets the closing text.
        break;
    }
    return "not computed";
}

std::string_view noteText(ChiSquareNote note)
{
    switch (note) {
    case ChiSquareNote::None:
        break;
    case ChiSquareNote::SmallExpected:
        return "expected count below 5";
    case ChiSquareNote::EmptyLine:
        return "empty row or column";
    }
    return {};
}

void appendHeading(std::string &text, const Columns &columns)
{
    bool first = true;
    for (const std::string &name : columns.heading()) {
        // Commas go only between names, so unlike the append helpers the heading has no leading
        // separator.
        if (!first)
            text += ',';
        appendName(text, name);
        first = false;
    }
    text += "\r\n";
}

void appendTableRow(std::string &text, const Columns &columns, int lineNumber,
                    const ParsedLine &line, const TableResult &result)
{
    appendInteger(text, lineNumber);
    text += ',';
    appendName(text, line.name);
    text += ','; // no error
    if (columns.has(Group::Counts))
        appendCounts(text, line.table, result.total);
    if (columns.has(Group::ChiSquare)) {
        appendValue(text, result.chiSquare);
        text += ',';
        // A degreesOfFreedom of 0 means there is no chi-square, and it is written as an empty
        // field.
        if (result.degreesOfFreedom > 0)
            appendInteger(text, result.degreesOfFreedom);
        appendValue(text, result.phi);
        appendValue(text, result.exactP);
    }
    if (columns.has(Group::Tests)) {
        appendValue(text, result.pearson);
        appendValue(text, result.pearsonP);
        appendValue(text, result.gSquare);
        appendValue(text, result.gSquareP);
        appendValue(text, result.trend);
        appendValue(text, result.trendP);
    }
    // Both groups share one note column, written once after the Tests fields when either group is
    // asked for.
    if (columns.has(Group::ChiSquare) || columns.has(Group::Tests)) {
        text += ',';
        appendWord(text, noteText(result.note));
    }
    if (columns.has(Group::Fisher)) {
        appendValue(text, result.fisher.p);
        text += ',';
        appendWord(text, fisherStatusText(result.fisher.status));
    }
    const Analysis::RowComparison &effects = result.effects;
    if (columns.has(Group::OddsRatio)) {
        if (result.comparison) {
            appendEstimate(text, effects.oddsRatio);
            appendFlag(text, effects.oddsRatioCorrected);
        } else {
            // Four empty fields: the three of the estimate and its corrected flag.
            appendEmpty(text, 4);
        }
    }
    if (columns.has(Group::ExactOddsRatio))
        appendEstimate(text, result.conditionalOddsRatio);
    if (columns.has(Group::Risks)) {
        if (result.comparison) {
            appendEstimate(text, effects.riskRatio);
            appendFlag(text, effects.riskRatioCorrected);
            appendEstimate(text, effects.riskDifference);
        } else {
            // Seven empty fields: the risk ratio's three and its flag, then the risk difference's
            // three.
            appendEmpty(text, 7);
        }
    }
    text += "\r\n";
}

void appendErrorRow(std::string &text, const Columns &columns, int lineNumber,
                    std::string_view name, std::string_view error)
{
    appendInteger(text, lineNumber);
    text += ',';
    appendName(text, name);
    text += ',';
    appendName(text, error);
    // The number, name and error fill three of the heading's fields, and every remaining field is
    // left empty.
    appendEmpty(text, int(columns.heading().size()) - 3);
    text += "\r\n";
}

} // namespace Batch
