#pragma once

// The standard normal distribution where the details of a data set need it.
namespace Analysis
{

// P(Z > z), accurate to the last bits through erfc.
double normalUpperTail(double z);

// The z with P(Z > z) = q, for 0 < q < 1; relative accuracy about 1e-15.
double normalUpperQuantile(double q);

// The two-sided 95 % point of the normal distribution, 1.95996...
double normalTwoSided95();

} // namespace Analysis
