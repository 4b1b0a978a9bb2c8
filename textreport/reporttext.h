#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace Analysis
{
class DataSets;
}

// The report of every data set of the run, as one text. The saved file and the printed
// page share it and differ only in the title, how the title line ends and the gap before
// each cell count.

// The names in the main window, read at the moment a report is made.
struct ReportLabels {
    QString columnVariable;
    QString leftColumn;
    QString rightColumn;
    QString rowVariable;
    std::array<QString, 5> rows; // table rows 1 to 5
};

struct ReportStyle {
    QString title;
    QString titleLineEnd;
    QString cellGap;
};

// "ChiSquare analysis", the platform's line end, a tab.
ReportStyle fileReportStyle();
// "Chi-Square analysis", a carriage return, ten spaces.
ReportStyle printedReportStyle();

// The title line, then for each data set its block: heading, row headings and cell lines
// for its rows, its chi-square, phi and probability rows of the results list, and an
// empty line. Body lines end in a single carriage return. Every data set is reported
// under the names as they are now.
QString reportText(const ReportStyle &style, const ReportLabels &labels,
                   const Analysis::DataSets &dataSets);
