#include "details/detailstableview.h"
#include "details/detailswindow.h"
#include "details/proportionchart.h"
#include "mainwindowfixture.h"
#include "shell/app.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// The details window through the whole program: how it opens from the results list, one
// per data set, its title, the labels it follows, the keys that close it, the choices
// that recompute it, the exact test arriving and Copy. The numbers themselves are
// checked in tst_detailssheet and tst_tabledetails; here they must land in their places.
class DetailsWindowTest : public MainWindowFixture
{
    Q_OBJECT

public:
    explicit DetailsWindowTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void init()
    {
        openProgram(m_app);
        calculate({"20", "10", "12", "25"});
        QCOMPARE(Module1::gDataCount, 1);
    }
    void cleanup() { closeWindow(); }

    void opensByDoubleClick();
    void opensFromTheContextMenu_data();
    void opensFromTheContextMenu();
    void oneWindowPerDataSet();
    void followsLabelEdits();
    void closeKeys_data();
    void closeKeys();
    void choicesRecompute();
    void exactTestArrives();
    void copyPutsTheWholeWindowOnTheClipboard();
    void readByAssistiveTechnology();

private:
    DetailsWindow *openDetails(qint64 dataSet)
    {
        Q_EMIT m_window->ListBox1->detailsRequested(dataSet);
        return openWindowOf(dataSet);
    }
    DetailsWindow *openWindowOf(qint64 dataSet) const
    {
        for (DetailsWindow *window : m_window->findChildren<DetailsWindow *>()) {
            if (window->dataSet() == dataSet && window->isVisible())
                return window;
        }
        return nullptr;
    }
    static QString cellText(DetailsWindow *window, const QString &table, int row, int column)
    {
        for (DetailsTableView *view : window->findChildren<DetailsTableView *>()) {
            if (view->accessibleName() == table)
                return view->item(row, column) ? view->item(row, column)->text() : QString();
        }
        return QStringLiteral("no table %1").arg(table);
    }

    App &m_app;
};

void DetailsWindowTest::opensByDoubleClick()
{
    ResultsList *list = m_window->ListBox1;
    const QRect row = list->visualItemRect(list->item(2)); // the phi row of data set 1
    // A double click is two clicks, the second one a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    DetailsWindow *details = openWindowOf(1);
    QVERIFY(details);
    QCOMPARE(details->windowTitle(), "Data set 1");
    QVERIFY(!details->isModal());
    QVERIFY(details->isWindow());
    // Beside the main window, wholly on the screen.
    QVERIFY(details->screen()->availableGeometry().contains(details->geometry()));
    QCOMPARE(cellText(details, "Observed counts", 0, 1), "20");
    QCOMPARE(cellText(details, "Observed counts", 2, 3), "67");
}

void DetailsWindowTest::opensFromTheContextMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void DetailsWindowTest::opensFromTheContextMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ResultsList *list = m_window->ListBox1;
    list->setFocus();
    list->setCurrentRow(3);
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text();
    QCOMPARE(items, QStringList({"&Details of data set 1", "&Copy"}));
    QVERIFY(menu->actions()[1]->isEnabled()); // the current row is selected
    QCOMPARE(menu->activeAction(), menu->actions()[0]);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(openWindowOf(1));
    QCOMPARE(openWindowOf(1)->windowTitle(), "Data set 1");
}

void DetailsWindowTest::oneWindowPerDataSet()
{
    calculate({"5", "45", "10", "40"});
    DetailsWindow *first = openDetails(1);
    QVERIFY(first);
    QCOMPARE(openDetails(1), first);
    QCOMPARE(m_window->findChildren<DetailsWindow *>().size(), 1);
    DetailsWindow *second = openDetails(2);
    QVERIFY(second && second != first);
    QCOMPARE(second->windowTitle(), "Data set 2");
    QCOMPARE(cellText(second, "Observed counts", 1, 2), "40");
    // A closed window no longer counts: asking again opens a new one.
    first->close();
    QVERIFY(openDetails(1));
    QVERIFY(openWindowOf(1) != nullptr);
}

void DetailsWindowTest::followsLabelEdits()
{
    DetailsWindow *details = openDetails(1);
    m_window->EditField1->setText("Ill");       // the left column
    m_window->EditField4->setText("Unexposed"); // row 2
    QCOMPARE(cellText(details, "Observed counts", 1, 0), "Unexposed");
    auto *event = details->findChild<QComboBox *>();
    QCOMPARE(event->itemText(0), "Ill");
    QCOMPARE(
        cellText(details, "Each row against the reference row «\u2068Unexposed\u2069»", 0, 0),
        "Odds of «\u2068Ill\u2069» in «\u2068Category 1\u2069» against «\u2068Unexposed\u2069»");
}

void DetailsWindowTest::closeKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void DetailsWindowTest::closeKeys()
{
    QFETCH(QKeySequence, keys);
    DetailsWindow *details = openDetails(1);
    // The offscreen platform leaves its owner active; a desktop activates the new window.
    details->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), details);
    QTest::keySequence(details, keys);
    QTRY_VERIFY(!openWindowOf(1));
}

void DetailsWindowTest::choicesRecompute()
{
    DetailsWindow *details = openDetails(1);
    const QString comparisons = "Each row against the reference row «\u2068Category 2\u2069»";
    QCOMPARE(cellText(details, comparisons, 0, 1), "4.17"); // Woolf's odds ratio, R
    const QList<QComboBox *> choices = details->findChildren<QComboBox *>();
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[1]->currentIndex(), 1); // row 2 is the reference of a 2 x 2
    choices[1]->setCurrentIndex(0);
    const QString againstRow1 = "Each row against the reference row «\u2068Category 1\u2069»";
    QCOMPARE(cellText(details, againstRow1, 0, 0),
             "Odds of «\u2068Category 1\u2069» in «\u2068Category 2\u2069» against «\u2068Category "
             "1\u2069»");
    QCOMPARE(cellText(details, againstRow1, 0, 1), "0.240"); // 1 / 4.17
    choices[0]->setCurrentIndex(1);
    // The right column as event: R's riskratio gives 2.03 for row 2 against row 1.
    QCOMPARE(cellText(details, againstRow1, 1, 1), "2.03");
    QCOMPARE(cellText(details, "Strength of association and proportions", 1, 0),
             "Proportion of «\u2068Category 2\u2069» in «\u2068Category 1\u2069»");
}

void DetailsWindowTest::exactTestArrives()
{
    DetailsWindow *details = openDetails(1);
    const QString tests = "Tests of association";
    // R: fisher.test(matrix(c(20, 12, 10, 25), 2))$p.value = 0.007111.
    QTRY_COMPARE(cellText(details, tests, 3, 3), "p = 0.00711");
    QVERIFY(details->hasExactTest());
    QCOMPARE(cellText(details, tests, 0, 1), "7.78");
    const auto *chart = details->findChild<ProportionChart *>();
    QVERIFY(chart->accessibleDescription().startsWith("«\u2068Category 1\u2069»: 66.7 %"));
}

void DetailsWindowTest::copyPutsTheWholeWindowOnTheClipboard()
{
    DetailsWindow *details = openDetails(1);
    details->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), details);
    QTRY_VERIFY(details->hasExactTest());
    QApplication::clipboard()->clear();
    // Ctrl+C from a table copies the whole window, not the current cell.
    DetailsTableView *table = details->findChild<DetailsTableView *>();
    table->setFocus();
    QTest::keySequence(table, QKeySequence::Copy);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, details->copyText());
    QVERIFY(copied.startsWith("Data set 1\n"));
    QVERIFY(copied.contains("Fisher's exact test, two-sided\t\t\tp = 0.00711"));
    QApplication::clipboard()->clear();
    auto *copy = details->findChild<QPushButton *>();
    QCOMPARE(copy->text(), "&Copy");
    copy->click();
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void DetailsWindowTest::readByAssistiveTechnology()
{
    DetailsWindow *details = openDetails(1);
    QTRY_VERIFY(details->hasExactTest());
    // A window of its own, not a pane: a screen reader announces it by its title.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(details);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), "Data set 1");
    // A cell left empty (Fisher's test has no statistic) is read as such, not skipped.
    DetailsTableView *tests = nullptr;
    for (DetailsTableView *view : details->findChildren<DetailsTableView *>()) {
        if (view->accessibleName() == "Tests of association")
            tests = view;
    }
    QVERIFY(tests);
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(tests)->tableInterface();
    QCOMPARE(table->cellAt(3, 1)->text(QAccessible::Name), "empty");
    QCOMPARE(table->cellAt(3, 3)->text(QAccessible::Name), "p = 0.00711");
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    DetailsWindowTest test(app);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_detailswindow.moc"
