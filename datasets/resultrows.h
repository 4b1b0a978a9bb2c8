#pragma once

#include <QString>
#include <QStringList>

// The rows an accepted data set adds to the results list, which both reports copy.
namespace Analysis
{

struct Evaluation;

// Every data set owns this many consecutive rows: its number, chi-square, phi, the
// probability line and a row holding a lone carriage return.
inline constexpr int kResultRowsPerDataSet = 5;

// The index of the first row of data set `dataSet` (counted from 1) in the list.
inline qsizetype firstResultRow(qint64 dataSet)
{
    return kResultRowsPerDataSet * (dataSet - 1);
}

// The number in the chi-square row: the first four characters of the plain decimal text,
// but never fewer than the whole integer part.
QString chiRowNumber(double chi);

// The rows of data set number `dataSet` as the results list shows them.
QStringList resultRows(qint64 dataSet, double chi, double phi, double probability, qint64 rows);
QStringList resultRows(qint64 dataSet, const Evaluation &evaluation);

} // namespace Analysis
