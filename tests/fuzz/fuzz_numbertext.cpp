// The two number conversions: any text to a number, read as strtod reads the same
// decimal text, and any double to its default text, which reads back to the same double.

#include "datasets/numbertext.h"
#include "fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where a decimal number starts after the spaces and sign textToDouble skips, or npos when
// the text does not start with one. strtod reads such a text the same way; it also takes
// hexadecimal, "inf" and "nan", which the program's conversion does not.
std::size_t decimalStart(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const bool digit = i < text.size() && isDigit(text[i]);
    const bool point = i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1]);
    const bool hex = i + 1 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x';
    return (digit || point) && !hex ? start : std::string::npos;
}

void checkTextToDouble(const QString &text)
{
    const double value = Analysis::textToDouble(text);
    const std::string utf8 = text.toStdString(); // the bytes the conversion reads
    const std::size_t start = decimalStart(utf8);
    if (start == std::string::npos) {
        FUZZ_CHECK(value == 0, QStringLiteral("%1 from \"%2\"").arg(value).arg(text.left(200)));
        return;
    }
    const double expected = std::strtod(utf8.c_str() + start, nullptr);
    FUZZ_CHECK(sameBits(value, expected), QStringLiteral("%1, strtod %2, from \"%3\"")
                                              .arg(value, 0, 'g', 17)
                                              .arg(expected, 0, 'g', 17)
                                              .arg(text.left(200)));
}

void checkDefaultDecimalText(double value)
{
    const QString text = Analysis::defaultDecimalText(value);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == QLatin1String("nan"), text);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == QLatin1String(value > 0 ? "inf" : "-inf"), text);
        return;
    }
    const std::string bytes = text.toStdString();
    const double back = std::strtod(bytes.c_str(), nullptr);
    // -0 shows as "0".
    FUZZ_CHECK(value == 0 ? sameBits(back, 0.0) : sameBits(back, value),
               QStringLiteral("%1 shown as %2").arg(value, 0, 'g', 17).arg(text));
    FUZZ_CHECK(sameBits(Analysis::textToDouble(text), back), text);

    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e15);
    FUZZ_CHECK(plain != text.contains(QLatin1Char('e')), text);
    if (plain && value == std::trunc(value))
        FUZZ_CHECK(!text.contains(QLatin1Char('.')), text);
    for (const QChar c : text)
        FUZZ_CHECK(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                       c == QLatin1Char('e') || c == QLatin1Char('+'),
                   text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    checkTextToDouble(QString::fromUtf8(bytes, qsizetype(size)));
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        checkDefaultDecimalText(value);
    }
    return 0;
}
