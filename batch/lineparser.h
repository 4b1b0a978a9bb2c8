#pragma once

#include "stats/table.h"
#include "tableio/exportedcsv.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One line of input as a table: a name and the counts row by row, left count first (row 1
// left, row 1 right, row 2 left ...), 4, 6, 8 or 10 whole counts. The fields are cut as the
// window's paste cuts a line (tableio/tablecells.h): separated by tabs, semicolons, commas
// or runs of spaces (the first of these found outside quotes, in that order), quoted as in
// CSV, a separator at the end ignored. A first field that is not a number is the name.
// Counts are written as the window's boxes take them (tableio/countcell.h): the digits 0 to
// 9, up to 99999999999999.
//
// Lines of plain ASCII in the usual shape are read here without Qt; every other line goes
// to the table reader's own functions, which also word what is wrong with a line. The two
// agree on every line the quick reading takes (tst_batchlines).
namespace Batch
{

// The longest line read, in bytes; a longer one is a bad line, and is not held.
inline constexpr std::size_t kLongestLine = 64 * 1024;

// How the lines of a file are read, as its first line that holds anything says: where it is
// a file written by the window's "Export data sets as CSV…", the columns its heading names
// (the data set's number is then the line's name).
struct FileFormat {
    std::optional<TableText::ExportedColumns> exported;
};

enum class FirstLine { Data, Heading };
struct FirstLineReading {
    FirstLine kind = FirstLine::Data;
    FileFormat format;
};

// Whether the first line of a file that is neither blank nor a comment is a heading: the
// export's heading, or any line none of whose fields after the first is a number.
FirstLineReading readFirstLine(std::string_view line);

// A blank line (nothing but spaces, or nothing but empty fields) or a comment (# first).
bool isSkipped(std::string_view line);
bool isSkippedSlowly(std::string_view line); // by the table reader alone

struct ParsedLine {
    enum class Kind { Table, Error };
    Kind kind = Kind::Table;
    std::string name;      // UTF-8; empty where the line has none
    Analysis::Table table; // Table: the counts
    std::string error;     // Error: what is wrong, naming the line
};

// Reads line `lineNumber` (without its line end) of a file of `format` into `parsed`,
// whose strings keep their room from line to line.
void parseLine(std::string_view line, int lineNumber, const FileFormat &format, ParsedLine &parsed);

// The message for a line longer than kLongestLine.
std::string tooLongMessage(int lineNumber);

// The same lines read by the table reader alone, never the quick way: what parseLine must
// agree with. For the fuzz target and the tests.
void parseLineSlowly(std::string_view line, int lineNumber, const FileFormat &format,
                     ParsedLine &parsed);

} // namespace Batch
