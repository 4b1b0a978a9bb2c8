#pragma once

#include "stats/exact/fisherexact.h"
#include "textreport/reporttext.h"

#include <chrono>
#include <functional>

class QThreadPool;
class QWidget;

namespace Analysis
{
class DataSets;
}

enum class ExportCsvResult {
    Written,   // the CSV is in the chosen file
    Cancelled, // the user closed the save dialog or stopped the exact tests
    Failed,    // the file could not be written; the user has been told why
};

// Export data sets as CSV: asks for a file with the save dialog (proposed name
// "ChiSquare data sets.csv"), works out Fisher's exact test of every data set on other
// threads, with a progress dialog (and its Cancel) should that take longer than `quiet`,
// and writes the CSV of `dataSets` under `labels` (datasetscsv.h). On failure shows a warning that
// names the file and the reason. The exact tests run on `exactTests`, never on Qt's global pool,
// which Qt's own drawing uses. `exactTest` is Fisher's test; a test may hand in its own.
using ExactTestRun = std::function<Analysis::ExactTest(std::span<const std::array<double, 2>>)>;
ExportCsvResult exportDataSetsInteractively(
    QWidget *parent, const Analysis::DataSets &dataSets, const ReportLabels &labels,
    QThreadPool &exactTests, std::chrono::milliseconds quiet = std::chrono::seconds(1),
    const ExactTestRun &exactTest = [](std::span<const std::array<double, 2>> rows) {
        return Analysis::fisherExactTest(rows);
    });
