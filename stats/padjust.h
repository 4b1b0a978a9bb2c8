#pragma once

#include <span>
#include <vector>

// p-values adjusted for multiple comparisons, as R's p.adjust computes them: Bonferroni's
// n·p, Holm's step-down maximum and Benjamini and Hochberg's step-up minimum (the
// q-values of the false discovery rate), each at most 1. A NaN p is missing, as R's NA:
// it stays NaN and does not count among the n comparisons.
namespace Analysis
{

enum class PAdjustment { Bonferroni, Holm, BenjaminiHochberg };

std::vector<double> adjustedPValues(std::span<const double> p, PAdjustment method);

} // namespace Analysis
