#include "details/detailsnumbers.h"
#include "detailswindowfixture.h"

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

    void largeCountsOpenAtOnceAndRenamingComputesNothing();
    void aChoiceNeverShowsNumbersOfAnother();
};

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
    QTest::keyClicks(m_window->EditField4, " (untreated)");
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
