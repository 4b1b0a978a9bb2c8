#include "batch/csvtext.h"

#include "tableio/csvfield.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Batch
{

void appendDecimal(std::string &line, double value)
{
    if (value == 0) {
        line += '0';
        return;
    }
    if (!std::isfinite(value)) {
        line += std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
        return;
    }
    const double magnitude = std::fabs(value);
    // Wide enough for the longest plain text of a double below 1e15 and any scientific one.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      magnitude >= 1e-6 && magnitude < 1e15 ? std::chars_format::fixed
                                                            : std::chars_format::scientific);
    line.append(buffer, result.ptr);
}

void appendInteger(std::string &line, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, result.ptr);
}

namespace
{

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

// QChar::isSpace for the ASCII characters.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters that call for quotes anywhere in a field.
constexpr std::string_view kSpecials = ",\"\n\r\t;";

bool needsQuotes(std::string_view text)
{
    if (text.empty())
        return false;
    if (text.find_first_of(kSpecials) != std::string_view::npos)
        return true;
    return isAsciiSpace(text.front()) || isAsciiSpace(text.back());
}

bool isFormulaStart(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\'';
}

} // namespace

void appendName(std::string &line, std::string_view name)
{
    if (!isAscii(name)) {
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        line += csvField(neutralisedCsvText(text)).toStdString();
        return;
    }
    // As neutralisedCsvText and then csvField: an apostrophe in front of a formula's start,
    // which itself never calls for quotes at the start of a field.
    const bool neutralised = !name.empty() && isFormulaStart(name.front());
    const bool quoted = neutralised ? name.find_first_of(kSpecials) != std::string_view::npos ||
                                          isAsciiSpace(name.back())
                                    : needsQuotes(name);
    if (quoted)
        line += '"';
    if (neutralised)
        line += '\'';
    for (const char c : name) {
        if (c == '"')
            line += '"';
        line += c;
    }
    if (quoted)
        line += '"';
}

} // namespace Batch
