/*
 * Works out a details window's numbers for one table. The constructor starts the two-sided exact
 * test once on the pool. choose() then works out the closed forms and starts the slow part: for a
 * 2 x 2 table, Fisher's comparison keyed by the event column and reference row; for larger tables,
 * the row pairs keyed by the event column alone. Each slow result is kept in its map when it
 * finishes, but is copied into the current details and signalled only if the choices it was
 * started for are still current.
 */
#include "details/detailsnumbers.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>

DetailsNumbers::DetailsNumbers(const Analysis::Table &table, QThreadPool &pool, int eventColumn,
                               int referenceRow, QObject *parent)
    : QObject(parent), m_table(table), m_pool(pool)
{
    // The two-sided exact test needs the counts alone, so it runs once, whatever the choices.
    connect(&m_exactWatcher, &QFutureWatcherBase::finished, this, [this] {
        m_exact = m_exactWatcher.result();
        Q_EMIT arrived();
        Q_EMIT exactTestArrived();
    });
    // This start counts in computations(), as each choose() and each slow start does.
    ++m_computations;
    m_exactWatcher.setFuture(QtConcurrent::run(
        &m_pool, [table] { return Analysis::fisherExactTest(table.usedRows()); }));
    choose(eventColumn, referenceRow);
}

bool DetailsNumbers::computing() const
{
    // Computing until the exact test has arrived and the slow part for this table size is in the
    // current details.
    return !m_exact || (m_table.rows == 2 && !m_details.fisher) ||
           (m_table.rows > 2 && !m_details.pairs);
}

void DetailsNumbers::choose(int eventColumn, int referenceRow)
{
    m_choices = {eventColumn, referenceRow};
    ++m_computations;
    // The details are remade from scratch, so a kept Fisher result or kept row pairs must be
    // copied back in below.
    m_details = Analysis::closedFormDetails(m_table.usedRows(), eventColumn, referenceRow);
    if (m_table.rows != 2) {
        if (const auto known = m_pairsByEvent.find(eventColumn); known != m_pairsByEvent.end())
            m_details.pairs = known->second;
        else if (!m_pairsUnderWay.count(eventColumn))
            startPairs(eventColumn);
        return;
    }
    if (const auto known = m_fisherByChoices.find(m_choices); known != m_fisherByChoices.end())
        m_details.fisher = known->second;
    else if (!m_underWay.count(m_choices))
        startFisherTwoByTwo(m_choices);
}

void DetailsNumbers::startFisherTwoByTwo(const Choices &choices)
{
    ++m_computations;
    m_underWay.insert(choices);
    // A watcher per start: each result is kept under its own choices, and a watcher that
    // goes with this object takes its result with it.
    auto *watcher = new QFutureWatcher<Analysis::FisherTwoByTwo>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, choices] {
        const Analysis::FisherTwoByTwo fisher = watcher->result();
        watcher->deleteLater();
        m_fisherByChoices[choices] = fisher;
        m_underWay.erase(choices);
        if (choices != m_choices)
            return;
        m_details.fisher = fisher;
        Q_EMIT arrived();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [counts = m_table.counts, choices] {
        return Analysis::twoByTwoFisher({counts.data(), 2}, choices.first, choices.second);
    }));
}

void DetailsNumbers::startPairs(int eventColumn)
{
    ++m_computations;
    m_pairsUnderWay.insert(eventColumn);
    auto *watcher = new QFutureWatcher<std::vector<Analysis::RowPair>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, eventColumn] {
        m_pairsByEvent[eventColumn] = watcher->result();
        watcher->deleteLater();
        m_pairsUnderWay.erase(eventColumn);
        // Only the event column matters here; a change of reference row alone leaves these pairs
        // current.
        if (eventColumn != m_choices.first)
            return;
        m_details.pairs = m_pairsByEvent[eventColumn];
        Q_EMIT arrived();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [table = m_table, eventColumn] {
        return Analysis::pairwiseRows(table.usedRows(), eventColumn);
    }));
}
