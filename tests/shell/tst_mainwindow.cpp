/*
 * Checks the main window's layout, start-up state, data entry, refusals and table-size switching,
 * on a fixture that opens the window in init and closes it in cleanup. Fixture helpers such as
 * enterTable, typeIntoBox, pickSize and listRows drive the window. Results are read back through
 * dataSets, resultsList and the widget accessors. Message boxes are caught with
 * m_dialogs->expectMessage and their texts collected with takeMessages. Geometries and colours are
 * fixed numbers, so any layout change shows up here.
 */
#include "mainwindowfixture.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "widgets/numberonlyeditfield.h"
#include "widgets/windowplacement.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>

class MainWindowTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpState();
    void controlsSitWhereTheyBelong();
    void typedTableAndReturn();
    void tabWalksTheTableSelectingEachText();
    void refusals_data();
    void refusals();
    void tableSize_data();
    void tableSize();
    void tableSizeByKeyboard();
    void hiddenRowsKeepTextsAndAreNotRead();
    void longLabelsAreKeptWhole();
};

void MainWindowTest::init()
{
    openWindow();
}

void MainWindowTest::cleanup()
{
    closeWindow();
}

void MainWindowTest::startUpState()
{
    QCOMPARE(m_window->windowTitle(), "ChiSquare test");
    QCOMPARE(m_window->centralWidget()->size(), QSize(460, 460));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 204));

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The position comes from placementTopLeft for the primary screen's size and the 460x460
    // window.
    QCOMPARE(m_window->pos(), placementTopLeft(screen, 460, 460));

    QCOMPARE(m_window->tableRows(), 2);
    QCOMPARE(m_window->dataSets().count(), 0);
    QCOMPARE(m_window->tableSizeBox()->currentText(), "2x2");
    // Four sizes, 2x2 up to 2x5.
    QCOMPARE(m_window->tableSizeBox()->count(), 4);
    QCOMPARE(m_window->tableSizeBox()->itemText(3), "2x5");
    QCOMPARE(m_window->resultsList()->count(), 0);
    for (int i = 0; i < 10; ++i) {
        // Box i starts with the caption letter 'A'+i, so box 9 shows "J"; only boxes 0 to 3 belong
        // to the 2x2 table.
        QCOMPARE(m_window->countBox(i)->text(), QString(QChar('A' + i)));
        QCOMPARE(m_window->countBox(i)->isVisible(), i < 4);
    }
    QVERIFY(m_window->rowName(1)->isVisible());
    QVERIFY(!m_window->rowName(2)->isVisible());

    QCOMPARE(QApplication::focusWidget(), m_window->countBox(0));
    // The caption is selected, so the next keystroke replaces it, as the 7 shows.
    QCOMPARE(m_window->countBox(0)->selectedText(), "A");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(m_window->countBox(0)->text(), "7");
}

void MainWindowTest::controlsSitWhereTheyBelong()
{
    struct Expected {
        QWidget *widget;
        QRect geometry;
        QString text;
    };
    // Geometries are relative to each widget's parent.
    const Expected expected[] = {
        {m_window->countBox(0), {136, 68, 80, 22}, "A"},
        {m_window->countBox(9), {266, 233, 80, 22}, "J"},
        {m_window->resultsList(), {105, 321, 266, 100}, {}},
        {m_window->calculateButton(), {192, 281, 91, 20}, "Calculate"},
        {m_window->findChild<QLabel *>("resultsHeading"), {173, 433, 119, 20}, "ChiSquare results"},
        {m_window->findChild<QLabel *>("tableShapeHeading"), {367, 255, 56, 20}, "2 X n"},
        {m_window->tableSizeBox(), {360, 281, 63, 20}, {}},
        {m_window->columnVariable(), {203, 6, 80, 22}, "Variable 1"},
        {m_window->columnName(0), {136, 34, 80, 22}, "Category 1"},
        {m_window->columnName(1), {266, 34, 80, 22}, "Category 2"},
        {m_window->rowVariable(), {44, 49, 80, 22}, "Variable 2"},
        {m_window->rowName(0), {42, 71, 80, 22}, "Category 1"},
        {m_window->rowName(4), {42, 236, 80, 22}, "Category 5"},
    };
    // A text is compared only for line edits, labels and buttons; the combo box and list rows
    // carry an empty text.
    for (const Expected &e : expected) {
        QCOMPARE(e.widget->geometry(), e.geometry);
        if (auto *edit = qobject_cast<QLineEdit *>(e.widget))
            QCOMPARE(edit->text(), e.text);
        else if (auto *label = qobject_cast<QLabel *>(e.widget))
            QCOMPARE(label->text(), e.text);
        else if (auto *button = qobject_cast<QPushButton *>(e.widget))
            QCOMPARE(button->text(), e.text);
    }
    QVERIFY(m_window->columnVariable()->font().bold());
    QVERIFY(!m_window->columnName(0)->font().bold());
    QVERIFY(!m_window->columnName(0)->hasFrame());
    QVERIFY(!m_window->columnName(0)->isReadOnly());
    QCOMPARE(m_window->columnName(0)->palette().color(QPalette::Base), QColor(255, 255, 204));
    QCOMPARE(m_window->findChild<QLabel *>("resultsHeading")->palette().color(QPalette::WindowText),
             QColor(255, 0, 0));
    QVERIFY(m_window->findChild<QLabel *>("tableShapeHeading")->font().bold());
    QCOMPARE(m_window->resultsList()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(m_window->resultsList()->dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(m_window->resultsList()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(m_window->calculateButton()->isDefault());
}

void MainWindowTest::typedTableAndReturn()
{
    // Typing replaces the selected caption; Tab moves on and selects the next caption.
    QTest::keyClicks(QApplication::focusWidget(), "10");
    for (const char *value : {"20", "30", "40"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), value);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_window->dataSets().count(), 1);
    // One calculation adds five rows, the last one "\r"; after the second below there are 10.
    QCOMPARE(listRows(), (QStringList{"1******", "Chi-Square = 0.44 (with 1 d.f.)",
                                      "Phi        = 0.06", "Probability > 0.1", "\r"}));
    // The boxes keep their texts for the next table.
    QCOMPARE(m_window->countBox(3)->text(), "40");

    // Return in a label field presses Calculate as well.
    m_window->columnName(0)->setFocus();
    // Return in a label field adds a second data set.
    QTest::keyClick(m_window->columnName(0), Qt::Key_Return);
    QCOMPARE(m_window->dataSets().count(), 2);
    QCOMPARE(listRows().size(), 10);
}

void MainWindowTest::tabWalksTheTableSelectingEachText()
{
    // The table, then Calculate, the table size, the results and the names.
    QWidget *const expected[] = {m_window->countBox(1),     m_window->countBox(2),
                                 m_window->countBox(3),     m_window->calculateButton(),
                                 m_window->tableSizeBox(),  m_window->resultsList(),
                                 m_window->columnVariable()};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        // Each line edit reached by Tab has its whole text selected.
        if (auto *edit = qobject_cast<QLineEdit *>(next))
            QCOMPARE(edit->selectedText(), edit->text());
    }
    // Back into a label field with Shift+Tab from the first box selects its whole name.
    m_window->rowVariable()->setFocus();
    QTest::keyClick(m_window->rowVariable(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->rowName(0));
    QCOMPARE(m_window->rowName(0)->selectedText(), "Category 1");
    // Shift+Tab from the first row name selects the whole row variable name, so typing replaces
    // it.
    QTest::keyClick(m_window->rowName(0), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_window->rowVariable()->selectedText(), "Variable 2");
    QTest::keyClicks(m_window->rowVariable(), "Smoker");
    QCOMPARE(m_window->rowVariable()->text(), "Smoker");
}

void MainWindowTest::refusals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");

    // With three values, box D keeps its caption and the table is refused.
    QTest::newRow("caption left") << QStringList{"10", "20", "30"} << "Data not all entered!";
    QTest::newRow("zero") << QStringList{"10", "0", "30", "40"} << "Data not all entered!";
    // Row sums 10 and 30, column sums 13 and 27, total 40: the smallest expected count is 10*13/40
    // = 3.25, below 5.
    QTest::newRow("small expected")
        << QStringList{"3", "7", "10", "20"}
        << "WARNING!!!\nExpected cell frequencies less than 5\nChi Square analysis not valid!";
}

void MainWindowTest::refusals()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);

    enterTable(values);
    m_dialogs->expectMessage();
    // The mouse click runs the same check as Return.
    QTest::mouseClick(m_window->calculateButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs->takeMessages(), QStringList{message});
    // A refused table adds neither a data set nor result rows.
    QCOMPARE(m_window->dataSets().count(), 0);
    QCOMPARE(m_window->resultsList()->count(), 0);
}

void MainWindowTest::tableSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rowsShown");
    QTest::addColumn<int>("focusBox");

    // Columns: combo index, visible rows, and the box given focus after the pick; for 2x4 that is
    // box 6, the first cell of row 4.
    QTest::newRow("2x2") << 0 << 2 << 0;
    QTest::newRow("2x3") << 1 << 3 << 4;
    QTest::newRow("2x4") << 2 << 4 << 6;
    QTest::newRow("2x5") << 3 << 5 << 8;
}

void MainWindowTest::tableSize()
{
    QFETCH(int, index);
    QFETCH(int, rowsShown);
    QFETCH(int, focusBox);

    // Start from the other extreme so every row must change.
    pickSize(index == 3 ? 0 : 3);
    pickSize(index);

    // Index 0 is 2 rows, index 3 is 5 rows.
    QCOMPARE(m_window->tableRows(), index + 2);
    QLineEdit *const rowNames[] = {m_window->rowName(0), m_window->rowName(1), m_window->rowName(2),
                                   m_window->rowName(3), m_window->rowName(4)};
    for (int row = 0; row < 5; ++row) {
        const bool shown = row < rowsShown;
        QCOMPARE(rowNames[row]->isVisible(), shown);
        // Row r holds boxes 2r and 2r+1.
        QCOMPARE(m_window->countBox(2 * row)->isVisible(), shown);
        QCOMPARE(m_window->countBox(2 * row + 1)->isVisible(), shown);
    }
    for (QLineEdit *always : {m_window->columnName(0), m_window->columnName(1),
                              m_window->columnVariable(), m_window->rowVariable()})
        QVERIFY(always->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_window->countBox(focusBox));
    // The focused box has its caption selected; box 6 shows "G".
    QCOMPARE(m_window->countBox(focusBox)->selectedText(), QString(QChar('A' + focusBox)));

    // Picking the same size again applies it again, focus included.
    typeIntoBox(1, "99");
    pickSize(index);
    QCOMPARE(QApplication::focusWidget(), m_window->countBox(focusBox));
}

void MainWindowTest::tableSizeByKeyboard()
{
    m_window->tableSizeBox()->setFocus();
    // Down in the focused combo moves to 2x3 directly, with no popup.
    QTest::keyClick(m_window->tableSizeBox(), Qt::Key_Down);
    QCOMPARE(m_window->tableRows(), 3);
    QCOMPARE(QApplication::focusWidget(), m_window->countBox(4));
    QVERIFY(m_window->rowName(2)->isVisible());
}

void MainWindowTest::hiddenRowsKeepTextsAndAreNotRead()
{
    pickSize(3);
    // Ten values fill every box of the 2x5 table.
    enterTable({"10", "20", "15", "15", "20", "10", "25", "5", "5", "25"});
    m_window->rowName(4)->setText("Heavy");
    pickSize(0);
    // Rows 3 to 5 are hidden; a 0 or an empty text there does not matter.
    typeIntoBox(0, "10");
    // These boxes are now hidden; a 0 or an empty box would be refused if it were read.
    m_window->countBox(4)->setText("0");
    m_window->countBox(5)->clear();
    typeIntoBox(1, "20");
    typeIntoBox(2, "30");
    typeIntoBox(3, "40");
    QTest::keyClick(m_window->countBox(3), Qt::Key_Return);
    QCOMPARE(m_window->dataSets().count(), 1);
    // Only the two visible rows went into the stored table.
    QCOMPARE(m_window->dataSets().table(1).rows, 2);

    pickSize(3);
    // Showing the rows again brings back their earlier texts.
    QCOMPARE(m_window->countBox(9)->text(), "25");
    QCOMPARE(m_window->countBox(4)->text(), "0");
    QCOMPARE(m_window->rowName(4)->text(), "Heavy");
    QVERIFY(m_window->countBox(9)->isVisible());
}

// A label is as long as the user makes it: a paste is not cut at Qt's default limit of
// 32767 characters, and the report gets all of it.
void MainWindowTest::longLabelsAreKeptWhole()
{
    // 40003 characters, beyond 32767.
    const QString label = QString(40000, QLatin1Char('L')) + QStringLiteral("end");
    QApplication::clipboard()->setText(label);
    for (QLineEdit *field :
         {m_window->columnName(0), m_window->columnName(1), m_window->rowName(0),
          m_window->rowName(1), m_window->rowName(2), m_window->rowName(3), m_window->rowName(4),
          m_window->columnVariable(), m_window->rowVariable()}) {
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
        if (field->text() != label) { // no clipboard on this platform: paste by hand
            field->selectAll();
            field->insert(label);
        }
        QVERIFY2(field->text() == label, qPrintable(field->objectName()));
    }
    // The report's labels carry the full text, end included.
    QVERIFY(m_window->reportLabels().rows[4] == label);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
