#include "datasets/resultrows.h"
#include "details/detailsnumbers.h"
#include "detailswindowfixture.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>
#include <QTest>

// The numbers of a details window apart from its texts: worked out when the counts or the
// choices change, never for a new name; Fisher's exact tests on another thread, each
// shown only under the choices it was worked out for.
class DetailsNumbersTest : public DetailsWindowFixture
{
    Q_OBJECT

public:
    explicit DetailsNumbersTest(App &app) : DetailsWindowFixture(app) {}

private Q_SLOTS:
    void init() { openWithDataSet(); }
    void cleanup() { closeWindow(); }

    void listedChiSquareIsTheDetailsOwn_data();
    void listedChiSquareIsTheDetailsOwn();
    void largeCountsOpenAtOnceAndRenamingComputesNothing();
    void aChoiceNeverShowsNumbersOfAnother();
};

void DetailsNumbersTest::listedChiSquareIsTheDetailsOwn_data()
{
    QTest::addColumn<QStringList>("boxes");

    // The whole-count tables of tst_chisquare.
    QTest::newRow("2x2") << QStringList{"10", "20", "30", "40"};
    QTest::newRow("2x2 between thresholds") << QStringList{"25", "15", "25", "35"};
    QTest::newRow("expected exactly 5") << QStringList{"5", "5", "15", "15"};
    QTest::newRow("2x2 nearly independent") << QStringList{"94698", "16", "64160", "10"};
    QTest::newRow("2x3") << QStringList{"12", "8", "9", "11", "7", "13"};
    QTest::newRow("2x3 nearly independent")
        << QStringList{"16701", "19126", "14365", "16451", "14814", "16965"};
    QTest::newRow("2x4") << QStringList{"20", "10", "15", "25", "30", "20", "10", "30"};
    QTest::newRow("2x4 below threshold")
        << QStringList{"20", "20", "20", "20", "20", "20", "20", "25"};
    QTest::newRow("2x5") << QStringList{"10", "20", "15", "15", "20", "10", "25", "5", "5", "25"};
}

// The chi-square of the results list is the details' Yates' chi-square for a 2 x 2 and
// their Pearson's chi-square for a larger table: one formula for both. The list takes
// O - E as the count minus its rounded expected count, the details from the counts
// themselves, which differ only in the last digits of a table near independence.
void DetailsNumbersTest::listedChiSquareIsTheDetailsOwn()
{
    QFETCH(QStringList, boxes);

    const int rows = int(boxes.size() / 2);
    pickSize(rows - 2);
    calculate(boxes);
    QCOMPARE(m_window->dataSets().count(), 2);
    DetailsWindow *details = openDetails(2);
    QVERIFY(details);
    const Analysis::AssociationTests &tests = details->numbers().details().tests;
    const double ownChiSquare = rows == 2 ? tests.yates.value().statistic : tests.pearson.statistic;
    const double listed = m_window->dataSets().evaluation(2).chi;
    QVERIFY2(std::fabs(ownChiSquare - listed) <= 1e-10 * listed,
             qPrintable(QStringLiteral("%1 in the details, %2 listed")
                            .arg(ownChiSquare, 0, 'g', 17)
                            .arg(listed, 0, 'g', 17)));
    QCOMPARE(Analysis::chiRowNumber(ownChiSquare), Analysis::chiRowNumber(listed));
}

// The details of a table of counts near 10^14 open at once and answer keys while the
// exact numbers are still worked out; a new name changes texts and works out nothing.
void DetailsNumbersTest::largeCountsOpenAtOnceAndRenamingComputesNothing()
{
    calculate({"99999999999999", "50000000000000", "50000000000000", "99999999999999"});
    QCOMPARE(m_window->dataSets().count(), 2);
    QElapsedTimer clock;
    clock.start();
    DetailsWindow *details = openDetails(2);
    QVERIFY(details);
    QVERIFY(details->isVisible());
    // A key answered: Ctrl+C copies the window, the closed forms there already. The
    // odds ratio is 99999999999999² / 50000000000000² = 4.00.
    DetailsTableView *table = details->findChild<DetailsTableView *>();
    table->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.contains("Odds of «\u2068Category 1\u2069» in «\u2068Category 1\u2069» against "
                             "«\u2068Category 2\u2069»\t4.00\t"),
             qPrintable(copied));

    const int computations = details->numbers().computations();
    QTest::keyClicks(m_window->rowName(1), " (untreated)");
    QVERIFY(headings(details).contains(
        "Each row against the reference row «\u2068Category 2 (untreated)\u2069»"));
    QCOMPARE(details->numbers().computations(), computations);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

// While Fisher's comparison of one choice is being worked out, another choice comes: the
// first one's numbers, arriving then, never show under the second, whose own show when
// they arrive; going back to the first shows its numbers at once.
void DetailsNumbersTest::aChoiceNeverShowsNumbersOfAnother()
{
    // One thread, held by the test between the computations, sets their order.
    QThreadPool &pool = m_window->exactTests();
    pool.setMaxThreadCount(1);
    QSemaphore first, second;
    const auto release = qScopeGuard([&first, &second] {
        first.release();
        second.release();
    });
    QFuture<void> holdFirst = QtConcurrent::run(&pool, [&first] { first.acquire(); });
    DetailsWindow *details = openDetails(1);
    QFuture<void> holdSecond = QtConcurrent::run(&pool, [&second] { second.acquire(); });
    auto *reference = details->findChildren<QComboBox *>().value(1);
    reference->setCurrentIndex(0);
    const QString againstRow1 = "Each row against the reference row «\u2068Category 1\u2069»";
    QCOMPARE(cellText(details, againstRow1, 3, 1), "computing…");

    first.release(); // the exact test and row 2 as reference arrive
    QTRY_VERIFY(details->hasExactTest());
    QTRY_COMPARE(details->numbers().underWay(), 1);
    QCOMPARE(cellText(details, againstRow1, 3, 1), "computing…");
    QCOMPARE(cellText(details, "Tests of association", 4, 3), "computing…");

    second.release();
    // R: fisher.test(matrix(c(12, 20, 25, 10), 2)) gives 0.245624 (0.0757, 0.746).
    QTRY_COMPARE(cellText(details, againstRow1, 3, 1), "0.246");
    QCOMPARE(cellText(details, againstRow1, 3, 2), "0.0757 to 0.746");
    const int computations = details->numbers().computations();
    reference->setCurrentIndex(1);
    // R: fisher.test(matrix(c(20, 12, 10, 25), 2)) gives 4.07127.
    QCOMPARE(cellText(details, "Each row against the reference row «\u2068Category 2\u2069»", 3, 1),
             "4.07");
    QCOMPARE(details->numbers().computations(), computations + 1); // the closed forms alone
    holdFirst.waitForFinished();
    holdSecond.waitForFinished();
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    DetailsNumbersTest test(app);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_detailsnumbers.moc"
