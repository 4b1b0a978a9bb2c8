#pragma once

#include "stats/exact/fisherexact.h"
#include "stats/table.h"
#include "stats/tabledetails.h"

#include <QFutureWatcher>
#include <QObject>

#include <map>
#include <optional>
#include <set>
#include <utility>

class QThreadPool;

// The numbers of a data set's details window, apart from its texts: they depend on the
// counts, the event column and the reference row, never on a name. What is quick is
// worked out at once; Fisher's exact tests, which may take long, run on a pool and arrive
// later. A result only ever shows for the choices it was worked out for, and each is
// kept, so coming back to earlier choices costs nothing.
class DetailsNumbers : public QObject
{
    Q_OBJECT

public:
    // The exact tests run on `pool`, which must outlive this object; a test still running
    // when it goes goes on there, and its result is dropped.
    DetailsNumbers(const Analysis::Table &table, QThreadPool &pool, int eventColumn,
                   int referenceRow, QObject *parent = nullptr);

    // New choices: the quick numbers are worked out now, the slow ones started unless
    // known or under way.
    void choose(int eventColumn, int referenceRow);

    // The numbers for the current choices. Fisher's comparison of a 2 x 2 table is empty
    // until it has arrived, and so is the two-sided exact test.
    const Analysis::TableDetails &details() const { return m_details; }
    const std::optional<Analysis::ExactTest> &exactTest() const { return m_exact; }
    // Some number for the current choices is still being worked out.
    bool computing() const;

    // How often numbers were worked out or a slow one started, for tests that check that
    // a change of names works out nothing.
    int computations() const { return m_computations; }
    // Slow numbers started and not yet arrived, whatever their choices.
    int underWay() const
    {
        return int(m_underWay.size() + m_pairsUnderWay.size()) + (m_exact ? 0 : 1);
    }

Q_SIGNALS:
    // A slow number for the current choices has arrived.
    void arrived();
    // The two-sided exact test has arrived, right after arrived().
    void exactTestArrived();

private:
    using Choices = std::pair<int, int>; // the event column and the reference row
    void startFisherTwoByTwo(const Choices &choices);
    void startPairs(int eventColumn);

    Analysis::Table m_table;
    QThreadPool &m_pool;
    Choices m_choices;
    Analysis::TableDetails m_details;
    std::optional<Analysis::ExactTest> m_exact;
    std::map<Choices, Analysis::FisherTwoByTwo> m_fisherByChoices;
    std::set<Choices> m_underWay;
    // Which rows differ, for 2 x 3 to 2 x 5, by event column.
    std::map<int, std::vector<Analysis::RowPair>> m_pairsByEvent;
    std::set<int> m_pairsUnderWay;
    int m_computations = 0;
    QFutureWatcher<Analysis::ExactTest> m_exactWatcher;
};
