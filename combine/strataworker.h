#pragma once

#include "statstext/combinedsheet.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

class QThreadPool;

// The numbers of the combined window apart from its texts. The closed forms are worked
// out at once, on any counts; the exact conditional test of strata of 2 x 2, which may
// take seconds at large counts, runs on a pool and arrives later. A result shows only
// for the strata and choices it was worked out for, and each is kept, so coming back to
// earlier choices costs nothing.
class StrataWorker : public QObject
{
    Q_OBJECT

public:
    // The exact tests run on `pool`, which must outlive this object; one still running
    // when it goes goes on there, and its result is dropped.
    explicit StrataWorker(QThreadPool &pool, QObject *parent = nullptr);

    // New strata or choices: the closed forms now, the exact test started unless known or
    // under way.
    void work(const Analysis::StrataInput &input, int eventColumn, int referenceRow);

    const Analysis::StrataNumbers &numbers() const { return m_numbers; }
    // Nothing until it has arrived, and nothing where the strata are not of 2 x 2.
    const std::optional<Analysis::ExactCommonOddsRatio> &exact() const { return m_exact; }
    // The exact test for the current strata is still being worked out.
    bool computing() const;

Q_SIGNALS:
    // The exact test for the current strata and choices has arrived.
    void exactArrived();

private:
    QThreadPool &m_pool;
    Analysis::StrataNumbers m_numbers;
    std::optional<Analysis::ExactCommonOddsRatio> m_exact;
    // The current comparisons, as a key of the results kept and of those under way.
    QByteArray m_key;
    bool m_wantsExact = false;
    QHash<QByteArray, Analysis::ExactCommonOddsRatio> m_known;
    QSet<QByteArray> m_underWay;
};
