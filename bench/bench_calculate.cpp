#include "datasets/calculate.h"

#include <QTest>

// How long a Calculate of a 2x5 table takes, from box texts to result rows.
class CalculateBenchmark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calculate2x5()
    {
        const QStringList boxes{"10", "20", "15", "15", "20", "10", "25", "5", "5", "25"};
        QBENCHMARK
        {
            Analysis::DataSets dataSets;
            Analysis::calculate(boxes, 5, dataSets);
        }
    }
};

QTEST_GUILESS_MAIN(CalculateBenchmark)
#include "bench_calculate.moc"
