/*
 * Tests showProgramMessage, which shows a modal QMessageBox whose detailed text can come from a
 * QFuture. While the future runs, the box shows the details followed by a pending text. Once the
 * result is ready it shows the details followed by the result. Each test has ModalDialogs handle
 * the box from inside its modal loop. It reads the box, finishes the promise where needed, and
 * closes the box with OK. A third test uses an application-wide event filter to check, at the
 * box's show event, that OK already holds the focus.
 */
#include "modaldialogs.h"
#include "widgets/programmessage.h"

#include <QPromise>

// The program's message box, and details that arrive while it is open.
class ProgramMessageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailsThatArriveLaterReplaceThePendingText();
    void detailsAlreadyThereAreShownAtOnce();
    void okHasTheFocusWhenShown();
};

void ProgramMessageTest::detailsThatArriveLaterReplaceThePendingText()
{
    ModalDialogs dialogs;
    QPromise<QString> exactTest;
    exactTest.start();
    QString shownFirst;
    dialogs.expect([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        shownFirst = box->detailedText();
        // The promise is finished only after the first read, so the box is first seen with the
        // future still running.
        exactTest.addResult(QStringLiteral("p = 0.5"));
        exactTest.finish();
        // QTRY_COMPARE runs the event loop until the result is applied, since it reaches the open
        // box only through the event loop.
        QTRY_COMPARE(box->detailedText(), QStringLiteral("Cells\n\np = 0.5"));
        // The "\r" passed in is shown as "\n" in the box's text.
        QCOMPARE(box->text(), QStringLiteral("WARNING!!!\nsecond line"));
        box->button(QMessageBox::Ok)->click();
    });
    showProgramMessage(nullptr, QStringLiteral("WARNING!!!\rsecond line"),
                       QStringLiteral("Cells\n\n"), exactTest.future(),
                       QStringLiteral("computing"));
    QVERIFY(dialogs.waitAnswered());
    // The first view showed the pending text "computing" after the details, not the result.
    QCOMPARE(shownFirst, QStringLiteral("Cells\n\ncomputing"));
    QVERIFY(dialogs.unexpected().isEmpty());
}

void ProgramMessageTest::detailsAlreadyThereAreShownAtOnce()
{
    ModalDialogs dialogs;
    QPromise<QString> exactTest;
    exactTest.start();
    exactTest.addResult(QStringLiteral("p = 0.25"));
    exactTest.finish();
    QString shown;
    dialogs.expect([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QTRY_COMPARE(box->detailedText(), QStringLiteral("Cells\n\np = 0.25"));
        shown = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    showProgramMessage(nullptr, QStringLiteral("text"), QStringLiteral("Cells\n\n"),
                       exactTest.future(), QStringLiteral("computing"));
    QVERIFY(dialogs.waitAnswered());
    QCOMPARE(shown, QStringLiteral("Cells\n\np = 0.25"));
}

// The window system activates a shown box later; a key pressed before that must still
// find OK. The box is seen at its show event, before any activation can have come.
void ProgramMessageTest::okHasTheFocusWhenShown()
{
    // Notes only the first Show of any QMessageBox in the application and returns false, so every
    // event still reaches its target.
    struct FocusAtShow : QObject {
        bool shown = false;
        bool focusOnOk = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *box = qobject_cast<QMessageBox *>(watched);
            if (box && event->type() == QEvent::Show && !shown) {
                shown = true;
                focusOnOk =
                    box->focusWidget() && box->focusWidget() == box->button(QMessageBox::Ok);
            }
            return false;
        }
    } seen;
    // Installed on the whole application, because the box is created inside showProgramMessage and
    // cannot be reached beforehand.
    qApp->installEventFilter(&seen);
    ModalDialogs dialogs;
    // Closes the box at once, so showProgramMessage returns and the filter can be removed.
    dialogs.expect([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    showProgramMessage(nullptr, QStringLiteral("Data not all entered!"));
    qApp->removeEventFilter(&seen);
    QVERIFY(seen.shown);
    QVERIFY(seen.focusOnOk);
}

QTEST_MAIN(ProgramMessageTest)
#include "tst_programmessage.moc"
