#pragma once

#include "datasets/datasets.h"
#include "stats/evaluation.h"
#include "stats/exact/fisherexact.h"
#include "textreport/reporttext.h"

#include <QList>
#include <QString>

// Every data set of the run as CSV, for other programs: UTF-8, RFC 4180 quoting, a
// heading line and one line per data set with its number, its number of rows, the names
// (as they are when the file is made; one that a spreadsheet would run as a formula is
// neutralised, tableio/csvfield.h), the counts A to J (empty past the table's rows),
// chi-square (with Yates' correction for a 2 x 2, as the results list gives it), its
// degrees of freedom, phi (from that chi-square), the exact upper-tail probability of the
// chi-square and Fisher's two-sided exact test, with whether its p is exact, estimated, or
// an upper bound ("below").
//
// Every number is written as the shortest decimal text that reads back to the same
// double (defaultDecimalText): nothing is cut, and an exponent appears only below 1e-6 or
// from 1e15 on, where "1e-07" is read by every CSV reader. The heading names are fixed
// English names, the same in every language, so that scripts can find the columns.

struct DataSetCsvRow {
    qint64 number = 0;
    Analysis::Evaluation evaluation; // of an accepted table
    Analysis::ExactTest fisher;
};

// A row for each data set; their Fisher tests are left for the caller, as they may take
// seconds each.
QList<DataSetCsvRow> dataSetCsvRows(const Analysis::DataSets &dataSets);

// The heading fields, in column order.
QStringList dataSetsCsvHeading();

QString dataSetsCsv(const ReportLabels &labels, const QList<DataSetCsvRow> &dataSets);

// Writes the CSV text as UTF-8 with the checked writer (fileio/checkedwrite.h). On
// failure answers false and, when `error` is given, a message naming the file and the
// reason.
bool writeDataSetsCsv(const QString &path, const QString &csv, QString *error = nullptr);
