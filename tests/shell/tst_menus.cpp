/*
 * Checks the main window's menu bar: the items each menu holds and in what order, when items are
 * enabled, which field the Edit commands act on, where the report shortcuts lead, and that each
 * Info command shows one window. init opens a new program window for every test function and
 * cleanup closes it, so each function starts with no data sets. Most checks call prepareMenus
 * before reading or triggering items, because item states are worked out from the focus, the
 * selection, the clipboard and the data sets at that moment, and a disabled QAction ignores
 * trigger().
 */
#include "infowindows/aboutwindow.h"
#include "infowindows/chisquarehelpwindow.h"
#include "infowindows/helpwindow.h"
#include "mainwindowfixture.h"
#include "shell/app.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "widgets/numberonlyeditfield.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Holds the App by reference; the fixture supplies m_window, m_bar, m_dialogs, m_infoWindows and
// helpers such as calculate() that the tests use.
class MenusTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void menuTree_data();
    void menuTree();
    void topLevelMenus();
    void enablingFollowsDataSets();
    void shortcutsOfDisabledCommandsDoNothing();
    void editItemsFollowTheFocusedField();
    void editCommandsActOnTheFocusedField();
    void pasteIntoACountBoxIsTheBoxsDecision();
    void resultsListOffersCopyOnly();
    void reportCommandsReachTheirDialogs();
    void commandsOpenOneWindowEach_data();
    void commandsOpenOneWindowEach();

public:
    explicit MenusTest(App &app) : m_app(app) {}

private:
    // Short accessor over the fixture's m_bar, which topLevelMenus checks is the window's own menu
    // bar.
    MenuBar *bar() const { return m_bar; }
    App &m_app;
};

void MenusTest::initTestCase()
{
    // Runs once, before any test function opens a window.
    m_app.setVersionData();
}

void MenusTest::init()
{
    openProgram(m_app);
}

void MenusTest::cleanup()
{
    closeWindow();
}

void MenusTest::menuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items"); // name|text|shortcut, "|-|" for a separator

    // The order in each list is the order of actions() and is checked position by position; in
    // File, Open Data Sets comes after the separator.
    QTest::newRow("File") << "FileMenu"
                          << QStringList{"FileSaveAsText|Save as text|Ctrl+S",
                                         "FileExportCSV|Export data sets as CSV…|",
                                         "FilePageSetUp|Page Setup|",
                                         "FilePrint|Print|Ctrl+P",
                                         "FileQuit|Quit|Ctrl+Q",
                                         "|-|",
                                         "FileOpenDataSets|Open Data Sets…|Ctrl+O"};
    QTest::newRow("Edit") << "EditMenu"
                          << QStringList{"EditUndo|Undo|Ctrl+Z",   "|-|",
                                         "EditCut|Cut|Ctrl+X",     "EditCopy|Copy|Ctrl+C",
                                         "EditPaste|Paste|Ctrl+V", "EditClear|Clear|"};
    QTest::newRow("Info") << "Infomenu"
                          << QStringList{"VeldranHelp|Using Veldran|",
                                         "ChiAnalysisHelp|Chi Squared analysis|",
                                         "AppleAbout|About Veldran|"};
}

// Every entry of a menu is a command or a separator: assistive technology offers no empty
// row.
void MenusTest::menuTree()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);

    const QList<QAction *> actions = bar()->menu(menu)->actions();
    // Comparing the counts first makes an extra or missing action fail here, before the entries
    // are compared one by one.
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        // Splitting "FileQuit|Quit|Ctrl+Q" gives three parts; the separator entry "|-|" gives an
        // empty name, "-" and an empty shortcut, so a separator must also have an empty object
        // name.
        const QStringList expected = items[i].split('|');
        QAction *action = actions[i];
        QCOMPARE(action->objectName(), expected[0]);
        if (expected[1] == "-") {
            QVERIFY(action->isSeparator());
        } else {
            QCOMPARE(action->text(), expected[1]);
            // An empty third part makes an empty QKeySequence, so an item listed with no shortcut
            // must have none.
            QCOMPARE(action->shortcut(), QKeySequence(expected[2]));
            QVERIFY(action->isVisible());
        }
    }
    // QuitRole and AboutRole let Qt place these items in the application menu on macOS; Print is
    // held to NoRole so it stays in the File menu.
    QCOMPARE(bar()->item("FileQuit")->menuRole(), QAction::QuitRole);
    QCOMPARE(bar()->item("AppleAbout")->menuRole(), QAction::AboutRole);
    QCOMPARE(bar()->item("FilePrint")->menuRole(), QAction::NoRole);
}

void MenusTest::topLevelMenus()
{
    QCOMPARE(m_window->menuBar(), bar());
    QStringList names, texts;
    for (QAction *action : bar()->actions()) {
        // Names come from the menus themselves and texts from the bar's actions, where & marks the
        // mnemonic letter.
        names << action->menu()->objectName();
        texts << action->text();
        QVERIFY(action->isVisible());
    }
    // The program's own menus first, then the Analysis menu after them.
    QCOMPARE(names, (QStringList{"FileMenu", "EditMenu", "Infomenu", "AnalysisMenu"}));
    QCOMPARE(texts, (QStringList{"&File", "&Edit", "&Info", "&Analysis"}));
    // No other menu is made, not even out of sight.
    QCOMPARE(bar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly).size(), 4);
}

void MenusTest::enablingFollowsDataSets()
{
    const QStringList withData{"FileSaveAsText", "FileExportCSV", "FilePageSetUp", "FilePrint"};
    const QStringList always{"VeldranHelp", "ChiAnalysisHelp", "AppleAbout", "FileQuit",
                             "FileOpenDataSets"};
    // check takes whether data sets exist; the four data-dependent items must match it, while
    // help, about, quit and open stay enabled in both cases.
    const auto check = [&](bool dataPresent) {
        for (const QString &name : withData)
            QCOMPARE(bar()->item(name)->isEnabled(), dataPresent);
        for (const QString &name : always)
            QVERIFY(bar()->item(name)->isEnabled());
    };

    // With no data set yet, saving, exporting, page setup and printing are off.
    check(false);
    // Opening a menu runs the rule too.
    Q_EMIT bar()->menu("FileMenu")->aboutToShow();
    check(false);

    // The message the refused table brings up is expected before the calculation that raises it;
    // the refused table adds no data set, so the items stay off.
    m_dialogs->expectMessage();
    calculate({"3", "7", "10", "20"}); // refused: expected frequency below 5
    QCOMPARE(m_dialogs->takeMessages().size(), 1);
    check(false);

    // One accepted table is enough to enable all four.
    calculate({"10", "20", "30", "40"});
    check(true);
}

void MenusTest::shortcutsOfDisabledCommandsDoNothing()
{
    // The spies count triggers, so a shortcut that reached a disabled item would show up here.
    QSignalSpy save(bar()->item("FileSaveAsText"), &QAction::triggered);
    QSignalSpy print(bar()->item("FilePrint"), &QAction::triggered);
    // The keys go to a focused count box, so the shortcut travels from a field of the window as a
    // user's typing would.
    QTest::keyClick(m_window->countBox(0), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(m_window->countBox(0), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(save.count(), 0);
    QCOMPARE(print.count(), 0);

    calculate({"10", "20", "30", "40"});
    // With data, Ctrl+P opens a dialog; the handler is registered before the key click so that
    // Escape dismisses the dialog when it appears, and the spy then counts one trigger.
    m_dialogs->expect([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QTest::keyClick(m_window->countBox(0), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(print.count(), 1);
}

void MenusTest::editItemsFollowTheFocusedField()
{
    // The first column name field is focused with nothing selected and the clipboard emptied, so
    // there is nothing to undo, cut, copy, paste or clear.
    QLineEdit *field = m_window->columnName(0);
    field->setFocus();
    field->deselect();
    QApplication::clipboard()->clear();
    // prepareMenus works out the item states for the present focus; they are read only after it.
    bar()->prepareMenus();
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(!bar()->item(name)->isEnabled(), name);

    field->selectAll();
    QApplication::clipboard()->setText("Smokers");
    // Typing over the selection replaces the name with Age, which gives the field an undo step;
    // selecting again gives Cut, Copy and Clear their text, and the clipboard gives Paste its
    // text.
    QTest::keyClicks(field, "Age");
    field->selectAll();
    bar()->prepareMenus();
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(bar()->item(name)->isEnabled(), name);

    // With the focus on the button, no text field can act.
    m_window->calculateButton()->setFocus();
    bar()->prepareMenus();
    QVERIFY(!bar()->item("EditCopy")->isEnabled());
    QVERIFY(!bar()->item("EditPaste")->isEnabled());
}

void MenusTest::editCommandsActOnTheFocusedField()
{
    // The second column name field starts as Category 2, which Cut and Paste below move out and
    // back.
    QLineEdit *field = m_window->columnName(1);
    field->setFocus();
    field->selectAll();
    // prepareMenus runs before every trigger, because a disabled action ignores trigger() and the
    // states must match the field's selection and the clipboard at that moment.
    bar()->prepareMenus();
    bar()->item("EditCut")->trigger();
    QCOMPARE(field->text(), "");
    QCOMPARE(QApplication::clipboard()->text(), "Category 2");

    bar()->prepareMenus();
    bar()->item("EditPaste")->trigger();
    QCOMPARE(field->text(), "Category 2");

    // setSelection(0, 9) covers "Category " with its space, nine characters, so Clear leaves "2".
    field->setSelection(0, 9);
    bar()->prepareMenus();
    bar()->item("EditClear")->trigger();
    QCOMPARE(field->text(), "2");

    bar()->prepareMenus();
    // Undo reverses the last edit, the clear, which brings back the whole name.
    bar()->item("EditUndo")->trigger();
    QCOMPARE(field->text(), "Category 2");
}

// Edit > Paste into a count box goes where every paste into it goes: its paste handler
// first, then the digits-only check.
void MenusTest::pasteIntoACountBoxIsTheBoxsDecision()
{
    // The second count box holds 7, and the clipboard holds a number with a decimal point.
    NumberOnlyEditField *box = m_window->countBox(1);
    box->setFocus();
    box->setText("7");
    QApplication::clipboard()->setText("2.500");
    // The refusal shows a message, so one is expected before the paste; afterwards the box still
    // holds 7.
    m_dialogs->expectMessage();
    bar()->prepareMenus();
    bar()->item("EditPaste")->trigger();
    QVERIFY(m_dialogs->waitAnswered());
    QCOMPARE(m_dialogs->takeMessages(), QStringList{"Integers only please!"});
    QCOMPARE(box->text(), "7");

    // No window manager here gives the window back its activation after the message.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    box->setFocus();
    QStringList seen;
    // The handler records what reaches it for this box and returns true; the box still holding 7
    // afterwards shows that the paste went to the handler whole, line break included, and not into
    // the field.
    box->setPasteHandler([box, &seen](NumberOnlyEditField *target, const QString &text) {
        if (target == box)
            seen << text;
        return true;
    });
    QApplication::clipboard()->setText("12\n34");
    bar()->prepareMenus();
    bar()->item("EditPaste")->trigger();
    QCOMPARE(seen, QStringList{"12\n34"});
    QCOMPARE(box->text(), "7");
}

void MenusTest::resultsListOffersCopyOnly()
{
    // After one calculation the results list has five rows.
    calculate({"10", "20", "30", "40"});
    QApplication::clipboard()->setText("something");
    m_window->resultsList()->setFocus();
    // With the list focused and nothing selected, every Edit item is off even though the clipboard
    // holds text.
    m_window->resultsList()->clearSelection();
    bar()->prepareMenus();
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(!bar()->item(name)->isEnabled(), name);

    // Selecting one row enables Copy alone.
    m_window->resultsList()->item(1)->setSelected(true);
    bar()->prepareMenus();
    QVERIFY(bar()->item("EditCopy")->isEnabled());
    for (const char *name : {"EditUndo", "EditCut", "EditPaste", "EditClear"})
        QVERIFY2(!bar()->item(name)->isEnabled(), name);
    bar()->item("EditPaste")->trigger(); // disabled: changes nothing
    QCOMPARE(m_window->resultsList()->count(), 5);
}

void MenusTest::reportCommandsReachTheirDialogs()
{
    // A data set is calculated first so that Print and Save are enabled.
    calculate({"10", "20", "30", "40"});
    // With a help window in front, the shortcuts still reach the main window's commands.
    QWidget *help = m_infoWindows.showHelp();
    QVERIFY(QTest::qWaitForWindowActive(help));

    QStringList shown;
    // cancel records the class name of each dialog in the order the dialogs appear and dismisses
    // each with Escape, so nothing is printed, saved or set up.
    const auto cancel = [&shown](QWidget *w) {
        shown << QString::fromLatin1(w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Escape);
    };
    m_dialogs->expect(cancel);
    QTest::keyClick(help, Qt::Key_P, Qt::ControlModifier);
    // Activation is given back to the help window after the print dialog, so the next shortcut is
    // again typed in the help window.
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    m_dialogs->expect(cancel);
    QTest::keyClick(help, Qt::Key_S, Qt::ControlModifier);
    m_dialogs->expect(cancel);
    // Page Setup has no shortcut, so it is triggered directly.
    bar()->item("FilePageSetUp")->trigger();
    QCOMPARE(shown, (QStringList{"QPrintDialog", "QFileDialog", "QPageSetupDialog"}));
    QVERIFY(m_window->pageSetupText().isEmpty()); // cancelled
    help->close();
}

void MenusTest::commandsOpenOneWindowEach_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");

    QTest::newRow("about") << "AppleAbout"
                           << "AboutWindow"
                           << "About Veldran";
    QTest::newRow("using Veldran") << "VeldranHelp"
                                   << "HelpWindow"
                                   << "Using Veldran";
    QTest::newRow("chi-square help") << "ChiAnalysisHelp"
                                     << "ChiSquareHelpWindow"
                                     << "Chi-square analysis";
}

void MenusTest::commandsOpenOneWindowEach()
{
    QFETCH(QString, item);
    QFETCH(QString, className);
    QFETCH(QString, title);

    // openWindows lists the visible top-level windows of the row's class, so a hidden window does
    // not count as open.
    const auto openWindows = [&] {
        QList<QWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->metaObject()->className() == className)
                found << widget;
        }
        return found;
    };

    bar()->item(item)->trigger();
    QCOMPARE(openWindows().size(), 1);
    // The list is rebuilt on every call, so each check sees the windows as they are after the last
    // trigger.
    QWidget *first = openWindows().constFirst();
    QCOMPARE(first->windowTitle(), title);

    // From the window in front, the same command raises the same window.
    first->activateWindow();
    // With that window itself active, the second trigger must not make another.
    bar()->item(item)->trigger();
    QCOMPARE(openWindows(), QList<QWidget *>{first});

    first->close();
    QVERIFY(openWindows().isEmpty());
    // Once closed, the window no longer counts, and the command shows exactly one window again.
    bar()->item(item)->trigger();
    QCOMPARE(openWindows().size(), 1);
    // Closing at the end leaves no window of the class open for the next row.
    openWindows().constFirst()->close();
}

int main(int argc, char *argv[])
{
    // The App is made before the test object, which keeps a reference to it for every test
    // function.
    App app(argc, argv);
    MenusTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menus.moc"
