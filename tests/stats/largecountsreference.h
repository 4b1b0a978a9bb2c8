#pragma once

#include "tabledetailsreferencetypes.h"

#include <optional>

// Reference values where R's own functions lose digits or fail: counts up to 1e14 and
// limits at the ends of the range. Pasted from tests/reference/largecounts.py (mpmath at
// 50 digits and exact rationals) and tests/reference/conditionaloddsratio.c (every term
// of the conditional distribution summed in 113-bit arithmetic).

// Pearson's chi-square (exact rationals), G^2 (mpmath) and, for more than two rows, the
// trend chi-square (exact rationals).
struct LargeCountTestsReference {
    const char *name;
    Table table;
    double pearson, likelihoodRatio;
    std::optional<double> trend;
};

inline const LargeCountTestsReference kLargeCountTestsReference[] = {
    {"counts near 5e13, 1 from independence",
     {{49999999999999, 50000000000001}, {50000000000001, 49999999999999}},
     8.0e-14,
     8.0e-14,
     {}},
    {"typical 2x2", {{20, 10}, {12, 25}}, 7.7821750321750322, 7.9301241199086623, {}},
    {"2x2 with a zero cell", {{0, 25}, {12, 13}}, 15.789473684210526, 20.490644454199205, {}},
    {"total 1e6, near independence",
     {{250001, 249999}, {249999, 250001}},
     1.6e-5,
     1.6000000000042667e-5,
     {}},
    {"counts near 1e13, expected counts not whole",
     {{12345678901234, 23456789012345}, {12345678901235, 23456789012344}},
     6.1815790847880847e-14,
     6.1815790847880847e-14,
     {}},
    {"counts near 1e14, strong association",
     {{99999999999999, 1}, {1, 99999999999999}},
     199999999999992.0,
     277258872223845.18,
     {}},
    {"2x3, total 2e7, near independence",
     {{1000000, 2000001}, {2000000, 3999999}, {3000001, 6000000}},
     3.6111103086422857e-7,
     3.6111105169755256e-7,
     2.7222215827162108e-7},
    {"2x3, counts near 1e14 and a zero cell",
     {{0, 99999999999999}, {5, 99999999999994}, {3, 99999999999990}},
     4.7500000000000742,
     6.9927848081622088,
     1.6875000000002419},
    {"2x4, counts near 1e14, near independence",
     {{33333333333333, 66666666666667},
      {33333333333334, 66666666666666},
      {33333333333332, 66666666666668},
      {33333333333335, 66666666666665}},
     2.2499999999999944e-13,
     2.2499999999999944e-13,
     3.599999999999991e-14},
};

// Wilson's score interval of events out of trials (mpmath, the closed form at 50 digits).
struct WilsonReference {
    const char *name;
    double events, trials, lower, upper;
};

inline const WilsonReference kWilsonReference[] = {
    {"0 of 330", 0, 330, 0, 0.011506835712569089},
    {"330 of 330", 330, 330, 0.98849316428743091, 1},
    {"0 of 1", 0, 1, 0, 0.79345068562276261},
    {"1 of 1", 1, 1, 0.20654931437723739, 1},
    {"0 of 1e14 - 1", 0, 99999999999999, 0, 3.8414588206940168e-14},
    {"all of 1e14 - 1", 99999999999999, 99999999999999, 0.99999999999996159, 1},
    {"1 of 1e14 - 1", 1, 99999999999999, 1.765245549351549e-15, 5.6649342657588051e-14},
    {"175 of 443", 175, 443, 0.35060056833214098, 0.44127192209109326},
};

// Fisher's one-sided p-values under independence and the conditional maximum-likelihood
// odds ratio with its exact 95 % interval, for the row (a, b) against the reference row
// (c, d), event column first. A p whose term lies beyond e^-800 of the mode's is 0 or 1.
struct LargeCountFisherReference {
    const char *name;
    std::array<double, 4> cells; // a, b, c, d
    double pLess, pGreater, oddsRatio, lower, upper;
};

inline const LargeCountFisherReference kLargeCountFisherReference[] = {
    // mpmath, and the same from the 113-bit sums where both were run
    {"30000000 1 / 1 30000000, an upper limit past 1 / DBL_EPSILON",
     {30000000, 1, 1, 30000000},
     1,
     0,
     538993054787765.4,
     48081620904258.368,
     3.5324208168352191e+16},
    {"1e8 1 / 1 1e8, an estimate past 1 / DBL_EPSILON",
     {100000000, 1, 1, 100000000},
     1,
     0,
     5988811649020157.6,
     534240265891275.21,
     3.9249118367049902e+17},
    {"1e14 - 1 1 / 1 1e14 - 1, the largest odds ratio",
     {99999999999999, 1, 1, 99999999999999},
     1,
     0,
     5.9888116186583962e+27,
     5.3424028030056707e+26,
     3.9249117587046444e+29},
    {"1e14 - 1 12 / 5e13 7e13, a small cell",
     {99999999999999, 12, 50000000000000, 70000000000000},
     1,
     0,
     11666666666666.317,
     6678884238868.3732,
     22578550786858.766},
    {"counts from 94 to 3e13, odds ratio 4e18",
     {28861395346435, 94, 7208, 102438481405},
     1,
     0,
     4.3629310710945831e+18,
     3.5600504224454609e+18,
     5.4061051180556359e+18},
    {"counts near 2e7, spread near 1900 at the estimate",
     {20000000, 10000000, 12000000, 25000000},
     1,
     0,
     4.1666665701219523,
     4.1623987205967958,
     4.1709389813615414},
    {"counts near 5e6, spread 1118, near independence",
     {5000300, 4999700, 4999700, 5000300},
     0.6059487259375199,
     0.39439548165300722,
     1.0002400287905893,
     0.99848769967720695,
     1.0019954332348809},
    {"counts near 5e6, spread 1118, p near 4e-6",
     {5005000, 4995000, 4995000, 5005000},
     0.99999613599000225,
     3.8802098082526461e-6,
     1.0040080118152182,
     1.0022490808428512,
     1.0057700300644734},
    // 113-bit sums
    {"counts near 1e10",
     {9999999999, 5000000000, 5000000000, 9999999999},
     1,
     0,
     3.999999999,
     3.9998079661321585,
     4.0001920414663287},
    {"counts near 1e12",
     {999999999999, 500000000000, 500000000000, 999999999999},
     1,
     0,
     3.99999999999,
     3.9999807963792864,
     4.0000192036966973},
    {"counts near 1e14",
     {99999999999999, 50000000000000, 50000000000000, 99999999999999},
     1,
     0,
     3.9999999999999,
     3.9999980796355894,
     4.0000019203651705},
    {"counts near 5e13, 1 from independence",
     {49999999999999, 50000000000001, 50000000000001, 49999999999999},
     0.49999994358104165,
     0.50000016925687506,
     0.99999999999992,
     0.99999944563850392,
     1.0000005543616434},
    {"counts near 5e11, p near 8e-9",
     {500002000000, 499998000000, 499998000000, 500002000000},
     0.99999999229143454,
     7.708692441239294e-09,
     1.0000160001280008,
     1.0000104564353708,
     1.000021543851363},
    {"counts near 1e9, odds ratio 0.1",
     {123456789, 987654321, 555555555, 444444444},
     0,
     1,
     0.099999999213365384,
     0.099977514581720678,
     0.10002248842371264},
};
