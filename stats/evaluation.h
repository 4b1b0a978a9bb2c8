#pragma once

#include "stats/table.h"

#include <array>

namespace Analysis
{

// Why a table gets no chi-square.
enum class Refusal {
    None,
    NotFinite,     // a total of 0 or an overflowing sum leaves no finite expected frequency
    SmallExpected, // an expected frequency is below 5
};

// What the results list knows about one table: its total and expected frequencies, and,
// unless it is refused, chi-square (with Yates' correction for 2 x 2), phi, the
// polynomial estimate of the probability and the exact upper-tail probability. A pure
// function of the table, made with the same cell statistics and chi-square sums as a data
// set's details (cellstatistics.h, associationtests.h).
struct Evaluation {
    Table table;
    double total = 0;
    std::array<double, kLetterCount> expected{}; // by letter

    Refusal refusal = Refusal::None;
    double chi = 0;
    double phi = 0;
    double estimate = 0;   // the polynomial estimate, shown only between the thresholds
    double exactTailP = 0; // P(X >= chi) for degreesOfFreedom()

    bool accepted() const { return refusal == Refusal::None; }
    int degreesOfFreedom() const { return table.rows - 1; }
    // A cell whose expected frequency is below 5: the check refuses the table at the first.
    bool smallExpected(int letter) const { return expected.at(letter) < 5; }
};

Evaluation evaluate(const Table &table);

} // namespace Analysis
