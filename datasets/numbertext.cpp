#include "datasets/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Analysis
{

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the decimal number that starts at text[pos], 0 if none does.
// Accepts digits with an optional fraction ("12", "12.", "12.5", ".5") and an
// exponent only when it has digits ("1e5", but "1e" stops before the e).
std::size_t numberLength(const std::string &text, std::size_t pos)
{
    std::size_t i = pos;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++digits;
        }
        if (digits > 0)
            i = j;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - pos;
}

// from_chars leaves the value alone when it is out of range; tell overflow from
// underflow by the position of the first significant digit plus the exponent.
bool overflows(const std::string &number)
{
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!seenSignificant && c == '0') {
            if (seenPoint)
                --magnitude;
        } else {
            seenSignificant = true;
            if (!seenPoint)
                ++magnitude;
        }
    }
    if (i < number.size()) {
        // The exponent's value, read past any zeros written before its digits. One of
        // more than 15 digits outweighs the digits of any text, so only its sign matters.
        std::size_t j = i + 1;
        const bool negative = number[j] == '-';
        if (number[j] == '+' || negative)
            ++j;
        while (j + 1 < number.size() && number[j] == '0')
            ++j;
        const std::string digits = number.substr(j);
        const long long value = digits.size() > 15 ? 1'000'000'000'000'000 : std::stoll(digits);
        magnitude += negative ? -value : value;
    }
    return magnitude > 0;
}

} // namespace

double textToDouble(const QString &text)
{
    const std::string s = text.toStdString();
    std::size_t pos = 0;
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t length = numberLength(s, pos);
    if (length == 0)
        return 0;

    double value = 0;
    const char *first = s.data() + pos;
    const auto [end, error] = std::from_chars(first, first + length, value);
    if (error == std::errc::result_out_of_range)
        value =
            overflows(std::string(first, length)) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

namespace
{

QString nonFiniteText(double value)
{
    return std::isnan(value) ? QStringLiteral("nan")
                             : (value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
}

QString shortestText(double value, std::chars_format format)
{
    // Wide enough for the longest plain text of a double: 0.(323 zeros)(17 digits).
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    Q_ASSERT(error == std::errc());
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

QString defaultDecimalText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const double magnitude = std::fabs(value);
    return shortestText(value, magnitude >= 1e-6 && magnitude < 1e15
                                   ? std::chars_format::fixed
                                   : std::chars_format::scientific);
}

QString plainDecimalText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return shortestText(value, std::chars_format::fixed);
}

} // namespace Analysis
