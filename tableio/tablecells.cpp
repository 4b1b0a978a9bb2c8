/*
 * Cuts lines of table text into cells. findSeparator picks one separator for the whole text, and
 * splitLine applies it to each line, reading quoted cells with their doubled quotes and trimming
 * unquoted ones. withoutTrailingEmpty then drops the empty cells that a final separator leaves.
 * isBlank and isSeparator decide which characters splitLine skips and where a cell ends.
 */
#include "tableio/tablecells.h"

#include "tableio/translation.h"

namespace TableText
{
namespace
{

// A space between or around cells. A tab never is: it separates cells wherever it is
// found outside quotes.
bool isBlank(QChar c)
{
    return c.isSpace() && c != u'\t';
}

bool isSeparator(QChar c, Separator separator)
{
    switch (separator) {
    case Separator::Tab:
        return c == u'\t';
    case Separator::Semicolon:
        return c == u';';
    case Separator::Comma:
        return c == u',';
    case Separator::Spaces:
        return isBlank(c);
    }
    return false;
}

} // namespace

// A quote opens or closes a quoted stretch; a line end closes it, as cells never span
// lines here.
Separator findSeparator(QStringView text)
{
    bool quoted = false;
    bool semicolon = false;
    bool comma = false;
    // A tab outside quotes wins at once. A semicolon anywhere outside quotes beats a comma, so
    // "a,b;c" gives Semicolon.
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\n')
            quoted = false;
        else if (quoted)
            continue;
        else if (c == u'\t')
            return Separator::Tab;
        else if (c == u';')
            semicolon = true;
        else if (c == u',')
            comma = true;
    }
    if (semicolon)
        return Separator::Semicolon;
    return comma ? Separator::Comma : Separator::Spaces;
}

LineCells splitLine(QStringView line, Separator separator, int lineNumber)
{
    LineCells result;
    const qsizetype n = line.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(line[i]))
            ++i;
    };
    const auto add = [&result](const QString &cell, bool quoted) {
        result.cells << cell;
        result.quoted << quoted;
    };
    // A line made only of blanks gives no cells and no error.
    skipBlanks();
    if (i == n)
        return result;
    for (;;) {
        skipBlanks();
        if (i < n && line[i] == u'"') {
            QString cell;
            bool closed = false;
            // A doubled quote inside the cell adds one quote and skips the second.
            for (++i; i < n; ++i) {
                if (line[i] != u'"') {
                    cell += line[i];
                } else if (i + 1 < n && line[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed) {
                result.error = tr("Line %1 has a quote that is not closed.").arg(lineNumber);
                return result;
            }
            skipBlanks();
            // With spaces as the separator, text right after the closing quote starts the next
            // cell: "a"b gives a and b.
            if (i < n && !isSeparator(line[i], separator) && separator != Separator::Spaces) {
                result.error =
                    tr("Line %1 has text after the closing quote of a cell.").arg(lineNumber);
                return result;
            }
            add(cell, true);
        } else {
            const qsizetype start = i;
            while (i < n && !isSeparator(line[i], separator))
                ++i;
            // Two separators in a row give an empty unquoted cell here, since no character is
            // read.
            add(line.mid(start, i - start).trimmed().toString(), false);
        }
        if (i >= n)
            break;
        // A run of blanks counts as one separator, and blanks at the end of the line add no cell.
        if (separator == Separator::Spaces) {
            skipBlanks();
            if (i >= n)
                break;
            continue;
        }
        ++i; // the separator
        if (i >= n) {
            add(QString(), false); // a separator at the end leaves an empty cell
            break;
        }
    }
    return result;
}

QStringList withoutTrailingEmpty(const LineCells &line, qsizetype keep)
{
    qsizetype size = line.cells.size();
    // Example: "1,2," is cut into 1, 2 and an unquoted empty cell; keep 0 gives 1, 2. With keep 3
    // and four cells, at most one cell is dropped.
    while (size > keep && line.cells[size - 1].isEmpty() && !line.quoted[size - 1])
        --size;
    return line.cells.first(size);
}

} // namespace TableText
