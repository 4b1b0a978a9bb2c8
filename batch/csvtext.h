#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fields of the program's CSV, appended to a line under construction without a QString
// on the way for the common cases: millions of lines pass through here.
namespace Batch
{

// A double as the window's CSV export writes it (datasets/numbertext.h, defaultDecimalText):
// the shortest text that reads back to the same double, whole numbers without a point,
// plain notation from 1e-6 up to below 1e15 and scientific outside; 0 for -0, "nan", "inf"
// and "-inf" for the values that are not finite. tst_csvtext checks that the bytes are the
// same as defaultDecimalText's.
void appendDecimal(std::string &line, double value);

void appendInteger(std::string &line, std::int64_t value);

// A name (UTF-8) as every CSV writer of the program puts one in a field: neutralised as a
// formula (tableio/csvfield.h, neutralisedCsvText) and then quoted as RFC 4180 asks
// (csvField). Text that is not ASCII goes through those functions themselves; invalid UTF-8
// is written with U+FFFD in its place.
void appendName(std::string &line, std::string_view name);

// A fixed text that needs no quotes, such as "exact".
inline void appendWord(std::string &line, std::string_view word)
{
    line.append(word);
}

} // namespace Batch
