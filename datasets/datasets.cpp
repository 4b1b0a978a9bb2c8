/*
 * Keeps accepted evaluations in a list where data set k sits at index k - 1, so numbers run from 1
 * to count(), and makes the result rows from the kept evaluation.
 */
#include "datasets/datasets.h"

#include "datasets/resultrows.h"

namespace Analysis
{

const Evaluation &DataSets::evaluation(qint64 number) const
{
    Q_ASSERT_X(number >= 1 && number <= count(), "DataSets::evaluation",
               "data set number outside the run");
    return m_evaluations.at(number - 1);
}

QStringList DataSets::resultRows(qint64 number) const
{
    return Analysis::resultRows(number, evaluation(number));
}

qint64 DataSets::add(const Evaluation &evaluation)
{
    Q_ASSERT_X(evaluation.accepted(), "DataSets::add", "a refused table is no data set");
    Q_ASSERT_X(!full(), "DataSets::add", "the run holds kMaxCount data sets");
    m_evaluations.append(evaluation);
    return count();
}

bool DataSets::add(const QList<Evaluation> &evaluations)
{
    // Checked up front so that a list which does not fit adds none of its tables, not just the
    // first few.
    if (evaluations.size() > freePlaces())
        return false;
    for (const Evaluation &evaluation : evaluations)
        add(evaluation);
    return true;
}

} // namespace Analysis
