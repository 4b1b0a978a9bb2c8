// The quick reading of a line: plain ASCII, a name or none, and counts of digits alone. It
// takes a line only where the table reader would read it the same way, and leaves every
// other line, and every line that is not a table, to linereading.cpp.

#include "batch/lineparser.h"

#include <algorithm>

namespace Batch
{

namespace
{

enum class Separator { Tab, Semicolon, Comma, Spaces };

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

// QChar::isSpace of an ASCII character, and the spaces between cells: every one but a tab.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isBlank(char c)
{
    return isSpace(c) && c != '\t';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// TableText::findSeparator: the first of tab, semicolon and comma outside quotes.
Separator findSeparator(std::string_view line)
{
    bool quoted = false;
    bool semicolon = false;
    bool comma = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\t')
            return Separator::Tab;
        else if (c == ';')
            semicolon = true;
        else if (c == ',')
            comma = true;
    }
    if (semicolon)
        return Separator::Semicolon;
    return comma ? Separator::Comma : Separator::Spaces;
}

bool isSeparator(char c, Separator separator)
{
    switch (separator) {
    case Separator::Tab:
        return c == '\t';
    case Separator::Semicolon:
        return c == ';';
    case Separator::Comma:
        return c == ',';
    case Separator::Spaces:
        return isBlank(c);
    }
    return false;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

struct Cell {
    std::string_view text; // trimmed, or between the quotes
    bool quoted = false;
};

// The cells of the line as TableText::splitLine cuts them, with the empty ones a separator
// at the end leaves dropped; false where that takes the table reader (a quote not closed,
// or text after a closing quote) or the line has more cells than a table.
constexpr int kMostCells = 1 + Analysis::kLetterCount;
bool cutLine(std::string_view line, Separator separator, std::array<Cell, kMostCells> &cells,
             int &count)
{
    count = 0;
    const std::size_t n = line.size();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(line[i]))
            ++i;
    };
    const auto add = [&](Cell cell) {
        if (count == kMostCells)
            return false;
        cells[count++] = cell;
        return true;
    };
    skipBlanks();
    if (i == n)
        return true;
    for (;;) {
        skipBlanks();
        if (i < n && line[i] == '"') {
            const std::size_t start = ++i;
            while (i < n && line[i] != '"')
                ++i;
            // A doubled quote inside, or none closing: the table reader's.
            if (i == n || (i + 1 < n && line[i + 1] == '"'))
                return false;
            const std::string_view text = line.substr(start, i - start);
            ++i;
            const bool spaced = i == n || isBlank(line[i]);
            skipBlanks();
            // Text right after the closing quote: a new cell between spaces, which the table
            // reader works out; an error between other separators.
            if (separator == Separator::Spaces ? !spaced
                                               : i < n && !isSeparator(line[i], separator))
                return false;
            if (!add({text, true}))
                return false;
        } else {
            const std::size_t start = i;
            while (i < n && !isSeparator(line[i], separator))
                ++i;
            if (!add({trimmed(line.substr(start, i - start)), false}))
                return false;
        }
        if (i >= n)
            break;
        if (separator == Separator::Spaces) {
            skipBlanks();
            if (i >= n)
                break;
            continue;
        }
        ++i; // the separator
        if (i >= n) {
            if (!add({{}, false}))
                return false;
            break;
        }
    }
    while (count > 0 && cells[count - 1].text.empty() && !cells[count - 1].quoted)
        --count;
    return true;
}

// A count of digits alone, with up to 14 after any leading zeros, as readCount takes it.
bool readDigits(std::string_view text, double &count)
{
    if (text.empty())
        return false;
    std::int64_t value = 0;
    int significant = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        if (significant > 0 || c != '0')
            ++significant;
        value = value * 10 + (c - '0');
        if (significant > 14)
            return false;
    }
    count = double(value);
    return true;
}

// The first cell as a name, where it is surely not a number: empty, or beginning with a
// character no number begins with. The table reader decides the rest.
bool isSurelyName(std::string_view text)
{
    const std::string_view start = trimmed(text);
    return start.empty() || !(isDigit(start.front()) || start.front() == '+' ||
                              start.front() == '-' || start.front() == '.' || start.front() == ',');
}

bool parseQuickly(std::string_view line, ParsedLine &parsed)
{
    if (!isAscii(line))
        return false;
    std::array<Cell, kMostCells> cells;
    int count = 0;
    if (!cutLine(line, findSeparator(line), cells, count) || count == 0)
        return false;
    double first = 0;
    const bool named = !readDigits(cells[0].text, first);
    if (named && !isSurelyName(cells[0].text))
        return false;
    const int counts = named ? count - 1 : count;
    if (counts % 2 != 0 || counts / 2 < Analysis::kMinRows || counts / 2 > Analysis::kMaxRows)
        return false;
    Analysis::Table &table = parsed.table;
    table = {};
    table.rows = counts / 2;
    double total = 0;
    for (int letter = 0; letter < counts; ++letter) {
        const Cell &cell = cells[named ? letter + 1 : letter];
        double &value = table.counts[letter / 2][letter % 2];
        if (!readDigits(cell.text, value))
            return false;
        total += value;
    }
    if (total == 0)
        return false;
    parsed.kind = ParsedLine::Kind::Table;
    if (named)
        parsed.name.assign(cells[0].text);
    else
        parsed.name.clear();
    parsed.error.clear();
    return true;
}

} // namespace

bool isSkipped(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#')
        return true;
    // A line of digits or letters holds something; only one of separators, quotes or other
    // characters needs the table reader.
    const unsigned char first = (unsigned char)text.front();
    if (first < 0x80 && first != ',' && first != ';' && first != '"')
        return false;
    return isSkippedSlowly(line);
}

void parseLine(std::string_view line, int lineNumber, const FileFormat &format, ParsedLine &parsed)
{
    if (!format.exported && parseQuickly(line, parsed))
        return;
    parseLineSlowly(line, lineNumber, format, parsed);
}

} // namespace Batch
