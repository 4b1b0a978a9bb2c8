#pragma once

#include "batch/columns.h"
#include "batch/resultsink.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

// The Benjamini-Hochberg q-values of a run, which need every table's p before the first line
// can be written. The output lines go to a spill file, an unnamed temporary file the system
// removes however the process ends, and only the two p-values of each line stay in memory
// (16 bytes a line; 40 while the q-values are worked out). Once every table is known, the
// lines are read back and written out with their q-values added.
namespace Batch
{

class QValueSpill
{
public:
    QValueSpill() = default;
    QValueSpill(const QValueSpill &) = delete;
    QValueSpill &operator=(const QValueSpill &) = delete;
    ~QValueSpill();

    // Makes the spill file in `folder`, or in $TMPDIR (or /tmp) where it is empty. Answers
    // an empty text or why it failed.
    QString open(const QString &folder);

    // Lines of output, one p of each kind for each line (NaN where a line has none).
    QString write(std::string_view lines, const std::vector<double> &fisherP,
                  const std::vector<double> &chiSquareP);

    // Works out the q-values and writes every line to `sink` with them added, as the columns
    // ask. Answers an empty text or why it failed.
    QString writeWithQValues(const Columns &columns, ResultSink &sink);

private:
    int m_fd = -1;
    std::vector<double> m_fisher;    // p, then q
    std::vector<double> m_chiSquare; // p, then q
};

} // namespace Batch
