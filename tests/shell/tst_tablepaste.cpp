// A table pasted into the grid, and its Undo, through the real window and menu bar.

#include "shell/tableentry.h"
#include "tableentryfixture.h"

#include <QClipboard>
#include <QElapsedTimer>

namespace
{

// There are three ways to reach Undo after a paste: the shortcut in a count box, the shortcut in a
// name field, or the Edit menu item.
enum class UndoRoute { KeyInBox, KeyInNameField, EditMenu };

} // namespace

// The macro lets UndoRoute be a column type in QTest's data table; it stands at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(UndoRoute)

class TablePasteTest : public TableEntryFixture
{
    Q_OBJECT

public:
    // The application object is made in main before the test and is held by reference, so it
    // outlives every test function.
    explicit TablePasteTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void init() { openProgram(m_app); }
    void cleanup() { closeWindow(); }

    void tableFillsTheGrid_data();
    void tableFillsTheGrid();
    void refusedBlockChangesNothing_data();
    void refusedBlockChangesNothing();
    void oneValueIsAPlainPaste();
    void undoPutsEverythingBack_data();
    void undoPutsEverythingBack();
    void undoAfterAnEditIsTheFieldsOwn();
    void longPasteRefusedAtOnce_data();
    void longPasteRefusedAtOnce();

private:
    App &m_app;
};

void TablePasteTest::tableFillsTheGrid_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("rows");

    // For a 2x2 table pasted into box A, boxes A to D get the counts, names stay as they start,
    // and the table has 2 rows.
    QTest::newRow("2x2 from a spreadsheet, into box A")
        << 0 << "12\t30\n5\t50\n"
        << QStringList{"12", "30", "5", "50", "E", "F", "G", "H", "I", "J"} << kStartNames << 2;
    // Commas separate the cells, and the last line has no newline. The top-left cell "Smoking"
    // becomes a variable name while the other stays "Variable 1"; 5 rows fill all ten boxes, even
    // though the paste went into box D.
    QTest::newRow("2x5 with names, into box D")
        << 3
        << "Smoking,never,daily\nyoung,10,20\nadult,30,40\nmiddle,50,60\nold,70,80\nvery "
           "old,90,100"
        << QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}
        << QStringList{"never", "daily",    "young",      "adult",  "middle",
                       "old",   "very old", "Variable 1", "Smoking"}
        << 5;
    // Cells are separated by spaces and lines end in CRLF. With only two header cells there is no
    // top-left name, so the row names and both variables keep their defaults, and boxes G to J
    // keep their letters.
    QTest::newRow("2x3 with column names only")
        << 1 << "Men Women\r\n10 20\r\n30 40\r\n50 60\r\n"
        << QStringList{"10", "20", "30", "40", "50", "60", "G", "H", "I", "J"}
        << QStringList{"Men",        "Women",      "Category 1", "Category 2", "Category 3",
                       "Category 4", "Category 5", "Variable 1", "Variable 2"}
        << 3;
}

void TablePasteTest::tableFillsTheGrid()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, names);

    m_window->countBox(box)->setFocus();
    m_window->countBox(box)->pasteText(text);
    QCOMPARE(this->boxes(), boxes);
    QCOMPARE(this->names(), names);
    QFETCH(int, rows);
    // The size box lists 2 to 5 rows, so its index is rows - 2: for example, 3 rows gives index 1.
    QCOMPARE(m_window->tableSizeBox()->currentIndex(), rows - 2);
    QCOMPARE(m_window->tableRows(), rows);
    // Only the first 2 * rows boxes are shown: with 3 rows, boxes 0 to 5 are visible and 6 to 9
    // hidden.
    for (int index = 0; index < 10; ++index)
        QCOMPARE(m_window->countBox(index)->isVisible(), index < 2 * rows);
    // Nothing is calculated until Calculate.
    QCOMPARE(m_window->dataSets().count(), 0);
    QVERIFY(listRows().isEmpty());
    m_window->calculateButton()->click();
    QCOMPARE(m_window->dataSets().count(), 1);
}

void TablePasteTest::refusedBlockChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The message box shows the message's carriage returns as line breaks.
    const QString intro = QStringLiteral("The pasted text is not a table the grid can take.\n");
    QTest::newRow("three counts") << "1\t2\n3\t4\t5\n"
                                  << intro + "Line 2 has 3 counts; each row of a table has 2.";
    QTest::newRow("negative") << "1 2\n-3 4\n"
                              << intro + "Line 2 has a negative number, -3; counts are whole "
                                         "numbers from 0 up.";
    QTest::newRow("six lines") << "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n"
                               << intro + "A table has 2 to 5 rows of counts; the text has 6.";
    QTest::newRow("one line of two numbers") << "10 20"
                                             << intro + "A table has 2 to 5 rows of "
                                                        "counts; the text has 1.";
}

void TablePasteTest::refusedBlockChangesNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Box A and a column name are set to values other than their starting ones, so "changes
    // nothing" is checked against edited content.
    m_window->columnName(0)->setText(QStringLiteral("Men"));
    m_window->countBox(0)->setText(QStringLiteral("7"));
    const QStringList boxesBefore = boxes();
    const QStringList namesBefore = names();
    QCOMPARE(messageOf([&] { m_window->countBox(0)->pasteText(text); }), message);
    QCOMPARE(boxes(), boxesBefore);
    QCOMPARE(names(), namesBefore);
    // The size box stays at index 0, the 2-row table, after a refusal.
    QCOMPARE(m_window->tableSizeBox()->currentIndex(), 0);
}

void TablePasteTest::oneValueIsAPlainPaste()
{
    NumberOnlyEditField *box = m_window->countBox(2);
    box->setFocus();
    box->selectAll();
    // One value, with its leading space and CRLF removed, replaces the selected text and does not
    // count as a table.
    box->pasteText(QStringLiteral(" 42\r\n"));
    QCOMPARE(box->text(), QStringLiteral("42"));
    // A value that is not a whole number is refused with the field's own message, and the field
    // keeps 42.
    QCOMPARE(messageOf([&] { box->pasteText(QStringLiteral("2.5")); }),
             NumberOnlyEditField::kIntegersOnlyMessage);
    QCOMPARE(box->text(), QStringLiteral("42"));
}

void TablePasteTest::undoPutsEverythingBack_data()
{
    QTest::addColumn<UndoRoute>("route");
    QTest::newRow("Ctrl+Z in a count box") << UndoRoute::KeyInBox;
    QTest::newRow("Ctrl+Z in a name field") << UndoRoute::KeyInNameField;
    QTest::newRow("Edit > Undo") << UndoRoute::EditMenu;
}

void TablePasteTest::undoPutsEverythingBack()
{
    QFETCH(UndoRoute, route);
    pickSize(2); // 2x4
    enterTable({"1", "2", "3", "4", "5", "6", "7"});
    m_window->rowVariable()->setText(QStringLiteral("Region"));
    m_window->rowName(2)->setText(QStringLiteral("South"));
    const QStringList boxesBefore = boxes();
    const QStringList namesBefore = names();

    // Pasting a 2x2 table into box E shrinks the table from 4 rows to 2 and renames the row
    // variable. Undo must therefore restore the size and names as well as the counts.
    m_window->countBox(4)->pasteText(QStringLiteral("Age\tMen\tWomen\nyoung\t10\t20\nold\t30\t40"));
    QCOMPARE(m_window->tableSizeBox()->currentIndex(), 0);
    QCOMPARE(m_window->rowVariable()->text(), QStringLiteral("Age"));

    switch (route) {
    case UndoRoute::KeyInBox:
        // The shortcut goes to box B, not the box pasted into, so the paste's undo is shared by
        // the whole grid.
        QTest::keySequence(m_window->countBox(1), QKeySequence::Undo);
        break;
    case UndoRoute::KeyInNameField:
        m_window->columnName(1)->setFocus();
        QTest::keySequence(m_window->columnName(1), QKeySequence::Undo);
        break;
    case UndoRoute::EditMenu:
        // The menus are prepared first so that the Undo item's enabled state reflects the paste.
        m_bar->prepareMenus();
        QVERIFY(m_bar->item(QStringLiteral("EditUndo"))->isEnabled());
        m_bar->item(QStringLiteral("EditUndo"))->trigger();
        break;
    }
    QCOMPARE(boxes(), boxesBefore);
    QCOMPARE(names(), namesBefore);
    // Index 2 means 4 rows, so boxes 0 to 7 are shown and box 8 is hidden.
    QCOMPARE(m_window->tableSizeBox()->currentIndex(), 2);
    QCOMPARE(m_window->tableRows(), 4);
    QVERIFY(m_window->countBox(7)->isVisible());
    QVERIFY(!m_window->countBox(8)->isVisible());
    // Once undone, the paste is gone: a second Undo is the field's own.
    QVERIFY(!tableEntry()->canUndo(m_window->countBox(0)));
}

void TablePasteTest::undoAfterAnEditIsTheFieldsOwn()
{
    m_window->countBox(0)->pasteText(QStringLiteral("1 2\n3 4\n5 6"));
    // Typing after the paste ends its undo: canUndo is false for box D, and Undo there removes
    // only the typed 9, leaving box D at 4 and the 3-row size (index 1).
    typeIntoBox(3, QStringLiteral("9"));
    QVERIFY(!tableEntry()->canUndo(m_window->countBox(3)));
    QTest::keySequence(m_window->countBox(3), QKeySequence::Undo);
    QCOMPARE(boxes(), (QStringList{"1", "2", "3", "4", "5", "6", "G", "H", "I", "J"}));
    QCOMPARE(m_window->tableSizeBox()->currentIndex(), 1);
}

void TablePasteTest::longPasteRefusedAtOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the table is taken
    // The table is 8 characters long. Padding it with newlines up to 64 * 1024 = 65536 gives the
    // longest text that is taken; one more newline makes 65537, which is refused.
    const QString table = QStringLiteral("1\t2\n3\t4\n");
    const QString tooLong = QStringLiteral(
        "The pasted text has %1 characters; a count has at most 14 digits, and a pasted "
        "table at most 65536 characters.");
    // 50,000,000 digits exceed both limits the message names: 14 digits for a count and 65536
    // characters for a table.
    QTest::newRow("50 MB of digits") << QString(50'000'000, u'7') << tooLong.arg(50'000'000);
    QTest::newRow("a table one character too long")
        << table + QString(64 * 1024 + 1 - table.size(), u'\n') << tooLong.arg(65537);
    QTest::newRow("a table as long as may be")
        << table + QString(64 * 1024 - table.size(), u'\n') << QString();
}

// A paste longer than a table may be is refused before anything is done with it: the
// window answers at once, and the box keeps its text.
void TablePasteTest::longPasteRefusedAtOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    NumberOnlyEditField *box = m_window->countBox(1);
    box->setFocus();
    box->setText(QStringLiteral("25"));
    box->end(false);
    // The paste goes through the clipboard and the Paste key, the route a user takes.
    QApplication::clipboard()->setText(text);
    text.clear(); // only the clipboard holds it

    if (message.isEmpty()) {
        QTest::keySequence(box, QKeySequence::Paste);
        // The accepted table fills from box A, replacing the 25 typed into box B.
        QCOMPARE(boxes(), (QStringList{"1", "2", "3", "4", "E", "F", "G", "H", "I", "J"}));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(messageOf([&] { QTest::keySequence(box, QKeySequence::Paste); }), message);
    // The old reading took half a minute; the refusal is a matter of milliseconds.
    QCOMPARE_LT(timer.elapsed(), 5000);
    QCOMPARE(box->text(), QStringLiteral("25"));
    // Box B keeps 25, and every other box keeps its starting letter.
    QCOMPARE(boxes(), (QStringList{"A", "25", "C", "D", "E", "F", "G", "H", "I", "J"}));
    // The clipboard is cleared so the long text does not stay there after this row.
    QApplication::clipboard()->clear();
}

int main(int argc, char *argv[])
{
    // QTest::qExec runs the slots in order, with init and cleanup around each one, against the
    // single App made here.
    App app(argc, argv);
    TablePasteTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tablepaste.moc"
