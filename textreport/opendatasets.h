#pragma once

#include "datasets/datasets.h"
#include "stats/evaluation.h"
#include "textreport/reporttext.h"

#include <QList>
#include <QString>

// The data sets of a file that "Export data sets as CSV…" wrote (tableio/exportedcsv.h),
// worked out to be added to a run after the data sets present, exactly as if each had been
// typed and calculated: each table goes the one Calculate road (datasets/calculate.h). A
// file holds all its data sets or none: a line that is no data set, a table Calculate
// refuses, or more data sets than the run has free places refuses the whole file.
//
// A run has one set of names for all its data sets. When the file's data sets differ in
// their names, the first data set's names are taken, and the user is told once.
struct DataSetsToOpen {
    QString error; // what is wrong, naming the file and the line; then nothing is opened
    QList<Analysis::Evaluation> evaluations; // in the file's order
    ReportLabels names;                      // of the file's first data set
    int differentNamesLine = 0;              // the first line with other names; 0 when none
};

// The data sets of `text`, the content of the file `path`, after those of `present`.
DataSetsToOpen dataSetsToOpen(const QString &path, const QString &text,
                              const Analysis::DataSets &present);

// What the user is told once the data sets are opened, when their names differed.
QString differentNamesMessage(const QString &path, const DataSetsToOpen &opened);
