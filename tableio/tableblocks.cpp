/*
 * Reads several tables from one text. partsOf splits the text into runs of non-blank lines.
 * readTableBlocks reads each run whole with readTableBlock through readLines. When that fails or
 * gives the wrong size, cutPart splits the run into consecutive tables of one size. That size is
 * shared by all the parts: either the caller fixes it or the first table read sets it, and every
 * later table must match it.
 */
#include "tableio/tableblocks.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

namespace TableText
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("TableText", text);
}

// A part of the text between empty lines: its lines and the number of its first line
// (from 1).
struct Part {
    QStringList lines;
    int firstLine = 1;
};

std::vector<Part> partsOf(const QString &text)
{
    // CRLF and a lone CR both become LF, so parts and their first lines are counted as
    // readTableBlock counts lines.
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'));
    std::vector<Part> parts;
    Part part;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) {
            if (!part.lines.isEmpty())
                parts.push_back(part);
            part = Part{};
            continue;
        }
        if (part.lines.isEmpty())
            part.firstLine = int(i) + 1;
        part.lines << lines[i];
    }
    if (!part.lines.isEmpty())
        parts.push_back(part);
    return parts;
}

// Lines `first` to `first + count` of a part, read as one table whose messages number the
// lines as the whole text does: the empty lines in front are allowed and counted.
TableReading readLines(const Part &part, qsizetype first, qsizetype count)
{
    const QString text = QString(part.firstLine - 1 + int(first), QLatin1Char('\n')) +
                         part.lines.mid(first, count).join(QLatin1Char('\n'));
    return readTableBlock(text);
}

// The part cut into tables of `rows` rows, each with a heading line or without; nothing
// where it cannot be.
std::optional<std::vector<TableBlock>> cutPart(const Part &part, int rows)
{
    std::vector<TableBlock> tables;
    // Greedy: at each position the first fit is kept and never revisited. Lines without a heading
    // are tried before a heading plus rows. A try counts only when it reads as exactly rows rows,
    // so lines whose first line is taken as a heading (giving rows - 1 rows) move on to the rows +
    // 1 try.
    for (qsizetype at = 0; at < part.lines.size();) {
        bool found = false;
        for (const qsizetype count : {qsizetype(rows), qsizetype(rows) + 1}) {
            if (at + count > part.lines.size())
                continue;
            const TableReading reading = readLines(part, at, count);
            if (reading.ok && reading.table.rows == rows) {
                tables.push_back(reading.table);
                at += count;
                found = true;
                break;
            }
        }
        // No fit at some position rejects the whole part.
        if (!found)
            return std::nullopt;
    }
    return tables;
}

TableBlocksReading refused(const QString &error)
{
    TableBlocksReading reading;
    reading.error = error;
    return reading;
}

} // namespace

TableBlocksReading readTableBlocks(const QString &text, int rows, bool sizeFixed)
{
    if (text.size() > kLongestTableText)
        return refused(tr("The text has %1 characters; the tables pasted at once have at most %2.")
                           .arg(text.size())
                           .arg(kLongestTableText));
    const std::vector<Part> parts = partsOf(text);
    if (parts.empty())
        return refused(tr("The text holds no table."));
    TableBlocksReading reading;
    // When the size is not fixed, it stays unset until the first table is read.
    std::optional<int> size;
    if (sizeFixed)
        size = rows;
    for (const Part &part : parts) {
        const TableReading whole = readLines(part, 0, part.lines.size());
        if (whole.ok && (!size || whole.table.rows == *size)) {
            size = whole.table.rows;
            reading.tables.push_back(whole.table);
        } else if (const auto cut = cutPart(part, size.value_or(rows))) {
            size = size.value_or(rows);
            reading.tables.insert(reading.tables.end(), cut->begin(), cut->end());
        } else if (!whole.ok) {
            return refused(whole.error);
        } else {
            return refused(tr("The table from line %1 has %2 rows; the tables here have %3.")
                               .arg(part.firstLine)
                               .arg(whole.table.rows)
                               .arg(*size));
        }
        // The limit is checked after each part, so a single part may carry the count past
        // kMostTables before the text is refused.
        if (reading.tables.size() > std::size_t(kMostTables))
            return refused(tr("The text holds more than %1 tables.").arg(kMostTables));
    }
    reading.ok = true;
    return reading;
}

} // namespace TableText
