#pragma once

#include "stats/evaluation.h"

#include <QList>
#include <QStringList>

namespace Analysis
{

// The data sets of a run: the accepted tables, numbered from 1 in the order they came,
// each kept with its evaluation, so that what is shown of it (its rows in the results
// list, its exact note, its block of the report, its line of the CSV export) is made from
// the same values every time. At most kMaxCount, as the results list, the reports and
// the export are laid out for. A data set never changes and never goes; only accepted
// tables come in, one at a time or several at once.
class DataSets
{
public:
    static constexpr qint64 kMaxCount = 100;

    qint64 count() const { return m_evaluations.size(); }
    bool isEmpty() const { return m_evaluations.isEmpty(); }
    bool full() const { return count() >= kMaxCount; }
    qint64 freePlaces() const { return kMaxCount - count(); }

    // Data set `number`, 1 to count().
    const Evaluation &evaluation(qint64 number) const;
    const Table &table(qint64 number) const { return evaluation(number).table; }
    // Its five rows of the results list.
    QStringList resultRows(qint64 number) const;

    // Adds an accepted table as the next data set and answers its number. There must be
    // room.
    qint64 add(const Evaluation &evaluation);
    // Adds every one of the accepted tables, in their order, or none when they do not all
    // fit; answers whether they were added.
    bool add(const QList<Evaluation> &evaluations);

private:
    QList<Evaluation> m_evaluations;
};

} // namespace Analysis
