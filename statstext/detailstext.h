#pragma once

#include <QString>

// How the details of a data set write their numbers; one rule for the whole window.
namespace Analysis
{

// A statistic, an estimate or a limit:
// - three significant digits, trailing zeros kept ("0.500", "2.00"), but never fewer
//   digits than the whole integer part ("12346", not "12300");
// - plain notation where the magnitude, rounded so, is from 0.001 up to below 1e6;
//   scientific otherwise, with three significant digits ("1.23e-05", "4.57e+07");
// - 0 is "0", an infinity "∞" or "-∞", and a value that is not a number "undefined".
QString statisticText(double value);

// A 95 % interval: "1.23 to 4.56".
QString intervalText(double lower, double upper);

// A p as the results list's tooltip writes it ("p = 0.00818", "p = 2.9e-08",
// "p < 1e-300"); "p undefined" where there is none.
QString probabilityText(double p);

} // namespace Analysis
