// The reader of pasted tables. Any text gives an answer, never a crash or a long wait; a
// table it accepts keeps within its bounds and drops no line of counts (every line is a
// row but a heading); a separator added at the end of every line changes nothing; and
// written as CSV it reads back as the same table: the same counts and the same names.

#include "fuzzcheck.h"
#include "tableio/tablecells.h"
#include "tableio/tablereader.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace
{

QString describe(const TableText::TableBlock &table)
{
    return TableText::tableBlockCsv(table);
}

bool sameTable(const TableText::TableBlock &a, const TableText::TableBlock &b)
{
    return a.rows == b.rows && a.counts == b.counts && a.rowVariable == b.rowVariable &&
           a.columns == b.columns && a.rowNames == b.rowNames;
}

// The text's lines, Windows and old Mac line ends read as a line end.
QStringList linesOf(const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

// The text with its separator added at the end of every line that holds anything; empty
// when it is separated by spaces, which leave no cell at the end.
QString withSeparatorAtLineEnds(const QString &text)
{
    QStringList lines = linesOf(text);
    QChar separator;
    switch (TableText::findSeparator(lines.join(u'\n'))) {
    case TableText::Separator::Tab:
        separator = u'\t';
        break;
    case TableText::Separator::Semicolon:
        separator = u';';
        break;
    case TableText::Separator::Comma:
        separator = u',';
        break;
    case TableText::Separator::Spaces:
        return {};
    }
    for (QString &line : lines) {
        if (!line.trimmed().isEmpty())
            line += separator;
    }
    return lines.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TableText::isSingleValue(text);
    const TableText::TableReading reading = TableText::readTableBlock(text);
    FUZZ_CHECK(reading.ok == reading.error.isEmpty(), reading.error);
    if (!reading.ok)
        return 0;

    const TableText::TableBlock &table = reading.table;
    FUZZ_CHECK(table.rows >= TableText::kMinRows && table.rows <= TableText::kMaxRows,
               describe(table));
    for (int row = 0; row < TableText::kMaxRows; ++row) {
        for (const qint64 count : table.counts[row]) {
            FUZZ_CHECK(count >= 0 && count <= TableText::kLargestCount, describe(table));
            FUZZ_CHECK(row < table.rows || count == 0, describe(table));
        }
        FUZZ_CHECK(row < table.rows || table.rowNames[row].isEmpty(), describe(table));
    }
    const QStringList lines = linesOf(text);
    const qsizetype filled = std::count_if(
        lines.begin(), lines.end(), [](const QString &line) { return !line.trimmed().isEmpty(); });
    FUZZ_CHECK(table.rows == filled || table.rows == filled - 1, describe(table));

    if (const QString extended = withSeparatorAtLineEnds(text); !extended.isEmpty()) {
        const TableText::TableReading again = TableText::readTableBlock(extended);
        FUZZ_CHECK(again.ok, extended + QLatin1String(" -> ") + again.error);
        FUZZ_CHECK(sameTable(again.table, table),
                   extended + QLatin1String(" read as ") + describe(again.table));
    }

    const QString csv = TableText::tableBlockCsv(table);
    const TableText::TableReading back = TableText::readTableBlock(csv);
    FUZZ_CHECK(back.ok, csv + QLatin1String(" -> ") + back.error);
    FUZZ_CHECK(sameTable(back.table, table),
               csv + QLatin1String(" read as ") + describe(back.table));
    return 0;
}
