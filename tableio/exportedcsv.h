#pragma once

#include "tableio/tablereader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Reading back the CSV file that "Export data sets as CSV…" writes (textreport/datasetscsv.h):
// a heading that names the columns, then a line per data set. The columns are found by their
// names in the heading, so a file whose columns a spreadsheet reordered, or to which it added
// some, is read as well. Only the number, the size, the names and the counts are read; the
// results are worked out again from the counts.
namespace TableText
{

// Where the read columns are, as indices of the fields of a line.
struct ExportedColumns {
    int dataSet = 0;
    int rows = 1;
    int columnVariable = -1; // -1: the file has no such column
    int rowVariable = -1;
    std::array<int, 2> columns{-1, -1};
    std::array<int, kMaxRows> rowNames{-1, -1, -1, -1, -1};
    std::array<int, 2 * kMaxRows> counts{}; // A to J
};

// The columns, where `heading` (the fields of the first line, cut as tablecells.h cuts them)
// is the export's heading: "Data set" and "Rows" first, and every count column A to J.
std::optional<ExportedColumns> exportedColumns(const QStringList &heading);

struct ExportedDataSet {
    qint64 number = 0; // the data set's number in the run that wrote the file
    int line = 0;      // its line in the file, from 1
    TableBlock table;  // counts and names, the names as they were before the export
    QString columnVariable;
    QString error; // when the line is no data set: what is wrong, naming the line
};

// One line of the file after the heading, cut into `fields`. The counts are read as the
// window's boxes take them (countcell.h); the names have the export's neutralising undone
// (csvfield.h, restoredCsvText).
ExportedDataSet readExportedLine(const QStringList &fields, const ExportedColumns &columns,
                                 int lineNumber);

struct ExportedFile {
    QList<ExportedDataSet> dataSets; // in the file's order
    QString error;                   // the first thing wrong, naming its line; then no data sets
};

// Whether the first line with text of `text` is the export's heading: a file so begun is
// offered as data sets, any other as a table.
bool startsWithExportedHeading(const QString &text);

// A whole exported file, as text. Blank lines are skipped; anything else that is not a data
// set refuses the whole file.
ExportedFile readExportedCsv(const QString &text);

} // namespace TableText
