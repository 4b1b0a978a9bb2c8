// The reading of a line by the table reader's own functions (tableio/): every line that is
// not plain ASCII in the usual shape, and the words of every message.

#include "batch/lineparser.h"

#include "tableio/countcell.h"
#include "tableio/tablecells.h"
#include "tableio/tablereader.h"

#include <QCoreApplication>
#include <QStringList>

namespace Batch
{

namespace
{

// Looks the text up under the context "BatchLine"; with no translation loaded, the text comes back
// as written.
QString tr(const char *text)
{
    return QCoreApplication::translate("BatchLine", text);
}

// Passes the size along, so a view that has no terminating zero is read only up to its end.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The fields of a line, without the empty ones a separator at the end leaves; the reason
// when it cannot be cut.
struct Fields {
    QStringList cells;
    // Empty when the line could be cut; otherwise cells is empty.
    QString error;
};

// The separator is chosen anew for each line, as the table reader chooses it; lineNumber serves
// only the splitter's message.
Fields fieldsOf(const QString &line, int lineNumber)
{
    const TableText::LineCells cut =
        TableText::splitLine(line, TableText::findSeparator(line), lineNumber);
    if (!cut.error.isEmpty())
        return {{}, cut.error};
    return {TableText::withoutTrailingEmpty(cut, 0), {}};
}

// The name and table are left as they are, so a name set before the counts were read stays with
// the failed line.
void refuse(ParsedLine &parsed, const QString &error)
{
    parsed.kind = ParsedLine::Kind::Error;
    parsed.error = error.toStdString();
}

// Reads the count cells into the table, or says what is wrong with them.
void readCounts(const QStringList &cells, bool named, int lineNumber, ParsedLine &parsed)
{
    // Every cell is checked before the number of cells, so a field that is no count is named even
    // on a line with too many fields.
    for (const QString &cell : cells) {
        if (cell.trimmed().isEmpty())
            return refuse(parsed,
                          tr("Line %1 has an empty field where a count belongs.").arg(lineNumber));
        if (!TableText::isNumeric(cell))
            return refuse(
                parsed,
                tr("Line %1: \"%2\" is not a count.").arg(lineNumber).arg(TableText::shown(cell)));
    }
    const qsizetype counts = cells.size();
    if (counts % 2 != 0 || counts / 2 < Analysis::kMinRows || counts / 2 > Analysis::kMaxRows) {
        QString error = tr("Line %1 has %2 counts; a table has 4, 6, 8 or 10, two for each of "
                           "its 2 to 5 rows.")
                            .arg(lineNumber)
                            .arg(counts);
        // Only an unnamed line with an odd number of counts gets the hint: in "7,1,2,3,4" the 7 is
        // read as a count, making five, where a name would leave four.
        if (!named && counts % 2 != 0)
            error += QLatin1Char(' ') + tr("A first field of numbers is read as a count; to "
                                           "name the line, begin its name with a letter.");
        return refuse(parsed, error);
    }
    Analysis::Table &table = parsed.table;
    table = {};
    table.rows = int(counts / 2);
    double total = 0;
    // Cells go row by row: letter 0 is row 1 left, 1 is row 1 right, 2 is row 2 left; readCount
    // may still refuse a cell that passed isNumeric.
    for (int letter = 0; letter < int(counts); ++letter) {
        qint64 count = 0;
        if (const QString error = TableText::readCount(cells[letter], lineNumber, count);
            !error.isEmpty())
            return refuse(parsed, error);
        table.counts[letter / 2][letter % 2] = double(count);
        total += double(count);
    }
    if (total == 0)
        return refuse(
            parsed, tr("Line %1 has a total of 0; a table needs a count above 0.").arg(lineNumber));
    parsed.kind = ParsedLine::Kind::Table;
}

void readExportLine(const QStringList &cells, int lineNumber,
                    const TableText::ExportedColumns &columns, ParsedLine &parsed)
{
    const TableText::ExportedDataSet dataSet =
        TableText::readExportedLine(cells, columns, lineNumber);
    if (!dataSet.error.isEmpty())
        return refuse(parsed, dataSet.error);
    // The data set's number, as decimal text, is the line's name.
    parsed.name = std::to_string(dataSet.number);
    Analysis::Table &table = parsed.table;
    table = {};
    table.rows = dataSet.table.rows;
    // Only the rows in use are copied; the rest stay zero from the reset above.
    for (int row = 0; row < table.rows; ++row)
        for (int column = 0; column < 2; ++column)
            table.counts[row][column] = double(dataSet.table.counts[row][column]);
    parsed.kind = ParsedLine::Kind::Table;
}

} // namespace

bool isSkippedSlowly(std::string_view line)
{
    const QString text = fromUtf8(line).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return true;
    // Line number 0, as no message is shown; a line that cannot be cut is not skipped, so it
    // reaches parseLine and is reported there.
    const Fields fields = fieldsOf(text, 0);
    return fields.error.isEmpty() && fields.cells.isEmpty();
}

FirstLineReading readFirstLine(std::string_view line)
{
    // A line that cannot be cut, or that has no fields, is taken as data, so its fault is reported
    // when it is read; for example "Name,a,b,c,d" is a heading and "x,1,2,3,4" is data.
    const Fields fields = fieldsOf(fromUtf8(line), 1);
    const QStringList &cells = fields.cells;
    if (!fields.error.isEmpty() || cells.isEmpty())
        return {};
    if (const auto exported = TableText::exportedColumns(cells))
        return {FirstLine::Heading, FileFormat{*exported}};
    for (qsizetype i = 1; i < cells.size(); ++i) {
        if (TableText::isNumeric(cells[i]))
            return {};
    }
    return {FirstLine::Heading, {}};
}

void parseLineSlowly(std::string_view line, int lineNumber, const FileFormat &format,
                     ParsedLine &parsed)
{
    // Cleared first, since the same ParsedLine serves line after line.
    parsed.name.clear();
    parsed.error.clear();
    const Fields fields = fieldsOf(fromUtf8(line), lineNumber);
    if (!fields.error.isEmpty())
        return refuse(parsed, fields.error);
    const QStringList &cells = fields.cells;
    if (format.exported)
        return readExportLine(cells, lineNumber, *format.exported, parsed);
    // With no cells at all nothing is named, and readCounts then refuses zero counts.
    const bool named = !cells.isEmpty() && !TableText::isNumeric(cells.first());
    if (named)
        parsed.name = cells.first().toStdString();
    readCounts(named ? cells.mid(1) : cells, named, lineNumber, parsed);
}

std::string tooLongMessage(int lineNumber)
{
    return tr("Line %1 is longer than %2 bytes, the most a line may hold.")
        .arg(lineNumber)
        .arg(kLongestLine)
        .toStdString();
}

} // namespace Batch
