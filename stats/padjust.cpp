#include "stats/padjust.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace Analysis
{

namespace
{

// The indices of the p-values that are there, ordered by p (ties in their given order).
std::vector<std::size_t> presentInOrder(std::span<const double> p, bool decreasing)
{
    std::vector<std::size_t> order;
    order.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!std::isnan(p[i]))
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [p, decreasing](std::size_t a, std::size_t b) {
        return decreasing ? p[a] > p[b] : p[a] < p[b];
    });
    return order;
}

} // namespace

std::vector<double> adjustedPValues(std::span<const double> p, PAdjustment method)
{
    std::vector<double> adjusted(p.begin(), p.end());
    const std::vector<std::size_t> order =
        presentInOrder(p, method == PAdjustment::BenjaminiHochberg);
    const double n = double(order.size());
    switch (method) {
    case PAdjustment::Bonferroni:
        for (std::size_t i : order)
            adjusted[i] = std::min(1.0, n * p[i]);
        break;
    case PAdjustment::Holm: {
        // The k-th smallest p times n − k + 1, never below an earlier one.
        double running = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            running = std::max(running, (n - double(k)) * p[order[k]]);
            adjusted[order[k]] = std::min(1.0, running);
        }
        break;
    }
    case PAdjustment::BenjaminiHochberg: {
        // From the largest p down: the i-th smallest p times n / i, never above a later one.
        double running = INFINITY;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const double rank = n - double(k);
            running = std::min(running, n / rank * p[order[k]]);
            adjusted[order[k]] = std::min(1.0, running);
        }
        break;
    }
    }
    return adjusted;
}

} // namespace Analysis
