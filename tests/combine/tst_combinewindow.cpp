/*
 * Drives the stratified-analysis window end to end through the running program. Each test opens
 * the window empty from the Analysis menu, or from data sets selected in the results list, and
 * checks what it shows. The fixture's init opens a fresh program before every test and data row,
 * and cleanup closes it, so no window or data set carries over. Strata reach the window by
 * pasteStrata, by typed edits or by a selection. Results are read back through numbers(), through
 * its visible tables found by accessible name, through copyText() and through the clipboard. Tests
 * that need the exact test wait until computing() turns false, because that result arrives after
 * the paste returns.
 */
#include "combine/combinewindow.h"
#include "combine/forestplot.h"
#include "combine/stratatable.h"
#include "combine/strataworker.h"
#include "details/detailstableview.h"
#include "mainwindowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>

// The window of strata combined, through the whole program: how it opens from a selection
// of data sets and empty, its title, the strata pasted and typed, the numbers landing in
// their places, the exact test arriving from its thread, Copy, the names it follows, and
// what a screen reader reads. The statistics themselves are checked in tests/stats.
class CombineWindowTest : public MainWindowFixture
{
    Q_OBJECT

public:
    // The App is made once in main and kept by reference; every init reopens the program on it.
    explicit CombineWindowTest(App &app) : m_app(app) {}

private Q_SLOTS:
    // QtTest calls init before each test function and before each data row, so every case starts
    // from a newly opened program.
    void init() { openProgram(m_app); }
    void cleanup() { closeWindow(); }

    void smallStrataPasted_data();
    void smallStrataPasted();
    void largerStrataPasted();
    void pasteRefusedChangesNothing_data();
    void pasteRefusedChangesNothing();
    void typedCountsRecompute();
    void combinesTheSelectedDataSets_data();
    void combinesTheSelectedDataSets();
    void contextMenuCombines();
    void differentSizesRefused();
    void tooFewRefused();
    void followsLabelEdits();
    void copyPutsTheWholeWindowOnTheClipboard();
    void readByAssistiveTechnology();
    void escapeInAnEditKeepsTheWindow();

private:
    CombineWindow *openEmpty();
    // Returns null when no combine window is a child of the main window, which the refusal tests
    // check.
    CombineWindow *openWindow() const { return m_window->findChild<CombineWindow *>(); }
    void selectDataSets(const QList<int> &dataSets);
    static QString cellText(CombineWindow *window, const QString &table, int row, int column);
    static QStringList rowOf(CombineWindow *window, const QString &table, const QString &first);

    App &m_app;
};

namespace
{

// The five small strata of the issue, as R's mantelhaen.test takes them.
const QString kSmallStrata = "0 0\n6 5\n\n3 0\n3 6\n\n6 2\n0 4\n\n5 6\n1 0\n\n2 5\n0 0\n";

// Passes when actual lies within relative times |expected| of expected. With expected 0, only an
// exact 0 passes, so the references given here are nonzero.
bool closeTo(double actual, double expected, double relative)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

} // namespace

CombineWindow *CombineWindowTest::openEmpty()
{
    // The menu action opens an empty window. The result is null if no window appears or it is not
    // exposed before qWaitForWindowExposed gives up, so callers can QVERIFY it.
    m_bar->findChild<QAction *>("AnalysisStratified")->trigger();
    CombineWindow *window = openWindow();
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void CombineWindowTest::selectDataSets(const QList<int> &dataSets)
{
    ResultsList *list = m_window->resultsList();
    list->clearSelection();
    for (const int dataSet : dataSets) {
        // Each data set fills five rows of the results list, so data set n starts at row 5 × (n −
        // 1); data set 3 is clicked at row 10. Ctrl with the click adds to the selection, which
        // was cleared above.
        const QRect row = list->visualItemRect(list->item(5 * (dataSet - 1)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    }
}

// Returns an empty string for a missing cell, and a "no table" text when no visible table has that
// accessible name, so a failed QCOMPARE shows what was absent.
QString CombineWindowTest::cellText(CombineWindow *window, const QString &table, int row,
                                    int column)
{
    for (DetailsTableView *view : window->findChildren<DetailsTableView *>()) {
        // Only tables visible in this window count, so a hidden table of the same name is passed
        // over.
        if (view->accessibleName() == table && view->isVisibleTo(window))
            return view->item(row, column) ? view->item(row, column)->text() : QString();
    }
    return QStringLiteral("no table %1").arg(table);
}

// The row of `table` whose first cell is `first`.
QStringList CombineWindowTest::rowOf(CombineWindow *window, const QString &table,
                                     const QString &first)
{
    for (DetailsTableView *view : window->findChildren<DetailsTableView *>()) {
        if (view->accessibleName() != table || !view->isVisibleTo(window))
            continue;
        for (int row = 0; row < view->rowCount(); ++row) {
            if (view->item(row, 0)->text() != first)
                continue;
            QStringList cells;
            for (int column = 0; column < view->columnCount(); ++column)
                cells << view->item(row, column)->text();
            return cells;
        }
    }
    // When nothing matches, the one-element list names the row and the table, which keeps a failed
    // comparison readable.
    return {QStringLiteral("no row %1 in %2").arg(first, table)};
}

void CombineWindowTest::smallStrataPasted_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("separated by empty lines") << kSmallStrata;
    // The same five strata with no blank line between the tables; five strata must still be found.
    QTest::newRow("one after another") << QString(kSmallStrata).replace("\n\n", "\n");
    // Headed tables, comma-separated, with CRLF line ends, a blank line between only some tables,
    // and row labels that differ from stratum to stratum.
    QTest::newRow("with headings, CRLF") << QStringLiteral(
        "Rabbit 1,Yes,No\r\nPenicillin,0,0\r\nNone,6,5\r\nRabbit 2,Yes,No\r\nPenicillin,3,0\r\n"
        "None,3,6\r\n\r\nRabbit 3,Yes,No\r\nP,6,2\r\nN,0,4\r\nRabbit 4,Yes,No\r\nP,5,6\r\nN,1,0\r\n"
        "Rabbit 5,Yes,No\r\nP,2,5\r\nN,0,0\r\n");
    // Every space becomes a tab, the form that counts copied from a spreadsheet take.
    QTest::newRow("tabs, spreadsheet") << QString(kSmallStrata).replace(' ', '\t');
}

// The five strata, none of which could be a data set, pasted into an empty window.
// References: R 4.2.2, mantelhaen.test(x) and mantelhaen.test(x, exact = TRUE) for these
// strata (tests/reference/exactstrata.R); the conditional estimate and its interval solved
// to full precision there, as R prints them only to uniroot's tolerance of 1.2e-4 on its
// scale (R: 10.36102, 1.077401 to 529.8374).
void CombineWindowTest::smallStrataPasted()
{
    QFETCH(QString, text);
    CombineWindow *window = openEmpty();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), "Stratified analysis");
    QCOMPARE(window->strataTable()->strataCount(), 0);
    QVERIFY(window->pasteStrata(text));
    QCOMPARE(window->strataTable()->strataCount(), 5);
    // The exact test finishes after the paste; the QTRY waits for it before any number is read.
    QTRY_VERIFY(!window->computing());

    const Analysis::StrataNumbers &numbers = window->numbers().numbers();
    QVERIFY(numbers.twoByTwo);
    const Analysis::StratifiedTwoByTwo &two = *numbers.twoByTwo;
    // Mantel-Haenszel sums: Σad/n = 18/12 + 24/12 = 3.5 from strata 2 and 3, and Σbc/n = 6/12 =
    // 0.5 from stratum 4; the other strata add zero, so the ratio is 3.5 / 0.5 = 7.
    QVERIFY(closeTo(two.oddsRatio.estimate.value, 7, 1e-9));
    QVERIFY(closeTo(two.oddsRatio.estimate.lower, 1.026712688461668, 1e-9));
    QVERIFY(closeTo(two.oddsRatio.estimate.upper, 47.725133380222566, 1e-9));
    QVERIFY(closeTo(two.cochranMantelHaenszel.corrected.test.statistic, 3.9285714285714288, 1e-9));
    QVERIFY(closeTo(two.cochranMantelHaenszel.corrected.test.p, 0.047472255142918106, 1e-9));
    const Analysis::ExactCommonOddsRatio &exact = *window->numbers().exact();
    // The exact p is compared as text on its first eight decimals, not by a relative tolerance.
    QCOMPARE(QString::number(exact.p, 'f', 8), "0.03994490");
    QVERIFY(closeTo(exact.oddsRatio, 10.361046349488694, 1e-7));
    QVERIFY(closeTo(exact.lower, 1.0773877635180331, 1e-7));
    QVERIFY(closeTo(exact.upper, 531.5127828899347, 1e-7));
    // R's printed values, within uniroot's tolerance on its scale (log for the estimate).
    QVERIFY(std::fabs(std::log(exact.oddsRatio) - std::log(10.36102)) < 1.3e-4);
    QVERIFY(std::fabs(exact.lower - 1.077401) < 1.3e-4);
    // The upper limit is compared through its reciprocal: 1/529.8374 − 1/531.5128 is about 6e-6,
    // well inside the bound, though the limits differ by 1.7.
    QVERIFY(std::fabs(1 / exact.upper - 1 / 529.8374) < 1.3e-4);

    // As the window shows them.
    const QString pooled = "Pooled over the strata: odds of «\u2068Category 1\u2069» in "
                           "«\u2068Category 1\u2069» against «\u2068Category 2\u2069»";
    // mid(1, 2) drops the row's label and keeps the estimate and its interval. The test rows below
    // take three cells: statistic, degrees of freedom and p.
    QCOMPARE(rowOf(window, pooled, "Mantel-Haenszel odds ratio").mid(1, 2),
             (QStringList{"7.00", "1.03 to 47.7"}));
    QCOMPARE(rowOf(window, pooled, "Common odds ratio, conditional maximum likelihood").mid(1, 2),
             (QStringList{"10.4", "1.08 to 532"}));
    QCOMPARE(rowOf(window, "Tests over the strata",
                   "Cochran-Mantel-Haenszel, with continuity correction")
                 .mid(1, 3),
             (QStringList{"3.93", "1", "p = 0.0475"}));
    // The exact test has no degrees of freedom, so that cell is empty.
    QCOMPARE(rowOf(window, "Tests over the strata",
                   "Exact conditional test of a common odds ratio of 1, two-sided")
                 .mid(1, 3),
             (QStringList{"16.0", "", "p = 0.0399"}));
    // The strata with an empty row or column say so; those with a zero say 0.5 was added.
    QCOMPARE(rowOf(window, "Each stratum", window->strataTable()->item(0, 0)->text()).last(),
             "an empty row or column: adds nothing to the Mantel-Haenszel sums");
    // Stratum 2, counts 3 0 / 3 6, becomes 3.5 0.5 / 3.5 6.5, so its odds ratio is 3.5 × 6.5 /
    // (0.5 × 3.5) = 13.0. Its b·c is 0, so it carries 0 % of the Mantel-Haenszel weight. Names are
    // read from the strata table rather than written out.
    QCOMPARE(
        rowOf(window, "Each stratum", window->strataTable()->item(1, 0)->text()).mid(1),
        (QStringList{"13.0", "0.511 to 330", "0", "0 %", "0.5 added to each cell (a zero count)"}));
}

// Strata of 2 x 3: R 4.2.2's mantelhaen.test and vcdExtra's CMHtest ("cor") for the
// Arthritis data by sex (tests/reference/strata.R).
void CombineWindowTest::largerStrataPasted()
{
    CombineWindow *window = openEmpty();
    // The first line of each block names the stratum and its two columns. The three rows that
    // follow give each stratum three rows of two counts.
    QVERIFY(window->pasteStrata("Female,Better,Not\nA,6,19\nB,5,7\nC,16,6\n\n"
                                "Male,Better,Not\nA,7,10\nB,2,0\nC,5,1\n"));
    // The size chooser follows the pasted tables.
    QCOMPARE(window->findChild<QComboBox *>()->currentText(), "2 x 3");
    QCOMPARE(window->strataTable()->item(1, 0)->text(), "Male");
    // The reference row of a larger table is row 1.
    QCOMPARE(rowOf(window, "Tests over the strata",
                   "Generalised Cochran-Mantel-Haenszel test of general association")
                 .mid(1, 3),
             (QStringList{"14.6", "2", "p = 0.000665"}));
    QCOMPARE(rowOf(window, "Tests over the strata", "Mantel test for trend (nonzero correlation)")
                 .mid(1, 3),
             (QStringList{"14.6", "1", "p = 0.000131"}));
    const QString rows = "Each row against the reference row «\u2068Category 1\u2069» over the "
                         "strata";
    // The table holds one line for each row other than the reference row, in order.
    QCOMPARE(cellText(window, rows, 0, 1), "3.19");
    QCOMPARE(cellText(window, rows, 0, 2), "0.809 to 12.6");
    QCOMPARE(cellText(window, rows, 1, 1), "8.07");
    QCOMPARE(cellText(window, rows, 1, 2), "2.55 to 25.5");
    // No forest plot is shown for these strata. computing() is read without waiting, so nothing is
    // left running after this paste.
    QVERIFY(!window->findChild<ForestPlot *>()->isVisibleTo(window));
    QVERIFY(!window->computing());
}

void CombineWindowTest::pasteRefusedChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a line of three counts")
        << "1 2\n3 4\n\n5 6 7\n8 9\n"
        << "The pasted text is not read as strata. Line 4 has 3 counts; each row of a table "
           "has 2.";
    QTest::newRow("a table of another size")
        << "1 2\n3 4\n\n1 2\n3 4\n5 6\n"
        << "The pasted text is not read as strata. The table from line 4 has 3 rows; the "
           "tables here have 2.";
    QTest::newRow("nothing") << "\n \n"
                             << "The pasted text is not read as strata. The text "
                                "holds no table.";
    // 70000 characters, against the limit of 65536 that the message names.
    QTest::newRow("longer than a table file")
        << QString(70000, '1')
        << "The pasted text is not read as strata. The text has 70000 "
           "characters; the tables pasted at once have at most 65536.";
}

void CombineWindowTest::pasteRefusedChangesNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    CombineWindow *window = openEmpty();
    // A valid 2 x 2 goes in first, so the refusal has something to leave alone; copyText() before
    // and after compares the whole window.
    QVERIFY(window->pasteStrata("1 2\n3 4\n"));
    QTRY_VERIFY(!window->computing());
    const QString before = window->copyText();
    // The message box is announced before the paste that raises it. waitAnswered confirms it was
    // shown and answered, and takeMessages must then hold exactly that one message.
    m_dialogs->expectMessage();
    QVERIFY(!window->pasteStrata(text));
    QVERIFY(m_dialogs->waitAnswered());
    QCOMPARE(m_dialogs->takeMessages(), QStringList{message});
    QCOMPARE(window->copyText(), before);
}

void CombineWindowTest::typedCountsRecompute()
{
    CombineWindow *window = openEmpty();
    // Key clicks go to the focus widget, so the window must be active before F2 and the digits can
    // reach the table.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    StrataTable *strata = window->strataTable();
    // The button labelled "&Add stratum" is clicked twice, giving two strata, the second named
    // Stratum 2.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == "&Add stratum") {
            button->click();
            button->click();
        }
    }
    QCOMPARE(strata->strataCount(), 2);
    QCOMPARE(strata->item(1, 0)->text(), "Stratum 2");
    // Typed over as a user does: the current cell, keys, Return.
    const int counts[2][4] = {{10, 20, 30, 40}, {5, 15, 25, 35}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            // F2 opens the cell's edit with its text selected, to be typed over.
            strata->setCurrentCell(row, column + 1);
            QTest::keyClick(strata, Qt::Key_F2);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(edit);
            QTest::keyClicks(edit, QString::number(counts[row][column]));
            // The edit is committed once the key has been handled.
            QTest::keyClick(edit, Qt::Key_Return);
            QTRY_COMPARE(strata->item(row, column + 1)->text(),
                         QString::number(counts[row][column]));
        }
    }
    QCOMPARE(strata->item(1, 4)->text(), "35");
    // Mantel-Haenszel odds ratio: (10*40/100 + 5*35/80) / (20*30/100 + 15*25/80), worked
    // out by hand.
    const double expected = (400.0 / 100 + 175.0 / 80) / (600.0 / 100 + 375.0 / 80);
    QVERIFY(
        closeTo(window->numbers().numbers().twoByTwo->oddsRatio.estimate.value, expected, 1e-12));
    // A count that is not one says so, and nothing is worked out.
    strata->item(0, 2)->setText("2O");
    QVERIFY(!window->numbers().numbers().twoByTwo);
    QVERIFY(window->copyText().contains(
        "Stratum «\u2068Stratum 1\u2069», «\u2068Category 2\u2069» in «\u2068Category 1\u2069»: "
        "\"2O\" is not a whole count from 0 to 99999999999999."));
    // Removing the stratum removes the problem.
    strata->setCurrentCell(0, 1);
    // Row 0 is current, so the stratum with the bad count is the one removed; the valid stratum
    // left gives back the 2 x 2 numbers.
    strata->removeSelectedStrata();
    QCOMPARE(strata->strataCount(), 1);
    QVERIFY(window->numbers().numbers().twoByTwo);
}

void CombineWindowTest::combinesTheSelectedDataSets_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("title");
    QTest::newRow("1, 3 and 4") << QList<int>{1, 3, 4} << "Data sets 1, 3 and 4 combined";
    QTest::newRow("2 and 4") << QList<int>{4, 2} << "Data sets 2 and 4 combined";
    QTest::newRow("all") << QList<int>{1, 2, 3, 4} << "Data sets 1, 2, 3 and 4 combined";
}

void CombineWindowTest::combinesTheSelectedDataSets()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, title);
    // Four 2 x 2 tables, calculated in turn in the main window, become data sets 1 to 4.
    const QStringList tables[] = {{"20", "10", "12", "25"},
                                  {"30", "15", "10", "22"},
                                  {"12", "18", "14", "40"},
                                  {"25", "25", "15", "35"}};
    for (const QStringList &table : tables)
        calculate(table);
    QCOMPARE(m_window->dataSets().count(), 4);
    selectDataSets(selected);
    // Ctrl+K on the results list opens the combine window for the selection.
    QTest::keyClick(m_window->resultsList(), Qt::Key_K, Qt::ControlModifier);
    CombineWindow *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    StrataTable *strata = window->strataTable();
    QCOMPARE(strata->strataCount(), selected.size());
    // Click order does not matter: {4, 2} gives the title "2 and 4" and strata in data-set order,
    // each checked against tables[n − 1].
    QList<int> sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < sorted.size(); ++k) {
        QCOMPARE(strata->item(k, 0)->text(), QStringLiteral("Data set %1").arg(sorted[k]));
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(strata->item(k, 1 + cell)->text(), tables[sorted[k] - 1][cell]);
    }
    // The same selection again brings the same window.
    QTest::keyClick(m_window->resultsList(), Qt::Key_K, Qt::ControlModifier);
    // Only one combine window exists after the repeat, so no second one was made.
    QCOMPARE(m_window->findChildren<CombineWindow *>().size(), 1);
    QTRY_VERIFY(!window->computing());
}

void CombineWindowTest::contextMenuCombines()
{
    // Three data sets of five list rows each fill rows 0 to 14.
    for (int k = 0; k < 3; ++k)
        calculate({"20", "10", "12", "25"});
    ResultsList *list = m_window->resultsList();
    list->setFocus();
    // Shift with the arrow keys selects from the current row on.
    list->setCurrentRow(0);
    // Five Shift+Down steps from row 0 end on row 5, the first row of data set 2, so data sets 1
    // and 2 are selected.
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(list->selectedDataSets(), (std::vector<qint64>{1, 2}));
    QTest::keyClick(list, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The combine entry is the context menu's last action, and Return on it triggers it as a click
    // would.
    QAction *combine = menu->actions().last();
    QCOMPARE(combine->text(), "Co&mbine Data Sets\u2026");
    QVERIFY(combine->isEnabled());
    menu->setActiveAction(combine);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(openWindow());
    QCOMPARE(openWindow()->windowTitle(), "Data sets 1 and 2 combined");
    // A click alone selects one data set, which cannot be combined.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(11)).center());
    QTest::keyClick(list, Qt::Key_Menu);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(!menu->actions().last()->isEnabled());
    menu->close();
    // Shift with a click selects the range.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(list->selectedDataSets(), (std::vector<qint64>{1, 2, 3}));
}

void CombineWindowTest::differentSizesRefused()
{
    calculate({"20", "10", "12", "25"});
    // pickSize(1) makes the next table 2 x 3, as its six counts and the message show.
    pickSize(1);
    calculate({"20", "10", "12", "25", "30", "35"});
    QCOMPARE(m_window->dataSets().count(), 2);
    selectDataSets({1, 2});
    m_dialogs->expectMessage();
    // The refusal comes as a message, and no window is left open.
    m_bar->findChild<QAction *>("AnalysisCombine")->trigger();
    QVERIFY(m_dialogs->waitAnswered());
    QCOMPARE(m_dialogs->takeMessages(),
             QStringList{"Data sets of different sizes can't be combined: data set 1 is a 2 x 2 "
                         "table, data set 2 a 2 x 3 table."});
    QVERIFY(!openWindow());
}

void CombineWindowTest::tooFewRefused()
{
    calculate({"20", "10", "12", "25"});
    selectDataSets({1});
    m_dialogs->expectMessage();
    m_bar->findChild<QAction *>("AnalysisCombine")->trigger();
    QVERIFY(m_dialogs->waitAnswered());
    // Only the start of the message is checked.
    QVERIFY(m_dialogs->takeMessages().value(0).startsWith("Select two or more data sets"));
    QVERIFY(!openWindow());
}

void CombineWindowTest::followsLabelEdits()
{
    CombineWindow *window = openEmpty();
    QVERIFY(window->pasteStrata(kSmallStrata));
    QTRY_VERIFY(!window->computing());
    // Names are edited in the main window, and the open combine window follows without being
    // reopened. Its headers join the row name and the column name as "row: column".
    m_window->columnName(0)->setText("Cured");   // the left column
    m_window->rowName(0)->setText("Penicillin"); // row 1
    m_window->rowName(1)->setText("None");       // row 2
    QCOMPARE(window->strataTable()->horizontalHeaderItem(1)->text(), "Penicillin: Cured");
    // The second combo box lists the column names, with the one just set first.
    QCOMPARE(window->findChildren<QComboBox *>()[1]->itemText(0), "Cured");
    QVERIFY(window->copyText().contains("Pooled over the strata: odds of «\u2068Cured\u2069» in "
                                        "«\u2068Penicillin\u2069» against «\u2068None\u2069»"));
    QCOMPARE(window->findChild<ForestPlot *>()->accessibleName(),
             "Odds of «\u2068Cured\u2069» in «\u2068Penicillin\u2069» against «\u2068None\u2069» "
             "per stratum, with 95 % intervals");
    // A new name computes nothing again: the exact test is there at once.
    QVERIFY(!window->computing());
}

void CombineWindowTest::copyPutsTheWholeWindowOnTheClipboard()
{
    CombineWindow *window = openEmpty();
    QVERIFY(window->pasteStrata(kSmallStrata));
    QTRY_VERIFY(!window->computing());
    // Cleared first, so the comparison cannot pass on text left from before.
    QApplication::clipboard()->clear();
    window->activateWindow();
    // Ctrl+C on the strata table copies the whole window, not only the current cells, as the
    // equality with copyText() shows.
    QTest::keyClick(window->strataTable(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QApplication::clipboard()->text();
    QCOMPARE(text, window->copyText());
    // The copied text has one line per table row, with its cells joined by tabs.
    const QStringList lines = text.split('\n');
    QCOMPARE(lines[0], "Stratified analysis");
    QVERIFY(lines.contains("Strata"));
    QVERIFY(lines.contains("Stratum\tCategory 1: Category 1\tCategory 1: Category 2\t"
                           "Category 2: Category 1\tCategory 2: Category 2"));
    QVERIFY(lines.contains("Stratum 3\t6\t2\t0\t4"));
    // "3 of 5 strata inform" counts strata 2, 3 and 4, the only ones with a nonzero a·d/n or
    // b·c/n.
    QVERIFY(lines.contains("Mantel-Haenszel odds ratio\t7.00\t1.03 to 47.7\t"
                           "Robins-Breslow-Greenland interval\t3 of 5 strata inform"));
    QVERIFY(lines.contains("Cochran-Mantel-Haenszel, without continuity correction\t5.66\t1\t"
                           "p = 0.0174\tas R's mantelhaen.test, correct = FALSE"));
    QVERIFY(text.contains("Mantel-Haenszel pooled (diamond): 7.00 (95 % interval 1.03 to 47.7)"));
}

void CombineWindowTest::readByAssistiveTechnology()
{
    CombineWindow *window = openEmpty();
    QVERIFY(window->pasteStrata(kSmallStrata));
    QTRY_VERIFY(!window->computing());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), "Stratified analysis");
    // Every cell of the strata and of the results is read.
    QAccessibleInterface *strata = QAccessible::queryAccessibleInterface(window->strataTable());
    QVERIFY(strata && strata->tableInterface());
    QCOMPARE(strata->text(QAccessible::Name), "Strata");
    // Row 2 is stratum 3, and column 1 holds its first count, 6.
    QCOMPARE(strata->tableInterface()->cellAt(2, 1)->text(QAccessible::Name), "6");
    QCOMPARE(strata->tableInterface()->columnDescription(1), "Category 1: Category 1");
    // The forest plot says its numbers.
    auto *plot = window->findChild<ForestPlot *>();
    QAccessibleInterface *plotAccessible = QAccessible::queryAccessibleInterface(plot);
    const QString description = plotAccessible->text(QAccessible::Description);
    // The description runs through the strata in order and then the pooled diamond; QVERIFY2
    // prints all of it on failure.
    QVERIFY2(description.startsWith("«\u2068Stratum 1\u2069»: no odds ratio (an empty row or "
                                    "column); «\u2068Stratum 2\u2069»: 13.0 (95 % interval "
                                    "0.511 to 330), 0 % of the weight;"),
             qPrintable(description));
    QVERIFY(description.contains("Mantel-Haenszel pooled (diamond): 7.00 (95 % interval 1.03 "
                                 "to 47.7); a line marks an odds ratio of 1; log scale."));
}

void CombineWindowTest::escapeInAnEditKeepsTheWindow()
{
    CombineWindow *window = openEmpty();
    QVERIFY(window->pasteStrata("1 2\n3 4\n"));
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    StrataTable *strata = window->strataTable();
    strata->setFocus();
    strata->setCurrentCell(0, 1);
    // Typing a digit on the current cell opens an editor, which takes the focus.
    QTest::keyClicks(strata, "9");
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // Escape in the editor throws away the typed 9, leaving the cell at 1, and the window stays
    // open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(strata->item(0, 1)->text(), "1");
    QVERIFY(window->isVisible());
    // A second Escape, now on the table, closes the window; it may be deleted or only hidden, so
    // either passes.
    QTest::keyClick(strata, Qt::Key_Escape);
    QTRY_VERIFY(!openWindow() || !openWindow()->isVisible());
}

int main(int argc, char *argv[])
{
    // The App outlives the test object, which uses it in every init.
    App app(argc, argv);
    CombineWindowTest test(app);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_combinewindow.moc"
