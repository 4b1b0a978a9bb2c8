/*
 * Tests a line edit that accepts only digits: key by key, through each way a paste can arrive,
 * through undo and redo, on very long pastes and on deleting to empty. Each refusal is expected to
 * raise one message whose text is kRefused. ModalDialogs catches these messages, and each test
 * declares how many it expects before acting. init shows and focuses a fresh field with the
 * caption "A". cleanup flushes any refusal still queued and fails if a dialog came unannounced or
 * an expected one never came.
 */
#include "modaldialogs.h"
#include "widgets/numberonlyeditfield.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace
{

// Compared word for word with what the dialog catcher reports, so it must match the field's
// refusal text exactly.
const QString kRefused = QStringLiteral("Integers only please!");

// The five ways text can be pasted. paste() drives each one and pasteRoutes_data gives each one
// its rows.
enum class Route { Keyboard, ShiftInsert, ContextMenu, MiddleButton, Drop };

} // namespace

// Needed so Route can be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(Route)

class NumberOnlyEditFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void pastedTexts_data();
    void pastedTexts();
    void pasteRoutes_data();
    void pasteRoutes();
    void everyPasteReachesTheHandler_data();
    void everyPasteReachesTheHandler();
    void undoAndRedoKeepDigits();
    void longPasteIsKeptWhole_data();
    void longPasteIsKeptWhole();
    void deletingToEmptyIsQuiet();
    void mouseEnterShowsIBeam();

private:
    // Types one key at a time, letting each refusal show its message as a user sees it.
    void type(const QString &keys);
    // Puts text on the clipboard the route reads, performs the paste, then processes events so any
    // refusal has appeared before the caller checks.
    void paste(Route route, const QString &text);

    NumberOnlyEditField *m_field = nullptr;
    ModalDialogs *m_dialogs = nullptr;
};

void NumberOnlyEditFieldTest::init()
{
    // A new catcher per test, so no expected or caught message leaks from one test into the next.
    m_dialogs = new ModalDialogs;
    // The test rows show that this caption stands for an empty box: typed or pasted digits replace
    // it rather than joining it.
    m_field = new NumberOnlyEditField(QStringLiteral("A"));
    m_field->show();
    m_field->activateWindow();
    m_field->setFocus();
    // The window must be exposed and focused before synthetic key and mouse events will reach the
    // field.
    QVERIFY(QTest::qWaitForWindowExposed(m_field));
}

void NumberOnlyEditFieldTest::cleanup()
{
    // Runs before the checks, so a dialog posted by the last action is caught here rather than
    // after the field is deleted.
    QCoreApplication::processEvents(); // a refusal not yet reported would show now
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_field;
    delete m_dialogs;
}

void NumberOnlyEditFieldTest::type(const QString &keys)
{
    for (const QChar key : keys) {
        // Keys go through toLatin1, so key strings must hold only Latin-1 characters.
        QTest::keyClick(m_field, key.toLatin1());
        // Lets a refusal show before the next key, so a row such as "x5" is seen as one refusal
        // and then one accepted digit.
        QCoreApplication::processEvents();
    }
}

void NumberOnlyEditFieldTest::typing_data()
{
    QTest::addColumn<QString>("before");
    // With -1, selectAll stands in for the selection that tabbing into the box leaves.
    QTest::addColumn<int>("cursor"); // -1: the whole text selected, as Tab leaves it
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("messages");

    QTest::newRow("digits") << "" << 0 << "120"
                            << "120" << 0;
    QTest::newRow("letter after digits") << "12" << 2 << "x"
                                         << "12" << 1;
    QTest::newRow("minus sign at the end") << "12" << 2 << "-"
                                           << "12" << 1;
    QTest::newRow("decimal point at the end") << "12" << 2 << "."
                                              << "12" << 1;
    QTest::newRow("space at the end") << "7" << 1 << " "
                                      << "7" << 1;
    QTest::newRow("minus sign at the start") << "5" << 0 << "-"
                                             << "5" << 1;
    QTest::newRow("decimal point in the middle") << "25" << 1 << "."
                                                 << "25" << 1;
    QTest::newRow("digit in the middle") << "25" << 1 << "0"
                                         << "205" << 0;
    // The refused "x" leaves the cursor after "1", so "5" lands there and gives "15", with one
    // message.
    QTest::newRow("typing on after a refusal") << "1" << 1 << "x5"
                                               << "15" << 1;
    QTest::newRow("two refusals") << "" << 0 << "a1b"
                                  << "1" << 2;
    QTest::newRow("letter over a selection") << "12" << -1 << "x"
                                             << "12" << 1;
    // The caption letter is the box's empty state: digits take its place.
    QTest::newRow("caption selected") << "A" << -1 << "7"
                                      << "7" << 0;
    QTest::newRow("after the caption") << "A" << 1 << "54"
                                       << "54" << 0;
    QTest::newRow("before the caption") << "A" << 0 << "5"
                                        << "5" << 0;
    // "x" is refused while the caption is still shown; "5" then replaces the caption, so the
    // result is "5" and not "A5".
    QTest::newRow("letter after the caption") << "A" << 1 << "x5"
                                              << "5" << 1;
}

void NumberOnlyEditFieldTest::typing()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, messages);

    m_field->setText(before);
    if (cursor < 0)
        m_field->selectAll();
    else
        m_field->setCursorPosition(cursor);
    // Expectations are queued before typing because the dialogs open during type().
    for (int i = 0; i < messages; ++i)
        m_dialogs->expectMessage();
    type(keys);

    QCOMPARE(m_field->text(), after);
    // QStringList(n, s) builds n copies of the refusal text, so both the count and the wording are
    // checked.
    QCOMPARE(m_dialogs->takeMessages(), QStringList(messages, kRefused));
}

void NumberOnlyEditFieldTest::pastedTexts_data()
{
    QTest::addColumn<QString>("pasted");
    // Rows that expect "7" are read as refusals by pastedTexts, so no row may expect an accepted
    // paste that leaves the text unchanged.
    QTest::addColumn<QString>("after"); // the box held "7" with the cursor at its end

    QTest::newRow("a number") << "25"
                              << "725";
    // The expected "725" shows that surrounding blanks and a trailing line break are dropped
    // before the digits are checked.
    QTest::newRow("a number with a line break, copied from a cell") << " 25\r\n"
                                                                    << "725";
    QTest::newRow("decimal point") << "2.500"
                                   << "7";
    QTest::newRow("decimal comma") << "2,500"
                                   << "7";
    QTest::newRow("two lines") << "12\n34"
                               << "7";
    QTest::newRow("letter inside") << "12a3"
                                   << "7";
    // Even an invisible direction mark before the digits is enough for the whole paste to be
    // refused.
    QTest::newRow("right-to-left mark") << QString(QChar(0x200F)) + "25"
                                        << "7";
    QTest::newRow("minus sign") << "-5"
                                << "7";
}

void NumberOnlyEditFieldTest::pastedTexts()
{
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    m_field->setText(QStringLiteral("7"));
    // Any accepted row changes "7", so an unchanged text means the paste was refused and one
    // message is due.
    const bool refused = after == "7";
    if (refused)
        m_dialogs->expectMessage();
    paste(Route::Keyboard, pasted);

    QCOMPARE(m_field->text(), after);
    QCOMPARE(m_dialogs->takeMessages(), refused ? QStringList{kRefused} : QStringList{});
}

void NumberOnlyEditFieldTest::paste(Route route, const QString &text)
{
    const QClipboard::Mode mode =
        route == Route::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
    QApplication::clipboard()->setText(text, mode);
    // Two pixels inside the right edge, so a click or drop there places the cursor after the
    // existing text.
    const QPoint end(m_field->width() - 2, m_field->height() / 2); // after the text
    switch (route) {
    case Route::Keyboard:
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QTest::keyClick(m_field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu: {
        QContextMenuEvent event(QContextMenuEvent::Mouse, end, m_field->mapToGlobal(end));
        QApplication::sendEvent(m_field, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The paste entry is found by its object name, not by its label, so the lookup works in
        // any language.
        QAction *pasteItem = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(pasteItem);
        // The popup is closed first so the menu no longer holds the mouse grab when the paste
        // action runs.
        menu->close();
        pasteItem->trigger();
        break;
    }
    case Route::MiddleButton:
        QTest::mouseClick(m_field, Qt::MiddleButton, Qt::NoModifier, end);
        break;
    case Route::Drop: {
        QMimeData data;
        data.setText(text);
        // A drop goes to the widget that accepted the drag's entering.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_field, &enter);
        // Without an accepted enter event the drop would not be routed to this widget.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_field, &drop);
        // The text is taken once the drop has returned.
        QCOMPARE(m_field->text(), QStringLiteral("7"));
        // Delivers the queued call that takes the dropped text; the check just before shows the
        // text is not taken during the drop itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        break;
    }
    }
    // A refusal dialog raised by the paste is shown here, before the caller compares messages.
    QCoreApplication::processEvents();
}

void NumberOnlyEditFieldTest::pasteRoutes_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    // Each route gets one accepted and one refused row, ten rows in total, named like "drop,
    // decimal".
    const std::pair<const char *, Route> routes[] = {
        {"Ctrl+V", Route::Keyboard},
        {"Shift+Insert", Route::ShiftInsert},
        {"context menu", Route::ContextMenu},
        {"middle button", Route::MiddleButton},
        {"drop", Route::Drop},
    };
    for (const auto &[name, route] : routes) {
        QTest::addRow("%s, number", name) << route << "25"
                                          << "725";
        QTest::addRow("%s, decimal", name) << route << "2.5"
                                           << "7";
    }
}

void NumberOnlyEditFieldTest::pasteRoutes()
{
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    // The middle-button route relies on a selection clipboard, which some platforms lack.
    if (route == Route::MiddleButton && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no mouse selection to paste");

    m_field->setText(QStringLiteral("7"));
    const bool refused = after == "7";
    if (refused)
        m_dialogs->expectMessage();
    paste(route, pasted);

    QCOMPARE(m_field->text(), after);
    QCOMPARE(m_dialogs->takeMessages(), refused ? QStringList{kRefused} : QStringList{});
}

void NumberOnlyEditFieldTest::everyPasteReachesTheHandler_data()
{
    // Uses the same route and text rows; the "after" column is not fetched here.
    pasteRoutes_data();
}

// The handler sees each paste first, whatever the route, and may take it whole.
void NumberOnlyEditFieldTest::everyPasteReachesTheHandler()
{
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    if (route == Route::MiddleButton && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no mouse selection to paste");

    QStringList seen;
    // The handler receives the raw text; returning true takes the paste, so the field's own check
    // and message never run.
    m_field->setPasteHandler([this, &seen](NumberOnlyEditField *box, const QString &text) {
        if (box == m_field)
            seen << text;
        return true;
    });
    m_field->setText(QStringLiteral("7"));
    // The added "\n8" would be refused on its own, so an unchanged "7" with no message proves the
    // handler took the paste.
    paste(route, pasted + "\n8");

    // Exactly one call per paste: a route that called the handler twice, or not at all, fails
    // here.
    QCOMPARE(seen, QStringList{pasted + "\n8"});
    QCOMPARE(m_field->text(), "7");
}

void NumberOnlyEditFieldTest::undoAndRedoKeepDigits()
{
    // Undo brings back only what the box held: the refused paste left no step behind.
    m_field->clear();
    type(QStringLiteral("12"));
    m_dialogs->expectMessage();
    paste(Route::Keyboard, QStringLiteral("x"));
    QCOMPARE(m_field->text(), "12");
    QCOMPARE(m_dialogs->takeMessages(), QStringList{kRefused});
    m_field->undo();
    // One undo step clears both typed digits, and the refused paste adds no step of its own.
    QCOMPARE(m_field->text(), "");
    m_field->redo();
    QCOMPARE(m_field->text(), "12");

    // Undo may go back to the caption, the box's empty state, without a word.
    m_field->setText(QStringLiteral("A"));
    m_field->selectAll();
    type(QStringLiteral("5"));
    // These are the keyboard shortcuts, so the field's key handling is tested, not just its undo()
    // slot.
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_field->text(), "A");
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_field->text(), "5");
}

void NumberOnlyEditFieldTest::longPasteIsKeptWhole_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");

    // About a million digits, so a length limit anywhere on the paste path would show up as a
    // shortened text.
    const QString digits(999999, QLatin1Char('7'));
    QTest::newRow("digits, then a letter") << digits + "x"
                                           << "";
    // Every digit is kept: the expected text is the full paste in its original length.
    QTest::newRow("digits only") << digits + "1" << digits + "1";
}

// The box has no length limit of its own: a long paste is checked and kept whole.
void NumberOnlyEditFieldTest::longPasteIsKeptWhole()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);

    m_field->clear();
    if (text.isEmpty())
        m_dialogs->expectMessage();
    paste(Route::Keyboard, pasted);

    // Sizes are compared first because QCOMPARE prints both values; QVERIFY on the whole text
    // avoids dumping a million characters on failure.
    QCOMPARE(m_field->text().size(), text.size());
    QVERIFY(m_field->text() == text);
    QCOMPARE(m_dialogs->takeMessages(), text.isEmpty() ? QStringList{kRefused} : QStringList{});
}

void NumberOnlyEditFieldTest::deletingToEmptyIsQuiet()
{
    m_field->setText(QStringLiteral("4"));
    // end(false) moves the cursor after "4" without selecting, so Backspace removes exactly that
    // digit.
    m_field->end(false);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    // No message was expected, so cleanup fails if emptying the box raised one.
    QCOMPARE(m_field->text(), "");
}

void NumberOnlyEditFieldTest::mouseEnterShowsIBeam()
{
    // Starting from an arrow proves that the enter event itself sets the I-beam.
    m_field->setCursor(Qt::ArrowCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(m_field, &enter);
    QCOMPARE(m_field->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(NumberOnlyEditFieldTest)
#include "tst_numberonlyeditfield.moc"
