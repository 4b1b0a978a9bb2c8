#pragma once

#include <QString>

// The two conversions between numbers and text that the whole program shares.
namespace Analysis
{

// The value of the longest decimal number at the start of the text: optional
// leading spaces, an optional sign, digits with an optional fraction and exponent,
// read in the C locale whatever the user's locale. A text that does not begin with
// such a number gives 0, so "12a3" is 12 and "A5" is 0. A number too large for a
// double gives an infinity, one too small gives 0.
double textToDouble(const QString &text);

// The text every double is shown with: whole numbers without a decimal point
// ("10"), otherwise the shortest text that reads back to the same double. Plain
// notation for magnitudes from 1e-6 up to 1e15, exponent notation outside.
QString defaultDecimalText(double value);

// The same shortest digits as the default text, always in plain notation: 1.2e-7 gives
// "0.00000012" and 1e20 "100000000000000000000". The result rows cut their numbers from
// this text, so a cut never drops an exponent.
QString plainDecimalText(double value);

} // namespace Analysis
