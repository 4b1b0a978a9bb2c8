/*
 * Checks the results list that Calculate fills, driving the real window through the
 * MainWindowFixture. Each accepted table adds a block of five rows: a heading such as 2******, the
 * chi-square, phi and probability lines, and a closing row. A refused table adds nothing and shows
 * a message instead, and that message must be queued on m_dialogs before Calculate. The tests
 * compare row texts from listRows, item tooltips and accessible descriptions, the refusal box's
 * detailed text, and the clipboard after Copy. init opens a fresh window for every test and
 * cleanup closes it.
 */
#include "mainwindowfixture.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/resultslist.h"

#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>

// The results list as Calculate fills it: its rows, the exact probability each data set
// carries, the refused table's details and Copy.
class ResultsListTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void twoIdenticalCalculatesGiveTwoDataSets();
    void dataSetsOfDifferentSizes();
    void closingRowLooksEmpty();
    void refusedTableDetailsNameCellsAndExactTest();
    void rowsCarryTheExactProbability();
    void copyAddsTheExactProbability();
};

void ResultsListTest::twoIdenticalCalculatesGiveTwoDataSets()
{
    enterTable({"10", "20", "30", "40"});
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    // Calculating the same table twice adds a second data set rather than replacing the first.
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    QCOMPARE(m_window->dataSets().count(), 2);
    const QStringList rows = listRows();
    QCOMPARE(rows.size(), 10);
    // Row 5 opens the second block, and its three result rows must match the first block's.
    QCOMPARE(rows[5], "2******");
    QCOMPARE(rows.mid(6, 3), rows.mid(1, 3));
}

void ResultsListTest::dataSetsOfDifferentSizes()
{
    // The data set checks below show that size 2 gives a table of 4 rows and size 0 a table of 2
    // rows.
    pickSize(2);
    enterTable({"20", "10", "15", "25", "30", "20", "10", "30"});
    // Return in the last count box runs Calculate, just as the button does.
    QTest::keyClick(m_window->countBox(3), Qt::Key_Return);
    pickSize(0);
    enterTable({"3", "7", "10", "20"});
    m_dialogs->expectMessage(); // refused: expected frequency below 5
    QTest::keyClick(m_window->countBox(3), Qt::Key_Return);
    // The refused table is not counted, so only two data sets follow.
    QCOMPARE(m_dialogs->takeMessages().size(), 1);
    enterTable({"25", "15", "25", "35"});
    QTest::keyClick(m_window->countBox(3), Qt::Key_Return);

    QCOMPARE(m_window->dataSets().count(), 2);
    QCOMPARE(m_window->dataSets().table(1).rows, 4);
    QCOMPARE(m_window->dataSets().table(2).rows, 2);
    const QStringList rows = listRows();
    QCOMPARE(rows.size(), 10);
    // A 4 by 2 table has (4-1)(2-1) = 3 d.f., and a 2 by 2 table has 1.
    QCOMPARE(rows[1], "Chi-Square = 17.2 (with 3 d.f.)");
    QCOMPARE(rows[3], "Probability < 0.001");
    QCOMPARE(rows[5], "2******");
    QCOMPARE(rows[6], "Chi-Square = 3.37 (with 1 d.f.)");
    QVERIFY(rows[8].startsWith("Probability = 0.06"));
}

void ResultsListTest::closingRowLooksEmpty()
{
    enterTable({"10", "20", "30", "40"});
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    QListWidgetItem *closing = m_window->resultsList()->item(4);
    // The closing row's text is only a carriage return. The delegate must display it as an empty
    // string and still give the row the same height as a text row.
    QCOMPARE(closing->text(), "\r");
    auto *delegate = qobject_cast<QStyledItemDelegate *>(m_window->resultsList()->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->displayText(closing->data(Qt::DisplayRole), QLocale()), QString());
    QCOMPARE(m_window->resultsList()->visualItemRect(closing).height(),
             m_window->resultsList()->visualItemRect(m_window->resultsList()->item(3)).height());
}

void ResultsListTest::refusedTableDetailsNameCellsAndExactTest()
{
    // Names reach the details between the isolation marks U+2068 and U+2069, and the markup in the
    // column name stays literal text.
    m_window->rowName(0)->setText("Smoker");
    m_window->columnName(0)->setText("<i>Yes</i>");
    enterTable({"3", "7", "10", "20"});
    QString detailsButton;
    // The action button's text is recorded while the box is still open.
    m_dialogs->expect([&detailsButton, this](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                detailsButton = button->text();
        }
        QCOMPARE(
            box->text(),
            "WARNING!!!\nExpected cell frequencies less than 5\nChi Square analysis not valid!");
        // Expected A = 13 x 10 / 40; Fisher's p for 3 7 / 10 20 is exactly 1 (every
        // other table is less probable). The exact test runs on another thread and may
        // follow a moment after the warning.
        QTRY_COMPARE(box->detailedText(),
                     "Cells whose expected frequency is below 5:\n"
                     "Box A (row \"\u2068Smoker\u2069\", column \"\u2068<i>Yes</i>\u2069\"): 3.25\n"
                     "\n"
                     "Fisher's exact test (two-sided) for the table as entered: p = 1\n"
                     "Unlike the chi-square test, it does not need large expected frequencies.");
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    // waitAnswered must confirm that the queued handler ran before the checks below.
    QVERIFY(m_dialogs->waitAnswered());
    QCOMPARE(detailsButton, "Show Details...");
    // A refused table adds no data set.
    QCOMPARE(m_window->dataSets().count(), 0);
}

void ResultsListTest::rowsCarryTheExactProbability()
{
    pickSize(1);
    enterTable({"12", "8", "9", "11", "7", "13"});
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    // chi = 285/112 with 2 d.f.: the tail is exp(-285/224) = 0.28017...
    const QString note = "Exact upper-tail probability of chi-square 2.545 with 2 d.f.: p = 0.28";
    QCOMPARE(m_window->resultsList()->count(), 5);
    // Each of the five rows of the single data set carries the same note, both as tooltip and as
    // accessible description.
    for (int row = 0; row < 5; ++row) {
        const QListWidgetItem *item = m_window->resultsList()->item(row);
        QCOMPARE(item->toolTip(), note);
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), note);
    }
}

void ResultsListTest::copyAddsTheExactProbability()
{
    enterTable({"10", "20", "30", "40"});
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    enterTable({"25", "15", "25", "35"});
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    QListWidget *list = m_window->resultsList();
    list->setFocus();
    // The selection is set 1's chi-square and phi rows plus all of set 2 from its heading to its
    // closing row. Set 1's probability row is left out.
    for (int row : {1, 2, 5, 6, 7, 8, 9})
        list->item(row)->setSelected(true);

    // 25/56 and 27/8 with 1 d.f.: erfc(sqrt(25/112)) = 0.50404, erfc(sqrt(27/16)) = 0.066193.
    const QString expected =
        "Chi-Square = 0.44 (with 1 d.f.)\n"
        "Phi        = 0.06\n"
        "Exact upper-tail probability of chi-square 0.4464 with 1 d.f.: p = 0.504\n"
        "2******\n"
        "Chi-Square = 3.37 (with 1 d.f.)\n"
        "Phi        = 0.18\n" +
        list->item(8)->text() +
        "\n"
        "Exact upper-tail probability of chi-square 3.375 with 1 d.f.: p = 0.0662\n"
        "\n";
    // Clearing first ensures the comparison sees only what this Copy wrote. The expected text adds
    // each selected data set's exact-probability line, even for set 1, whose probability row is
    // not selected.
    QApplication::clipboard()->clear();
    m_bar->prepareMenus(); // as opening the Edit menu does
    m_bar->item("EditCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), expected);

    QApplication::clipboard()->clear();
    // Ctrl+C on the focused list must give the same text as the Edit menu item.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

QTEST_MAIN(ResultsListTest)
#include "tst_resultslist.moc"
