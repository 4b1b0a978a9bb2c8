/*
 * Drives the main window from the keyboard alone, on a fixture that opens a fresh window before
 * each test and closes it after. Tests send keys to the focused widget, then read
 * QApplication::focusWidget or activePopupWidget to see where the keys went. Dialogs are answered
 * through m_dialogs->expect: its callback gets the dialog widget and types into it, which lets
 * modal calls such as SaveBeforeQuitDialog::ask return. focusIsVisible grabs a widget's image and
 * compares one pixel with the palette's highlight colour.
 */
#include "accessibletree.h"
#include "infowindows/aboutwindow.h"
#include "infowindows/chisquarehelpwindow.h"
#include "infowindows/helpwindow.h"
#include "mainwindowfixture.h"
#include "pixelcompare.h"
#include "shell/menubar.h"
#include "shell/savebeforequitdialog.h"
#include "widgets/numberonlyeditfield.h"
#include "widgets/programmessage.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Everything reached from the keyboard, with the focus in sight.
class KeyboardAccessTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with focus in count box A, as tabOrderFollowsTheGrid checks.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void tabOrderFollowsTheGrid();
    void menusOpenWithAlt_data();
    void menusOpenWithAlt();
    void everyMenuCommandIsReachableByKeyboard();
    void infoWindowsCloseFromTheKeyboard_data();
    void infoWindowsCloseFromTheKeyboard();
    void messageBoxAnswersTheKeyboard_data();
    void messageBoxAnswersTheKeyboard();
    void savePromptAnswersTheKeyboard();
    void focusIsVisible_data();
    void focusIsVisible();
};

void KeyboardAccessTest::menusOpenWithAlt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "FileMenu";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "EditMenu";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "Infomenu";
    QTest::newRow("Alt+A") << int(Qt::Key_A) << "AnalysisMenu";
}

void KeyboardAccessTest::menusOpenWithAlt()
{
    QFETCH(int, key);
    QFETCH(QString, menu);

    // Sent to count box A, which holds the focus after openWindow.
    QTest::keyClick(m_window->countBox(0), Qt::Key(key), Qt::AltModifier);
    // The popup opens through the event loop, so it is polled for up to a second.
    const bool opened = QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 1000);
    QWidget *popup = QApplication::activePopupWidget();
    // The popup is closed before the checks, so a failing row does not leave it open for the next
    // one.
    if (popup)
        popup->close();
    QVERIFY2(opened, qPrintable(menu + " did not open"));
    // The popup must be the menu-bar menu with that object name.
    QCOMPARE(popup, m_bar->menu(menu));
}

void KeyboardAccessTest::tabOrderFollowsTheGrid()
{
    // With the 2x2 table the hidden rows are skipped; the walk comes round to box A.
    const QList<QWidget *> cycle = {
        m_window->countBox(1),       m_window->countBox(2),    m_window->countBox(3),
        m_window->calculateButton(), m_window->tableSizeBox(), m_window->resultsList(),
        m_window->columnVariable(),  m_window->columnName(0),  m_window->columnName(1),
        m_window->rowVariable(),     m_window->rowName(0),     m_window->rowName(1),
        m_window->countBox(0)};
    QCOMPARE(QApplication::focusWidget(), m_window->countBox(0));
    for (QWidget *next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from box A returns to the last field in the cycle.
    QCOMPARE(QApplication::focusWidget(), m_window->rowName(1));
}

void KeyboardAccessTest::everyMenuCommandIsReachableByKeyboard()
{
    // A finished calculation turns on the commands that need results.
    calculate({"10", "20", "30", "40"}); // Save as text, Page Setup and Print are on
    // The Edit items are on for a field with a selection and a clipboard to paste.
    QApplication::clipboard()->setText("Age");
    // The typed x makes the field "Variable 2x", the text the Cut check expects.
    QTest::keyClicks(m_window->rowVariable(), "x");
    m_window->rowVariable()->setFocus();
    m_window->rowVariable()->selectAll();

    MenuBar *bar = m_bar;
    // Listed left to right as in the menu bar, so m is the number of Right presses from File.
    const QList<QMenu *> menus = {bar->menu("FileMenu"), bar->menu("EditMenu"),
                                  bar->menu("Infomenu"), bar->menu("AnalysisMenu")};
    for (int m = 0; m < menus.size(); ++m) {
        for (QAction *item : menus[m]->actions()) {
            if (item->isSeparator())
                continue;
            // Alt+F opens File; Right goes on to Edit, Info and Analysis; Down walks the items.
            QTest::keyClick(m_window->rowVariable(), Qt::Key_F, Qt::AltModifier);
            QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
            for (int right = 0; right < m; ++right)
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QCOMPARE(menu, menus[m]);
            // Down is pressed at most 10 times; an item not reached by then fails, and the message
            // says whether it was enabled.
            for (int down = 0; down < 10 && menu->activeAction() != item; ++down)
                QTest::keyClick(menu, Qt::Key_Down);
            QVERIFY2(menu->activeAction() == item,
                     qPrintable(item->text() + (item->isEnabled() ? " on" : " off")));
            // The first Escape closes the menu; the second goes to any popup still open, or else
            // to the window.
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : m_window,
                            Qt::Key_Escape);
            // No popup may remain, because the next item starts again from Alt+F.
            QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        }
    }

    // Return runs the chosen command, and the Edit commands act on the field the keyboard
    // came from: Edit > Cut, then Edit > Paste.
    const auto runFromEditMenu = [this, bar](const char *itemName) {
        QTest::keyClick(m_window->rowVariable(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
        auto *edit = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(edit);
        // The item is looked up in the bar by object name.
        for (int down = 0; down < 10 && edit->activeAction() != bar->item(itemName); ++down)
            QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    };
    // Focus and a full selection are set again so Cut takes the whole field.
    m_window->rowVariable()->setFocus();
    m_window->rowVariable()->selectAll();
    runFromEditMenu("EditCut");
    QCOMPARE(m_window->rowVariable()->text(), "");
    // Cut puts the whole selected text on the clipboard.
    QCOMPARE(QApplication::clipboard()->text(), "Variable 2x");
    runFromEditMenu("EditPaste");
    QCOMPARE(m_window->rowVariable()->text(), "Variable 2x");
}

void KeyboardAccessTest::infoWindowsCloseFromTheKeyboard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QKeySequence>("key");
    for (const char *kind : {"about", "help", "analysis"}) {
        // Each kind gets two rows, one per key, six rows in all.
        QTest::newRow(QByteArray(kind) + ", Escape") << kind << QKeySequence(Qt::Key_Escape);
        QTest::newRow(QByteArray(kind) + ", Ctrl+W") << kind << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
}

void KeyboardAccessTest::infoWindowsCloseFromTheKeyboard()
{
    QFETCH(QString, kind);
    QFETCH(QKeySequence, key);

    // The QPointer is cleared when the window is deleted, which lets the last check test deletion;
    // the casts give the conditional one type.
    QPointer<QWidget> window = kind == "about"  ? static_cast<QWidget *>(m_infoWindows.showAbout())
                               : kind == "help" ? static_cast<QWidget *>(m_infoWindows.showHelp())
                                                : m_infoWindows.showChiSquareHelp();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, key);
    // Either hiding or deleting counts as closed at this point.
    QVERIFY(QTest::qWaitFor([&window] { return !window || !window->isVisible(); }));
    // Deferred deletions run here, so a deleted window clears the QPointer.
    processDeletions();
    QVERIFY(!window);
}

void KeyboardAccessTest::messageBoxAnswersTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void KeyboardAccessTest::messageBoxAnswersTheKeyboard()
{
    QFETCH(int, key);
    bool named = false;
    // The callback runs once the box appears, while it still exists; the result is kept in named
    // and checked after the answer.
    m_dialogs->expect([key, &named](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        named = !checkAllNamed(box).isEmpty();
        // The key goes to the box's focus widget, or to the box if it has none.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
    });
    showProgramMessage(m_window, "Data not all entered!");
    // Every key in the data set must answer and close the box.
    QVERIFY(m_dialogs->waitAnswered());
    QVERIFY(named);
}

void KeyboardAccessTest::savePromptAnswersTheKeyboard()
{
    // Tab from Yes to No, then Space: the answer is No.
    m_dialogs->expect([](QWidget *w) {
        auto *prompt = qobject_cast<SaveBeforeQuitDialog *>(w);
        QVERIFY(prompt);
        // Yes holds the focus when the prompt opens.
        QCOMPARE(prompt->focusWidget(), prompt->yesButton());
        QTest::keyClick(prompt->yesButton(), Qt::Key_Tab);
        QCOMPARE(prompt->focusWidget(), prompt->noButton());
        QTest::keyClick(prompt->noButton(), Qt::Key_Space);
    });
    QCOMPARE(SaveBeforeQuitDialog::ask(m_window), SaveBeforeQuitDialog::Answer::DontSave);
    // Return answers Yes.
    m_dialogs->expect([](QWidget *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });
    QCOMPARE(SaveBeforeQuitDialog::ask(m_window), SaveBeforeQuitDialog::Answer::Save);
}

void KeyboardAccessTest::focusIsVisible_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("edge"); // a point of the focus frame, in the painted widget
    QTest::newRow("label field") << "columnVariable" << QPoint(0, 11);
    QTest::newRow("bold label field") << "rowName0" << QPoint(40, 21);
    QTest::newRow("Calculate") << "calculateButton" << QPoint(3, 10);
    QTest::newRow("results list") << "resultsList" << QPoint(0, 40);
}

void KeyboardAccessTest::focusIsVisible()
{
    QFETCH(QString, control);
    QFETCH(QPoint, edge);

    // Without the focus the point shows what it always shows; with it, the highlight
    // colour, which stands out on the pale yellow.
    auto *widget = m_window->findChild<QWidget *>(control);
    QWidget *painted = widget;
    // A list paints its frame in its viewport, so that is the widget grabbed.
    if (auto *list = qobject_cast<QListWidget *>(widget))
        painted = list->viewport();
    const QColor highlight = widget->palette().color(QPalette::Highlight);
    // The highlight must differ from the pale yellow background, or the two grabs could not be
    // told apart.
    QVERIFY(highlight != QColor(255, 255, 204));
    // The focus is moved away first to get the unfocused picture of the same point.
    m_window->countBox(0)->setFocus();
    QVERIFY(!coloursClose(painted->grab().toImage().pixelColor(edge), highlight));
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    QVERIFY(coloursClose(painted->grab().toImage().pixelColor(edge), highlight));
}

QTEST_MAIN(KeyboardAccessTest)
#include "tst_keyboardaccess.moc"
