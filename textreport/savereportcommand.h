#pragma once

#include "textreport/reporttext.h"

class QWidget;

namespace Analysis
{
class DataSets;
}

enum class SaveReportResult {
    Written,   // the report is in the chosen file
    Cancelled, // the user closed the save dialog; nothing was written
    Failed,    // the file could not be written; the user has been told why
};

// Save as text: asks for a file with the save dialog (proposed name "ChiSquare analysis",
// no filter, no extension added), writes the report of `dataSets` under `labels`, and on
// failure shows a warning that names the file and the reason. `parent` may be null for a
// dialog that belongs to no window.
SaveReportResult saveReportInteractively(QWidget *parent, const Analysis::DataSets &dataSets,
                                         const ReportLabels &labels);
