#pragma once

// The logarithm of a binomial probability, log(C(n, x) q^x (1 - q)^(n - x)), accurate to
// a few units in the last place of its size even for n in the billions, by Loader's
// saddle-point form ("Fast and accurate computation of binomial probabilities", 2000):
// Stirling's series for the factorials and the deviance x log(x / nq) + nq - x summed as a
// series where it would cancel. log C(n, x) itself would lose digits: it is the difference
// of numbers near n log n.
//
// With a common q, a product of binomial probabilities over the rows of a 2 x n table
// divided by the probability of the left-column sum is the table's hypergeometric
// probability (the powers of q cancel), and a sum over every completion of a partial table
// is one binomial probability (Vandermonde's identity).
namespace Analysis
{

double logBinomialProbability(double x, double n, double q);

// The deviance of a count x from its mean, x log(x / mean) + mean - x, summed as a series
// where it would cancel; `difference` is x - mean, given by the caller where it knows it
// more exactly than the subtraction of a rounded mean would (the series needs it; away
// from the mean nothing cancels). At x = 0 it is the mean.
double deviance(double x, double mean, double difference);

// log(n!) - log(sqrt(2 pi n) (n / e)^n): for whole n below 16, for any n from 16 on.
double stirlingError(double n);

} // namespace Analysis
