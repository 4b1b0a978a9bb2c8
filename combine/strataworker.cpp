/*
 * Works out the combined window's numbers: work() gives the closed forms at once and, for strata
 * of 2 x 2 only, starts the exact test on the pool unless its key already has a result or one is
 * under way. Results are kept by key, the raw bytes of the comparisons. A finished test is always
 * kept, but it becomes exact() and signals exactArrived() only while its key is still current.
 */
#include "combine/strataworker.h"

#include <QFutureWatcher>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <QThreadPool>

namespace
{

// Results kept: enough for going back and forth between choices and a few edits.
constexpr qsizetype kMostKept = 64;

QByteArray keyOf(const std::vector<Analysis::ComparisonCells> &comparisons)
{
    // Strata whose comparisons are the same byte for byte share one kept result.
    return QByteArray(reinterpret_cast<const char *>(comparisons.data()),
                      qsizetype(comparisons.size() * sizeof(Analysis::ComparisonCells)));
}

} // namespace

StrataWorker::StrataWorker(QThreadPool &pool, QObject *parent) : QObject(parent), m_pool(pool) {}

bool StrataWorker::computing() const
{
    // True from a work() on 2 x 2 strata until their result is set.
    return m_wantsExact && !m_exact;
}

void StrataWorker::work(const Analysis::StrataInput &input, int eventColumn, int referenceRow)
{
    m_numbers = Analysis::strataNumbers(input, eventColumn, referenceRow);
    m_exact.reset();
    m_wantsExact = m_numbers.twoByTwo.has_value();
    if (!m_wantsExact) {
        m_key.clear();
        return;
    }
    const std::vector<Analysis::ComparisonCells> comparisons =
        Analysis::twoByTwoComparisons(input, eventColumn, referenceRow);
    m_key = keyOf(comparisons);
    if (const auto known = m_known.constFind(m_key); known != m_known.constEnd()) {
        m_exact = *known;
        return;
    }
    if (m_underWay.contains(m_key))
        return;
    m_underWay.insert(m_key);
    auto *watcher = new QFutureWatcher<Analysis::ExactCommonOddsRatio>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key = m_key] {
        const Analysis::ExactCommonOddsRatio exact = watcher->result();
        watcher->deleteLater();
        m_underWay.remove(key);
        // At 64 kept, all are dropped before this one goes in.
        if (m_known.size() >= kMostKept)
            m_known.clear();
        m_known.insert(key, exact);
        // A later work() on other strata, or on strata not of 2 x 2, has moved on, so the result
        // is only kept.
        if (key != m_key || !m_wantsExact)
            return;
        m_exact = exact;
        Q_EMIT exactArrived();
    });
    watcher->setFuture(QtConcurrent::run(
        &m_pool, [comparisons] { return Analysis::exactCommonOddsRatio(comparisons); }));
}
