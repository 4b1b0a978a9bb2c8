#include "details/proportionchart.h"
#include "detailswindowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

// The details window through the whole program: how it opens from the results list, one
// per data set, its title, the labels it follows, the keys that close it, the choices
// that recompute it, the exact test arriving, Copy and Ctrl+C, names of any direction and
// length. The numbers themselves are checked in tst_detailssheet and tst_tabledetails;
// here they must land in their places.
class DetailsWindowTest : public DetailsWindowFixture
{
    Q_OBJECT

public:
    explicit DetailsWindowTest(App &app) : DetailsWindowFixture(app) {}

private Q_SLOTS:
    void init() { openWithDataSet(); }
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
    void ctrlCCopiesTheWindowWithTheFocus();
    void readByAssistiveTechnology();
    void rightToLeftNamesStayInside();
    void longNamesAreElidedInTheChoices();
    void whichRowsDiffer();
    void twoByTwoHasNoPairs();
};

void DetailsWindowTest::opensByDoubleClick()
{
    ResultsList *list = m_window->resultsList();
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
    ResultsList *list = m_window->resultsList();
    list->setFocus();
    list->setCurrentRow(3);
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text();
    QCOMPARE(items, QStringList({"&Details of data set 1", "&Copy", "Co&mbine Data Sets\u2026"}));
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
    m_window->columnName(0)->setText("Ill");    // the left column
    m_window->rowName(1)->setText("Unexposed"); // row 2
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

// Ctrl+C copies in the window that has the focus, although the main menu's Copy has the
// same key: the details window copies itself, the main window's list its rows.
void DetailsWindowTest::ctrlCCopiesTheWindowWithTheFocus()
{
    // Copy in the list first, so the main menu's Copy stands enabled.
    ResultsList *list = m_window->resultsList();
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QString rows = QApplication::clipboard()->text();
    QVERIFY2(rows.contains("Chi-Square = 6.47"), qPrintable(rows));
    m_bar->prepareMenus(); // as opening the Edit menu does
    QVERIFY(m_bar->item("EditCopy")->isEnabled());

    QTest::keyClick(list, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(openWindowOf(1));
    DetailsWindow *details = openWindowOf(1);
    details->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), details);
    QTRY_VERIFY(!details->computing());
    QList<QWidget *> targets{details->findChild<DetailsTableView *>(),
                             details->findChild<ProportionChart *>(),
                             details->findChild<QPushButton *>()};
    for (QComboBox *choice : details->findChildren<QComboBox *>())
        targets << choice;
    for (QWidget *target : targets) {
        QApplication::clipboard()->clear();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), details->copyText());
    }

    m_window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_window);
    QApplication::clipboard()->clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), rows);
}

namespace
{

// Whether every character after each closing guillemet of `sentence` shows to the right
// of every character up to it, as in a left-to-right line it must: a right-to-left
// override in a name that leaked out would turn the rest of the line around.
bool namesStayInside(const QString &sentence, const QFont &font)
{
    QTextLayout layout(sentence, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    for (qsizetype close = sentence.indexOf(u'»'); close >= 0;
         close = sentence.indexOf(u'»', close + 1)) {
        qreal rightmostBefore = 0;
        for (int position = 0; position <= close; ++position)
            rightmostBefore = std::max(rightmostBefore, line.cursorToX(position));
        for (int position = int(close) + 1; position <= sentence.size(); ++position) {
            if (line.cursorToX(position) < rightmostBefore)
                return false;
        }
    }
    return true;
}

} // namespace

void DetailsWindowTest::rightToLeftNamesStayInside()
{
    m_window->columnName(0)->setText("\u202ECough"); // a right-to-left override, never closed
    m_window->rowName(1)->setText("\u202EControl");
    DetailsWindow *details = openDetails(1);
    const QString cough = "«\u2068\u202ECough\u2069»";
    const QString control = "«\u2068\u202EControl\u2069»";
    const QString comparison =
        cellText(details, "Each row against the reference row " + control, 0, 0);
    QCOMPARE(comparison, "Odds of " + cough + " in «\u2068Category 1\u2069» against " + control);
    QVERIFY(namesStayInside(comparison, details->font()));
    const QString chartTitle = "Proportion of " + cough + " per row, with Wilson 95 % intervals";
    QVERIFY(headings(details).contains(chartTitle));
    QVERIFY(namesStayInside(chartTitle, details->font()));
    // The same sentence without the isolates turns around: the check sees it.
    QVERIFY(
        !namesStayInside(QString(chartTitle).remove(u'\u2068').remove(u'\u2069'), details->font()));
    // The count boxes are named the same way.
    QCOMPARE(m_window->countBox(3)->accessibleName(),
             "Count for \u2068Variable 2\u2069 \u2068\u202EControl\u2069, \u2068Variable 1\u2069 "
             "\u2068Category 2\u2069 (box D)");
}

// A name of 10,000 characters shows elided in the choices, which stay narrow, and whole in
// their tool tips and to assistive technology.
void DetailsWindowTest::longNamesAreElidedInTheChoices()
{
    const QString name = "Control " + QString(10000, u'M');
    m_window->rowName(1)->setText(name);
    DetailsWindow *details = openDetails(1);
    auto *reference = details->findChildren<QComboBox *>().value(1);
    QCOMPARE(reference->currentIndex(), 1);
    QVERIFY(reference->currentText().startsWith("Control MMM"));
    QVERIFY(reference->currentText().endsWith(u'…'));
    QVERIFY(reference->width() < 300);
    QCOMPARE(reference->itemData(1, Qt::ToolTipRole).toString(), name);
    QCOMPARE(reference->toolTip(), name);
    QAccessibleInterface *choice = QAccessible::queryAccessibleInterface(reference);
    QCOMPARE(choice->text(QAccessible::Value), name);
    // Copy takes the name whole.
    QVERIFY(details->copyText().contains("Reference row: «\u2068" + name + "\u2069»"));
}

// The pairs of rows of a 2 x 3 table, worked out on the pool: R 4.2.2's fisher.test,
// prop.test(correct = FALSE) and p.adjust for every pair (tests/reference/strata.R, the
// "2x3" case of tests/stats/stratareference.h), Newcombe's interval from the same script.
void DetailsWindowTest::whichRowsDiffer()
{
    pickSize(1);
    calculate({"15", "25", "20", "20", "30", "10"});
    QCOMPARE(m_window->dataSets().count(), 2);
    DetailsWindow *details = openDetails(2);
    QVERIFY(details);
    const QString pairs = "Which rows differ";
    QTRY_VERIFY(!details->computing());
    const QString one = "«\u2068Category 1\u2069»", two = "«\u2068Category 2\u2069»",
                  three = "«\u2068Category 3\u2069»";
    const QStringList expected[] = {
        {one + " and " + two, "p = 0.367", "p = 0.367", "p = 0.367", "p = 1", "p = 0.26",
         "p = 0.26", "p = 0.26", "p = 0.779", "-0.125", "-0.324 to 0.0891", "no"},
        {one + " and " + three, "p = 0.00143", "p = 0.0043", "p = 0.0043", "p = 0.0043",
         "p = 0.000723", "p = 0.00217", "p = 0.00217", "p = 0.00217", "-0.375", "-0.546 to -0.158",
         "yes (marked)"},
        {two + " and " + three, "p = 0.0368", "p = 0.0737", "p = 0.0553", "p = 0.111", "p = 0.0209",
         "p = 0.0418", "p = 0.0314", "p = 0.0628", "-0.250", "-0.433 to -0.0379", "no"}};
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = 0; column < 12; ++column)
            cells << cellText(details, pairs, row, column);
        QCOMPARE(cells, expected[row]);
    }
    // After the comparisons with the reference row, and in Copy.
    const QStringList titles = headings(details);
    QVERIFY(titles.indexOf(pairs) >
            titles.indexOf("Each row against the reference row «\u2068Category 1\u2069»"));
    QVERIFY(details->copyText().contains("Which rows differ\nRows\tFisher p\t"));
    QVERIFY(details->copyText().contains(expected[1].join('\t')));
}

void DetailsWindowTest::twoByTwoHasNoPairs()
{
    DetailsWindow *details = openDetails(1);
    QTRY_VERIFY(!details->computing());
    QVERIFY(!details->copyText().contains("Which rows differ"));
    for (const QLabel *label : details->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        QVERIFY(label->text() != "Which rows differ");
    }
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    DetailsWindowTest test(app);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_detailswindow.moc"
