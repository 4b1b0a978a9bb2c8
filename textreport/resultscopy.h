#pragma once

#include "datasets/resultrows.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text that Copy puts on the clipboard for selected rows of the results list. Every
// data set owns five consecutive rows; after the selected rows of a data set (before its
// closing empty row) comes one more line, its exact probability, from `exactNotes`
// (entry k for data set k + 1). Rows are listed in list order, one per line; the closing
// row holds a carriage return and becomes an empty line.
QString resultsCopyText(const QStringList &rows, QList<int> selectedRows,
                        const QStringList &exactNotes);
