/*
 * Turns the text of an exported data-set file into data sets. readExportedCsv splits the text into
 * lines and cuts each one with fieldsOf. exportedColumns maps the first line with text, the
 * heading, to field indices. readExportedLine then reads each later line through those indices,
 * checking its number, size and counts and filling a TableBlock. The first error met ends the
 * reading with no data sets. startsWithExportedHeading runs the same heading test on the first
 * line with text and reads no further.
 */
#include "tableio/exportedcsv.h"

#include "tableio/countcell.h"
#include "tableio/csvfield.h"
#include "tableio/tablecells.h"

#include <QCoreApplication>

#include <algorithm>

namespace TableText
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportedCsv", text);
}

// The index of the first field equal to name, or -1 when there is none; a name that is repeated
// resolves to its first place.
int columnOf(const QStringList &heading, const QString &name)
{
    return int(heading.indexOf(name));
}

ExportedDataSet refused(const QString &error)
{
    ExportedDataSet dataSet;
    dataSet.error = error;
    return dataSet;
}

// A column of -1 gives an empty name. Otherwise the column must lie inside fields;
// readExportedLine pads its cells up to the highest index it uses before calling this.
QString nameAt(const QStringList &fields, int column)
{
    return column >= 0 ? restoredCsvText(fields[column]) : QString();
}

// The separator is found from this line alone, so each line may use its own. Empty unquoted fields
// at the end of the line are dropped (keep 0).
QStringList fieldsOf(const QString &line, int lineNumber, QString &error)
{
    const LineCells cut = splitLine(line, findSeparator(line), lineNumber);
    error = cut.error;
    return withoutTrailingEmpty(cut, 0);
}

} // namespace

std::optional<ExportedColumns> exportedColumns(const QStringList &heading)
{
    // The first two fields fix the data set and rows columns at 0 and 1, which are already the
    // defaults of ExportedColumns, so they are not looked up.
    if (heading.size() < 2 || heading[0] != QLatin1String("Data set") ||
        heading[1] != QLatin1String("Rows"))
        return std::nullopt;
    ExportedColumns columns;
    // Count letter k holds row k / 2, column k % 2 of the table: A and B are the first row, C and
    // D the second. Any letter missing from the heading makes it no export heading.
    for (int letter = 0; letter < 2 * kMaxRows; ++letter) {
        columns.counts[letter] = columnOf(heading, QString(QLatin1Char(char('A' + letter))));
        if (columns.counts[letter] < 0)
            return std::nullopt;
    }
    // The name columns are optional: absent ones stay -1 and are read as empty names.
    columns.columnVariable = columnOf(heading, QStringLiteral("Column variable"));
    columns.rowVariable = columnOf(heading, QStringLiteral("Row variable"));
    for (int column = 0; column < 2; ++column)
        columns.columns[column] =
            columnOf(heading, QStringLiteral("Column category %1").arg(column + 1));
    for (int row = 0; row < kMaxRows; ++row)
        columns.rowNames[row] = columnOf(heading, QStringLiteral("Row category %1").arg(row + 1));
    return columns;
}

ExportedDataSet readExportedLine(const QStringList &fields, const ExportedColumns &columns,
                                 int lineNumber)
{
    // needed is the highest field index that any read column uses; a line must reach it.
    int needed = std::max({columns.dataSet, columns.rows, columns.columnVariable,
                           columns.rowVariable, columns.columns[0], columns.columns[1]});
    for (const int column : columns.rowNames)
        needed = std::max(needed, column);
    for (const int column : columns.counts)
        needed = std::max(needed, column);
    // The export leaves the counts past the table's rows empty, and a writer may drop the
    // empty fields at the end of a line; those are read as empty.
    QStringList cells = fields;
    // Padding happens only when the line already reaches the last count that a table of kMinRows
    // rows needs (D when kMinRows is 2); shorter lines are refused. Example: with D at index 5 and
    // needed 11, a line of 8 fields is padded to 12.
    while (cells.size() <= needed && cells.size() > columns.counts[2 * kMinRows - 1])
        cells << QString();
    // The message gives the field count the line had before padding.
    if (cells.size() <= needed)
        return refused(tr("Line %1 has %2 fields; the lines of an exported file have %3.")
                           .arg(lineNumber)
                           .arg(fields.size())
                           .arg(needed + 1));

    ExportedDataSet dataSet;
    dataSet.line = lineNumber;
    // readCount returns an empty string on success; a parsed number below 1 is refused as well.
    if (!readCount(cells[columns.dataSet], lineNumber, dataSet.number).isEmpty() ||
        dataSet.number < 1)
        return refused(tr("Line %1: \"%2\" is not the number of a data set.")
                           .arg(lineNumber)
                           .arg(shown(cells[columns.dataSet])));
    qint64 rows = 0;
    if (!readCount(cells[columns.rows], lineNumber, rows).isEmpty() || rows < kMinRows ||
        rows > kMaxRows)
        return refused(tr("Line %1: \"%2\" is not a number of rows from 2 to 5.")
                           .arg(lineNumber)
                           .arg(shown(cells[columns.rows])));
    TableBlock &table = dataSet.table;
    table.rows = int(rows);
    qint64 total = 0;
    for (int letter = 0; letter < 2 * kMaxRows; ++letter) {
        const QString &cell = cells[columns.counts[letter]];
        // Letters past the table's rows must be blank: with rows 3, A to F are read and G to J
        // must be empty.
        if (letter >= 2 * rows) {
            if (!cell.trimmed().isEmpty())
                return refused(tr("Line %1 has a count in column %2, past its %3 rows.")
                                   .arg(lineNumber)
                                   .arg(QLatin1Char(char('A' + letter)))
                                   .arg(rows));
            continue;
        }
        if (cell.trimmed().isEmpty())
            return refused(tr("Line %1 has no count in column %2.")
                               .arg(lineNumber)
                               .arg(QLatin1Char(char('A' + letter))));
        qint64 count = 0;
        if (const QString error = readCount(cell, lineNumber, count); !error.isEmpty())
            return refused(error);
        table.counts[letter / 2][letter % 2] = count;
        total += count;
    }
    // Each count is checked only by readCount; the line is refused as a whole when all the read
    // counts sum to 0.
    if (total == 0)
        return refused(
            tr("Line %1 has a total of 0; a table needs a count above 0.").arg(lineNumber));
    dataSet.columnVariable = nameAt(cells, columns.columnVariable);
    table.rowVariable = nameAt(cells, columns.rowVariable);
    for (int column = 0; column < 2; ++column)
        table.columns[column] = nameAt(cells, columns.columns[column]);
    for (int row = 0; row < kMaxRows; ++row)
        table.rowNames[row] = nameAt(cells, columns.rowNames[row]);
    return dataSet;
}

// Only the first line with text is examined. A cutting error on that line counts as no heading,
// and text made only of blank lines gives false. The line number 1 passed on only reaches a
// message that is discarded.
bool startsWithExportedHeading(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        // Lines end at LF; a CR before it is dropped, so CRLF text reads the same.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty()) {
            QString error;
            const QStringList fields = fieldsOf(line, 1, error);
            return error.isEmpty() && exportedColumns(fields).has_value();
        }
        start = end + 1;
    }
    return false;
}

// Line numbers count every line of the text, blank ones included, since they come from the index.
// Any cutting or data set error returns at once with an empty list of data sets.
ExportedFile readExportedCsv(const QString &text)
{
    ExportedFile file;
    std::optional<ExportedColumns> columns;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QString error;
        const QStringList fields = fieldsOf(line, lineNumber, error);
        if (!error.isEmpty())
            return {{}, error};
        if (!columns) {
            columns = exportedColumns(fields);
            if (!columns)
                return {{},
                        tr("Line %1 is not the heading of exported data sets, which begins "
                           "with \"Data set\" and \"Rows\" and names the counts A to J.")
                            .arg(lineNumber)};
            continue;
        }
        ExportedDataSet dataSet = readExportedLine(fields, *columns, lineNumber);
        if (!dataSet.error.isEmpty())
            return {{}, dataSet.error};
        file.dataSets << dataSet;
    }
    // With no line of text, no heading was ever seen.
    if (!columns)
        file.error = tr("The file is empty.");
    return file;
}

} // namespace TableText
