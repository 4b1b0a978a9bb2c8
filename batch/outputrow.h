#pragma once

#include "batch/columns.h"
#include "batch/lineparser.h"
#include "batch/tableanalysis.h"

#include <string>

// The lines of the output as CSV: RFC 4180 quoting, CRLF line ends, names neutralised
// against formulas as the window's export does, numbers as it writes them (csvtext.h), and a
// field left empty where a table has no such value. The q-value columns are not among them:
// they are added to every line once all tables are known (qvalues.h).
namespace Batch
{

// The heading: the names of the columns but the q-values', then CRLF.
void appendHeading(std::string &text, const Columns &columns);

// A table's line: `result` is its analysis.
void appendTableRow(std::string &text, const Columns &columns, int lineNumber,
                    const ParsedLine &line, const TableResult &result);

// A line that is not a table: its number, its name where it has one, what is wrong, and
// every other field empty.
void appendErrorRow(std::string &text, const Columns &columns, int lineNumber,
                    std::string_view name, std::string_view error);

// The texts of the "Fisher p is" and "Chi-square note" columns.
std::string_view fisherStatusText(Analysis::ExactTest::Status status);
std::string_view noteText(ChiSquareNote note);

} // namespace Batch
