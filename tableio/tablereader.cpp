#include "tableio/tablereader.h"

#include "tableio/countcell.h"
#include "tableio/csvfield.h"
#include "tableio/tablecells.h"
#include "tableio/translation.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace TableText
{
namespace
{

// The cells of a line read as a row of the table. Empty cells that a separator at the end
// of the line leaves are dropped while more than a name and two counts are left, and from
// two counts followed by one.
QStringList rowCells(const LineCells &line)
{
    QStringList cells = withoutTrailingEmpty(line, 3);
    if (cells.size() == 3 && cells[2].isEmpty() && !line.quoted[2] && isNumeric(cells[0]) &&
        isNumeric(cells[1]))
        cells.removeLast();
    return cells;
}

bool looksLikeCounts(const QStringList &cells)
{
    return cells.size() >= 2 && isNumeric(cells.last()) && isNumeric(cells[cells.size() - 2]);
}

// What a line holds when it is a row: two counts, two counts after an empty first cell,
// two counts after a name, or anything else.
enum class RowKind { Counts, EmptyName, Named, Other };

RowKind rowKind(const QStringList &cells)
{
    if (cells.size() == 2 && looksLikeCounts(cells))
        return RowKind::Counts;
    if (cells.size() == 3 && looksLikeCounts(cells)) {
        if (cells[0].isEmpty())
            return RowKind::EmptyName;
        if (!isNumeric(cells[0]))
            return RowKind::Named;
    }
    return RowKind::Other;
}

enum class FirstLine { Counts, Heading, HeadingByPlace, Unclear };

// Whether the first line is a heading: one that is not numeric is. One of counts without a
// name is a heading when every row below it that reads as one has a name, and unclear
// when some of them have one and others an empty first cell. Lines that read as no row at
// all are left to their own message.
FirstLine firstLine(const QList<QStringList> &rows)
{
    if (!looksLikeCounts(rows[0]))
        return FirstLine::Heading;
    const RowKind first = rowKind(rows[0]);
    if (first != RowKind::Counts && first != RowKind::EmptyName)
        return FirstLine::Counts;
    bool named = false;
    bool emptyName = false;
    bool counts = false;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const RowKind kind = rowKind(rows[i]);
        named = named || kind == RowKind::Named;
        emptyName = emptyName || kind == RowKind::EmptyName;
        counts = counts || kind == RowKind::Counts;
    }
    if (!named || counts)
        return FirstLine::Counts;
    return emptyName ? FirstLine::Unclear : FirstLine::HeadingByPlace;
}

struct DataLine {
    bool named = false; // it has a name cell, which may be empty
    QString name;
    std::array<qint64, 2> counts{};
};

// Reads one row. `firstColumn`: every row has three cells, so that three numbers mean a
// first column of numbers rather than a stray count.
QString readDataLine(const QStringList &cells, int lineNumber, bool firstColumn, DataLine &line)
{
    line.named = cells.size() != 2 && !cells.isEmpty() && !isNumeric(cells.first());
    if (line.named)
        line.name = cells.first();
    const QStringList countCells = line.named ? cells.mid(1) : cells;
    for (const QString &cell : countCells) {
        if (cell.trimmed().isEmpty())
            return tr("Line %1 has an empty cell where a count belongs.").arg(lineNumber);
        if (!isNumeric(cell))
            return tr("Line %1: \"%2\" is not a count.").arg(lineNumber).arg(shown(cell));
    }
    if (countCells.size() == 1)
        return tr("Line %1 has 1 count; each row of a table has 2.").arg(lineNumber);
    if (countCells.size() == 3 && firstColumn)
        return tr("Line %1 has 3 counts; each row of a table has 2. A first column of numbers "
                  "is read as counts; to name the rows, begin each name with a letter.")
            .arg(lineNumber);
    if (countCells.size() != 2)
        return tr("Line %1 has %2 counts; each row of a table has 2.")
            .arg(lineNumber)
            .arg(countCells.size());
    for (int column = 0; column < 2; ++column) {
        if (QString error = readCount(countCells[column], lineNumber, line.counts[column]);
            !error.isEmpty())
            return error;
    }
    return {};
}

TableReading refused(const QString &error)
{
    TableReading reading;
    reading.error = error;
    return reading;
}

QString headingWidthError(qsizetype cells, int lineNumber)
{
    return cells == 1 ? tr("Line %1 has 1 cell; a heading line names the two columns, and may "
                           "name the row variable before them.")
                            .arg(lineNumber)
                      : tr("Line %1 has %2 cells; a heading line names the two columns, and "
                           "may name the row variable before them.")
                            .arg(lineNumber)
                            .arg(cells);
}

} // namespace

bool isSingleValue(const QString &text)
{
    const QString value = text.trimmed();
    return std::none_of(value.begin(), value.end(),
                        [](QChar c) { return c.isSpace() || c == u',' || c == u';'; });
}

TableReading readTableBlock(const QString &text)
{
    if (text.size() > kLongestTableText)
        return refused(tr("The text has %1 characters; a table has at most %2.")
                           .arg(text.size())
                           .arg(kLongestTableText));
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');

    // The table is the stretch from the first to the last line that holds anything.
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    qsizetype last = lines.size() - 1;
    while (last >= first && lines[last].trimmed().isEmpty())
        --last;
    if (first > last)
        return refused(tr("The text holds no table."));
    for (qsizetype i = first; i <= last; ++i) {
        if (lines[i].trimmed().isEmpty())
            return refused(tr("Line %1 is empty; a table has no empty lines.").arg(i + 1));
    }

    // One number with thousands separators is no table of one row, whatever separates it.
    if (first == last && isGroupedNumber(lines[first])) {
        qint64 unused = 0;
        return refused(readCount(lines[first], int(first + 1), unused));
    }

    const Separator separator = findSeparator(normalised);
    QList<LineCells> block;
    QList<QStringList> rows;
    for (qsizetype i = first; i <= last; ++i) {
        block << splitLine(lines[i], separator, int(i + 1));
        if (!block.last().error.isEmpty())
            return refused(block.last().error);
        rows << rowCells(block.last());
    }

    const int headingLine = int(first + 1);
    const FirstLine shape = firstLine(rows);
    if (shape == FirstLine::Unclear)
        return refused(tr("Line %1 could be a heading or a row of counts with no name. Name "
                          "every row below it to make it a heading, or name it to make it a "
                          "row.")
                           .arg(headingLine));
    const bool hasHeading = shape != FirstLine::Counts;
    const qsizetype firstData = hasHeading ? 1 : 0;
    const qsizetype rowCount = rows.size() - firstData;
    if (rowCount < kMinRows || rowCount > kMaxRows)
        return refused(
            shape == FirstLine::HeadingByPlace
                ? tr("Line %1 is read as a heading, as it has no row name and the "
                     "lines below it have one; a table has 2 to 5 rows of counts, "
                     "and the text has %2 below it.")
                      .arg(headingLine)
                      .arg(rowCount)
                : tr("A table has 2 to 5 rows of counts; the text has %1.").arg(rowCount));

    TableReading reading;
    TableBlock &table = reading.table;
    table.rows = int(rowCount);
    if (hasHeading) {
        const QStringList names = withoutTrailingEmpty(block.first(), 0);
        if (names.size() != 2 && names.size() != 3)
            return refused(headingWidthError(names.size(), headingLine));
        if (names.size() == 3)
            table.rowVariable = names[0];
        table.columns = {names[names.size() - 2], names[names.size() - 1]};
    }

    const bool firstColumn =
        std::all_of(rows.begin() + firstData, rows.end(),
                    [](const QStringList &cells) { return cells.size() == 3; });
    // Whether the rows are named, as the first row that says shows: a row with an empty
    // first cell fits either way.
    std::optional<bool> named;
    int namedLine = 0;
    for (int row = 0; row < table.rows; ++row) {
        const int lineNumber = int(first + firstData + row + 1);
        DataLine line;
        if (QString error = readDataLine(rows[firstData + row], lineNumber, firstColumn, line);
            !error.isEmpty())
            return refused(error);
        const bool saysWhether = !line.named || !line.name.isEmpty();
        if (saysWhether && !named) {
            named = line.named;
            namedLine = lineNumber;
        } else if (saysWhether && *named != line.named) {
            return refused((line.named ? tr("Line %1 has a row name, unlike line %2.")
                                       : tr("Line %1 has no row name, unlike line %2."))
                               .arg(lineNumber)
                               .arg(namedLine));
        }
        table.rowNames[row] = line.name;
        table.counts[row] = line.counts;
    }
    reading.ok = true;
    return reading;
}

QString tableBlockCsv(const TableBlock &table)
{
    QString csv;
    if (!table.rowVariable.isEmpty() || !table.columns[0].isEmpty() ||
        !table.columns[1].isEmpty()) {
        // An empty last name is quoted, so that it is not read as a separator at the end.
        const QString lastColumn =
            table.columns[1].isEmpty() ? QStringLiteral("\"\"") : csvField(table.columns[1]);
        csv +=
            QStringList{csvField(table.rowVariable), csvField(table.columns[0]), lastColumn}.join(
                u',') +
            QLatin1String("\r\n");
    }
    const bool named = std::any_of(table.rowNames.begin(), table.rowNames.begin() + table.rows,
                                   [](const QString &name) { return !name.isEmpty(); });
    for (int row = 0; row < table.rows; ++row) {
        QStringList fields;
        if (named)
            fields << table.rowNames[row];
        fields << QString::number(table.counts[row][0]) << QString::number(table.counts[row][1]);
        csv += csvLine(fields);
    }
    return csv;
}

} // namespace TableText
