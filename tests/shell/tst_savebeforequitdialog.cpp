/*
 * Tests the save-before-quit prompt on its own. SaveBeforeQuitDialog::ask shows the prompt
 * modally, a handler queued on ModalDialogs inspects or answers it while it is open, and then
 * ask's result is checked. give turns each Answer into a real mouse click, a key press or a window
 * close. answers matches every way of ending the prompt to its result. lookAndPlace copies the
 * geometry, texts, flags, fonts and focus into a struct inside the handler and checks them after
 * ask returns. cleanup fails any test that left a handler unused or met a dialog that no handler
 * expected.
 */
#include "modaldialogs.h"
#include "shell/savebeforequitdialog.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace
{

// These are the ways to end the prompt. They are separate from SaveBeforeQuitDialog::Answer, which
// is the result ask returns.
enum class Answer { ClickYes, ClickNo, Return, ReturnOnNo, SpaceOnNo, Escape, WindowClosed };

// Answers the prompt the way `answer` says, with real mouse clicks and key presses.
void give(SaveBeforeQuitDialog *dialog, Answer answer)
{
    // Keys go to the focused widget, or to the dialog itself when nothing has the focus, as a real
    // key press would.
    QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    switch (answer) {
    case Answer::ClickYes:
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        break;
    case Answer::ClickNo:
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
        break;
    case Answer::Return:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Answer::ReturnOnNo:
        // Focus moves to No first. Return then still answers Save, while Space presses No and
        // answers DontSave.
        dialog->noButton()->setFocus();
        QTest::keyClick(dialog->noButton(), Qt::Key_Return);
        break;
    case Answer::SpaceOnNo:
        dialog->noButton()->setFocus();
        QTest::keyClick(dialog->noButton(), Qt::Key_Space);
        break;
    case Answer::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Answer::WindowClosed:
        // What the window manager's close request does.
        dialog->windowHandle()->close();
        break;
    }
}

} // namespace

// Both enums are registered so that addColumn and QFETCH can carry them as test data.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(SaveBeforeQuitDialog::Answer)

class SaveBeforeQuitDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void lookAndPlace();
    void yesHasTheFocusBeforeActivation();

private:
    ModalDialogs *m_dialogs = nullptr;
};

void SaveBeforeQuitDialogTest::init()
{
    m_dialogs = new ModalDialogs;
}

void SaveBeforeQuitDialogTest::cleanup()
{
    // Any dialog that appeared without a queued handler fails the test, and the failure lists
    // those dialogs joined by "; ".
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    // Every queued handler must also have been used.
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_dialogs;
}

void SaveBeforeQuitDialogTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveBeforeQuitDialog::Answer>("result");

    using Result = SaveBeforeQuitDialog::Answer;
    QTest::newRow("Yes clicked") << Answer::ClickYes << Result::Save;
    QTest::newRow("No clicked") << Answer::ClickNo << Result::DontSave;
    QTest::newRow("Return") << Answer::Return << Result::Save;
    QTest::newRow("Return while No has the focus") << Answer::ReturnOnNo << Result::Save;
    QTest::newRow("Space while No has the focus") << Answer::SpaceOnNo << Result::DontSave;
    QTest::newRow("Escape") << Answer::Escape << Result::Cancel;
    QTest::newRow("closed by the window manager") << Answer::WindowClosed << Result::Cancel;
}

// Each way of ending the prompt gives its answer, and only the two buttons answer the
// question; the quit path acts on the answer (tst_quit).
void SaveBeforeQuitDialogTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(SaveBeforeQuitDialog::Answer, result);

    // The handler sets this, so a result returned without the prompt ever showing fails the test.
    bool wasShowing = false;
    m_dialogs->expect([answer, &wasShowing](QWidget *w) {
        auto *dialog = qobject_cast<SaveBeforeQuitDialog *>(w);
        QVERIFY2(dialog, "expected the save prompt");
        wasShowing = true;
        give(dialog, answer);
    });
    QCOMPARE(SaveBeforeQuitDialog::ask(), result);
    QVERIFY(wasShowing);
}

void SaveBeforeQuitDialogTest::lookAndPlace()
{
    // The values are copied here because the assertions run only after ask has returned.
    struct Seen {
        QPoint position;
        QSize size;
        QSize minimumSize, maximumSize;
        Qt::WindowFlags flags;
        QString title;
        Qt::WindowModality modality = Qt::NonModal;
        QRect label, yes, no;
        QString labelText, yesText, noText;
        bool wordWrap = false;
        Qt::TextInteractionFlags interaction;
        bool yesDefault = false, noDefault = false;
        int yesPixelSize = 0, noPixelSize = 0;
        bool focusOnYes = false, tabOrder = false;
    } seen;

    m_dialogs->expect([&seen](QWidget *w) {
        auto *dialog = qobject_cast<SaveBeforeQuitDialog *>(w);
        QVERIFY2(dialog, "expected the save prompt");
        seen.position = dialog->pos();
        seen.size = dialog->size();
        seen.minimumSize = dialog->minimumSize();
        seen.maximumSize = dialog->maximumSize();
        seen.flags = dialog->windowFlags();
        seen.title = dialog->windowTitle();
        seen.modality = dialog->windowModality();
        seen.label = dialog->question()->geometry();
        seen.yes = dialog->yesButton()->geometry();
        seen.no = dialog->noButton()->geometry();
        seen.labelText = dialog->question()->text();
        seen.yesText = dialog->yesButton()->text();
        seen.noText = dialog->noButton()->text();
        seen.wordWrap = dialog->question()->wordWrap();
        seen.interaction = dialog->question()->textInteractionFlags();
        seen.yesDefault = dialog->yesButton()->isDefault();
        seen.noDefault = dialog->noButton()->isDefault();
        seen.yesPixelSize = QFontInfo(dialog->yesButton()->font()).pixelSize();
        seen.noPixelSize = QFontInfo(dialog->noButton()->font()).pixelSize();
        seen.focusOnYes = dialog->focusWidget() == dialog->yesButton();
        // The focus chain must run from the label to Yes and then to No.
        seen.tabOrder = dialog->question()->nextInFocusChain() == dialog->yesButton() &&
                        dialog->yesButton()->nextInFocusChain() == dialog->noButton();
        // Clicking No ends the prompt so that ask returns.
        dialog->noButton()->click();
    });
    SaveBeforeQuitDialog::ask();

    // The window's top-left corner is placed from the primary screen with the dialog's
    // own constants: 300 across, but 460 down, so it stands higher than centred.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // On a 1920 by 1080 screen this gives ((1920-300)/2, (1080-460)/2) = (810, 310).
    QCOMPARE(seen.position, QPoint((screen.width() - 300) / 2, (screen.height() - 460) / 2));
    QCOMPARE(seen.size, QSize(300, 170));
    // Equal minimum, maximum and current sizes of 300 by 170 make the dialog fixed in size.
    QCOMPARE(seen.minimumSize, QSize(300, 170));
    QCOMPARE(seen.maximumSize, QSize(300, 170));
    QCOMPARE(seen.flags, Qt::Dialog | Qt::CustomizeWindowHint);
    QCOMPARE(seen.title, QString());
    QCOMPARE(seen.modality, Qt::ApplicationModal);

    QCOMPARE(seen.label, QRect(20, 34, 271, 54));
    QCOMPARE(seen.labelText,
             QStringLiteral("Do you want to save your data and analyses as a text file?"));
    QVERIFY(seen.wordWrap);
    QCOMPARE(seen.interaction, Qt::NoTextInteraction);

    QCOMPARE(seen.yes, QRect(200, 124, 69, 20));
    QCOMPARE(seen.yesText, QStringLiteral("Yes"));
    // No and Yes share the same row and the same 69 by 20 size, with No on the left at x 45 and
    // Yes at x 200.
    QCOMPARE(seen.no, QRect(45, 124, 69, 20));
    QCOMPARE(seen.noText, QStringLiteral("No"));
    QVERIFY(seen.yesDefault);
    QVERIFY(!seen.noDefault);
    // Size 12 on a layout measured in pixels: a 12-pixel face, like every other control.
    QCOMPARE(seen.yesPixelSize, 12);
    QCOMPARE(seen.noPixelSize, 12);
    QVERIFY(seen.focusOnYes);
    QVERIFY(seen.tabOrder);
}

void SaveBeforeQuitDialogTest::yesHasTheFocusBeforeActivation()
{
    // The window system activates a shown window later; the focus must not wait for it.
    SaveBeforeQuitDialog dialog;
    // The dialog is shown without exec, and the focus is compared at once, before any activation
    // from the window system.
    dialog.show();
    QCOMPARE(dialog.focusWidget(), dialog.yesButton());
}

QTEST_MAIN(SaveBeforeQuitDialogTest)
#include "tst_savebeforequitdialog.moc"
