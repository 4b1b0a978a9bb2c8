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
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 204));

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(m_window->pos(), placementTopLeft(screen, 460, 460));

    QCOMPARE(m_window->tableRows(), 2);
    QCOMPARE(m_window->dataSets().count(), 0);
    QCOMPARE(m_window->PopupMenu1->currentText(), "2x2");
    QCOMPARE(m_window->PopupMenu1->count(), 4);
    QCOMPARE(m_window->PopupMenu1->itemText(3), "2x5");
    QCOMPARE(m_window->ListBox1->count(), 0);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(m_window->DataBox(i)->text(), QString(QChar('A' + i)));
        QCOMPARE(m_window->DataBox(i)->isVisible(), i < 4);
    }
    QVERIFY(m_window->EditField4->isVisible());
    QVERIFY(!m_window->EditField5->isVisible());

    QCOMPARE(QApplication::focusWidget(), m_window->DataBox(0));
    QCOMPARE(m_window->DataBox(0)->selectedText(), "A");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(m_window->DataBox(0)->text(), "7");
}

void MainWindowTest::controlsSitWhereTheyBelong()
{
    struct Expected {
        QWidget *widget;
        QRect geometry;
        QString text;
    };
    const Expected expected[] = {
        {m_window->DataBox(0), {136, 68, 80, 22}, "A"},
        {m_window->DataBox(9), {266, 233, 80, 22}, "J"},
        {m_window->ListBox1, {105, 321, 266, 100}, {}},
        {m_window->PushButton1, {192, 281, 91, 20}, "Calculate"},
        {m_window->StaticText8, {173, 433, 119, 20}, "ChiSquare results"},
        {m_window->StaticText9, {367, 255, 56, 20}, "2 X n"},
        {m_window->PopupMenu1, {360, 281, 63, 20}, {}},
        {m_window->EditField8, {203, 6, 80, 22}, "Variable 1"},
        {m_window->EditField1, {136, 34, 80, 22}, "Category 1"},
        {m_window->EditField2, {266, 34, 80, 22}, "Category 2"},
        {m_window->EditField9, {44, 49, 80, 22}, "Variable 2"},
        {m_window->EditField3, {42, 71, 80, 22}, "Category 1"},
        {m_window->EditField7, {42, 236, 80, 22}, "Category 5"},
    };
    for (const Expected &e : expected) {
        QCOMPARE(e.widget->geometry(), e.geometry);
        if (auto *edit = qobject_cast<QLineEdit *>(e.widget))
            QCOMPARE(edit->text(), e.text);
        else if (auto *label = qobject_cast<QLabel *>(e.widget))
            QCOMPARE(label->text(), e.text);
        else if (auto *button = qobject_cast<QPushButton *>(e.widget))
            QCOMPARE(button->text(), e.text);
    }
    QVERIFY(m_window->EditField8->font().bold());
    QVERIFY(!m_window->EditField1->font().bold());
    QVERIFY(!m_window->EditField1->hasFrame());
    QVERIFY(!m_window->EditField1->isReadOnly());
    QCOMPARE(m_window->EditField1->palette().color(QPalette::Base), QColor(255, 255, 204));
    QCOMPARE(m_window->StaticText8->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(m_window->StaticText9->font().bold());
    QCOMPARE(m_window->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(m_window->ListBox1->dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(m_window->ListBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(m_window->PushButton1->isDefault());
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
    QCOMPARE(listRows(), (QStringList{"1******", "Chi-Square = 0.44 (with 1 d.f.)",
                                      "Phi        = 0.06", "Probability > 0.1", "\r"}));
    // The boxes keep their texts for the next table.
    QCOMPARE(m_window->DataBox(3)->text(), "40");

    // Return in a label field presses Calculate as well.
    m_window->EditField1->setFocus();
    QTest::keyClick(m_window->EditField1, Qt::Key_Return);
    QCOMPARE(m_window->dataSets().count(), 2);
    QCOMPARE(listRows().size(), 10);
}

void MainWindowTest::tabWalksTheTableSelectingEachText()
{
    // The table, then Calculate, the table size, the results and the names.
    QWidget *const expected[] = {m_window->DataBox(1),  m_window->DataBox(2), m_window->DataBox(3),
                                 m_window->PushButton1, m_window->PopupMenu1, m_window->ListBox1,
                                 m_window->EditField8};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        if (auto *edit = qobject_cast<QLineEdit *>(next))
            QCOMPARE(edit->selectedText(), edit->text());
    }
    // Back into a label field with Shift+Tab from the first box selects its whole name.
    m_window->EditField9->setFocus();
    QTest::keyClick(m_window->EditField9, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->EditField3);
    QCOMPARE(m_window->EditField3->selectedText(), "Category 1");
    QTest::keyClick(m_window->EditField3, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_window->EditField9->selectedText(), "Variable 2");
    QTest::keyClicks(m_window->EditField9, "Smoker");
    QCOMPARE(m_window->EditField9->text(), "Smoker");
}

void MainWindowTest::refusals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");

    QTest::newRow("caption left") << QStringList{"10", "20", "30"} << "Data not all entered!";
    QTest::newRow("zero") << QStringList{"10", "0", "30", "40"} << "Data not all entered!";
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
    QTest::mouseClick(m_window->PushButton1, Qt::LeftButton);
    QCOMPARE(m_dialogs->takeMessages(), QStringList{message});
    QCOMPARE(m_window->dataSets().count(), 0);
    QCOMPARE(m_window->ListBox1->count(), 0);
}

void MainWindowTest::tableSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rowsShown");
    QTest::addColumn<int>("focusBox");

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

    QCOMPARE(m_window->tableRows(), index + 2);
    QLineEdit *const rowNames[] = {m_window->EditField3, m_window->EditField4, m_window->EditField5,
                                   m_window->EditField6, m_window->EditField7};
    for (int row = 0; row < 5; ++row) {
        const bool shown = row < rowsShown;
        QCOMPARE(rowNames[row]->isVisible(), shown);
        QCOMPARE(m_window->DataBox(2 * row)->isVisible(), shown);
        QCOMPARE(m_window->DataBox(2 * row + 1)->isVisible(), shown);
    }
    for (QLineEdit *always :
         {m_window->EditField1, m_window->EditField2, m_window->EditField8, m_window->EditField9})
        QVERIFY(always->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_window->DataBox(focusBox));
    QCOMPARE(m_window->DataBox(focusBox)->selectedText(), QString(QChar('A' + focusBox)));

    // Picking the same size again applies it again, focus included.
    typeIntoBox(1, "99");
    pickSize(index);
    QCOMPARE(QApplication::focusWidget(), m_window->DataBox(focusBox));
}

void MainWindowTest::tableSizeByKeyboard()
{
    m_window->PopupMenu1->setFocus();
    QTest::keyClick(m_window->PopupMenu1, Qt::Key_Down);
    QCOMPARE(m_window->tableRows(), 3);
    QCOMPARE(QApplication::focusWidget(), m_window->DataBox(4));
    QVERIFY(m_window->EditField5->isVisible());
}

void MainWindowTest::hiddenRowsKeepTextsAndAreNotRead()
{
    pickSize(3);
    enterTable({"10", "20", "15", "15", "20", "10", "25", "5", "5", "25"});
    m_window->EditField7->setText("Heavy");
    pickSize(0);
    // Rows 3 to 5 are hidden; a 0 or an empty text there does not matter.
    typeIntoBox(0, "10");
    m_window->DataBox(4)->setText("0");
    m_window->DataBox(5)->clear();
    typeIntoBox(1, "20");
    typeIntoBox(2, "30");
    typeIntoBox(3, "40");
    QTest::keyClick(m_window->DataBox(3), Qt::Key_Return);
    QCOMPARE(m_window->dataSets().count(), 1);
    QCOMPARE(m_window->dataSets().table(1).rows, 2);

    pickSize(3);
    QCOMPARE(m_window->DataBox(9)->text(), "25");
    QCOMPARE(m_window->DataBox(4)->text(), "0");
    QCOMPARE(m_window->EditField7->text(), "Heavy");
    QVERIFY(m_window->DataBox(9)->isVisible());
}

// A label is as long as the user makes it: a paste is not cut at Qt's default limit of
// 32767 characters, and the report gets all of it.
void MainWindowTest::longLabelsAreKeptWhole()
{
    const QString label = QString(40000, QLatin1Char('L')) + QStringLiteral("end");
    QApplication::clipboard()->setText(label);
    for (QLineEdit *field : {m_window->EditField1, m_window->EditField2, m_window->EditField3,
                             m_window->EditField4, m_window->EditField5, m_window->EditField6,
                             m_window->EditField7, m_window->EditField8, m_window->EditField9}) {
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
        if (field->text() != label) { // no clipboard on this platform: paste by hand
            field->selectAll();
            field->insert(label);
        }
        QVERIFY2(field->text() == label, qPrintable(field->objectName()));
    }
    QVERIFY(m_window->reportLabels().rows[4] == label);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
