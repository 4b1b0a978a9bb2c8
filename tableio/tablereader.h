#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// A table given as text, as a spreadsheet copies it or a CSV file holds it: 2 to 5 lines
// of two whole counts each, cut into cells as tablecells.h says. Empty lines before and
// after the table, Windows line ends and a separator at the end of a line are allowed.
//
// The shape of the block is decided from all its lines. A first column that is not
// numeric names the rows. A first line that is not numeric names the two columns; when it
// has one more cell than the counts, its first cell names the row variable (the corner
// cell of a spreadsheet's table). A first line with no name in the first place, above
// lines that all have one, is a heading too, whatever it holds; where some of the lines
// below lack a name as well, the block is refused as unclear rather than guessed at. An
// empty name leaves the name in the window as it is.
namespace TableText
{

inline constexpr int kMinRows = 2;
inline constexpr int kMaxRows = 5;

// The largest count a table may hold: 10^14 - 1. Every whole number up to it, and the
// total of ten of them, is held exactly by a double, so the analysis and the exact tests
// work on the counts as written, and every number program writes it without an exponent.
inline constexpr qint64 kLargestCount = 99'999'999'999'999;

// The longest text read as a table, in characters: as much as a table file may hold.
inline constexpr qsizetype kLongestTableText = 64 * 1024;

struct TableBlock {
    int rows = kMinRows;
    std::array<std::array<qint64, 2>, kMaxRows> counts{}; // rows past `rows` are zero
    QString rowVariable;                                  // empty: not given
    std::array<QString, 2> columns;
    std::array<QString, kMaxRows> rowNames;
};

struct TableReading {
    bool ok = false;
    TableBlock table;
    QString error; // when not ok: what is wrong and where, as one sentence or two
};

TableReading readTableBlock(const QString &text);

// Whether a paste of `text` into a count box is one value rather than a table: nothing
// but spaces around one word with no separator or line break in it.
bool isSingleValue(const QString &text);

// The table as CSV (see csvfield.h): a heading line when it names anything, then a line
// per row, with the row names first when it has any. readTableBlock() reads it back as
// the same table.
QString tableBlockCsv(const TableBlock &table);

} // namespace TableText
