/*
 * Tests the program's quit path from the outside: Quit from the menu, Ctrl+Q, and closing the main
 * window. main installs a RecordingApp as qApp, and its requestQuit override only records the exit
 * code, so many tests can quit inside one process. exitCodeOf clears that record before each quit
 * and reports kStillRunning when no exit was asked for. Each test queues its expected dialogs on
 * m_dialogs before it triggers the quit: the save prompt through expectPrompt, then a save file
 * dialog or a message. Those dialogs are modal and are answered by the queued handlers as they
 * appear. The last test sets realQuit, so the real quit runs and ends the event loop.
 */
#include "fulldisk.h"
#include "mainwindowfixture.h"
#include "reportdata.h"
#include "savedialog.h"
#include "shell/app.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/savebeforequitdialog.h"
#include "tableio/csvfield.h"
#include "textreport/datasetscsv.h"
#include "textreport/reporttext.h"
#include "widgets/numberonlyeditfield.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

namespace
{

// Marks "no exit was requested". It differs from 0, the only code a quit is expected to ask for
// here. It also serves as the timeout exit code in quitEndsTheEventLoopWithCodeZero.
constexpr int kStillRunning = 42;

// Records the exit code the quit path asks for instead of leaving the event loop, so one
// process can quit many times; the last test goes through the real exit.
class RecordingApp : public App
{
public:
    using App::App;
    // Stays empty until a quit asks for an exit. exitCodeOf resets it, so a code left from an
    // earlier quit is never read again.
    std::optional<int> exitCode;
    // Only quitEndsTheEventLoopWithCodeZero sets this, and nothing clears it for the rest of the
    // process.
    bool realQuit = false;

protected:
    void requestQuit(int code) override
    {
        exitCode = code;
        if (realQuit)
            App::requestQuit(code);
    }
};

RecordingApp *recordingApp()
{
    // The cast holds because main constructs a RecordingApp before it runs any test.
    return static_cast<RecordingApp *>(qApp);
}

// Runs `quit` and answers the exit code it asked for, or kStillRunning when the program
// would have gone on running.
int exitCodeOf(const std::function<void()> &quit)
{
    recordingApp()->exitCode.reset();
    quit();
    // value_or turns "requestQuit was never called" into kStillRunning, for example after Cancel
    // on the prompt.
    return recordingApp()->exitCode.value_or(kStillRunning);
}

} // namespace

class QuitTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noDataQuitsAtOnce();
    void refusedTableDoesNotCount();
    void openedDataSetsAsk();
    void answers_data();
    void answers();
    void failedSaveKeepsRunning();
    void fullDiskKeepsRunning_data();
    void fullDiskKeepsRunning();
    void closingTheWindowAsks_data();
    void closingTheWindowAsks();
    void quitEndsTheEventLoopWithCodeZero();

private:
    void expectPrompt(const std::function<void(SaveBeforeQuitDialog *)> &answer);
    void quitByMenu() { m_bar->item("FileQuit")->trigger(); }

    QTemporaryDir *m_dir = nullptr;
};

void QuitTest::init()
{
    // Each test gets an empty directory, so answers can check that a cancelled save left nothing
    // in it.
    m_dir = new QTemporaryDir;
    openProgram(*recordingApp());
}

void QuitTest::cleanup()
{
    closeWindow();
    // Deleting the QTemporaryDir removes the directory and any report a test wrote into it.
    delete m_dir;
}

void QuitTest::expectPrompt(const std::function<void(SaveBeforeQuitDialog *)> &answer)
{
    // QVERIFY2 inside the lambda returns only from the lambda, so answer is never called on a null
    // prompt.
    m_dialogs->expect([answer](QWidget *w) {
        auto *prompt = qobject_cast<SaveBeforeQuitDialog *>(w);
        QVERIFY2(prompt, "expected the save prompt");
        answer(prompt);
    });
}

void QuitTest::noDataQuitsAtOnce()
{
    QCOMPARE(exitCodeOf([this] {
                 // Ctrl+Q is sent while an entry field has the focus. With no data sets no prompt
                 // is queued, so the exit code 0 must be asked for at once.
                 QTest::keyClick(m_window->countBox(0), Qt::Key_Q, Qt::ControlModifier);
             }),
             0);
}

void QuitTest::refusedTableDoesNotCount()
{
    // The table 3 7 10 20 is refused with a message, so the message must be queued before
    // calculate shows it.
    m_dialogs->expectMessage();
    calculate({"3", "7", "10", "20"});
    QCOMPARE(m_window->dataSets().count(), 0);
    // No data set was accepted, so Quit asks nothing and exits with 0.
    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), 0);
}

// Data sets opened from a file are unsaved as typed ones are: Quit offers to save them.
void QuitTest::openedDataSetsAsk()
{
    m_window->openDataSetsFile(m_dir->filePath(QStringLiteral("opened.csv")),
                               csvLine(dataSetsCsvHeading()) +
                                   QStringLiteral("1,2,,,,,,,,,,10,20,30,40\r\n"));
    QCOMPARE(m_window->dataSets().count(), 1);
    // reject() is the dialog's Cancel path, the same answer Escape gives in the answers rows.
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->reject(); });
    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), kStillRunning);
}

void QuitTest::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saveDialog");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("quits");

    // Only Yes and Return open the save dialog. The program quits only after No or after a file is
    // chosen.
    QTest::newRow("No") << "No" << false << false << true;
    QTest::newRow("Escape") << "Escape" << false << false << false;
    QTest::newRow("Yes, file chosen") << "Yes" << true << true << true;
    QTest::newRow("Return, file chosen") << "Return" << true << true << true;
    QTest::newRow("Yes, save dialog cancelled") << "Yes" << true << false << false;
}

// An answer that does not quit keeps the window and every data set, and the next Quit
// asks again.
void QuitTest::answers()
{
    QFETCH(QString, answer);
    QFETCH(bool, saveDialog);
    QFETCH(bool, chooseFile);
    QFETCH(bool, quits);

    calculate({"10", "20", "30", "40"});
    expectPrompt([answer](SaveBeforeQuitDialog *prompt) {
        if (answer == "Yes")
            QTest::mouseClick(prompt->yesButton(), Qt::LeftButton);
        else if (answer == "No")
            QTest::mouseClick(prompt->noButton(), Qt::LeftButton);
        else
            QTest::keyClick(prompt, answer == "Return" ? Qt::Key_Return : Qt::Key_Escape);
    });
    // The save dialog answer writes the report to this path.
    const QString path = m_dir->filePath("ChiSquare analysis");
    if (saveDialog && chooseFile)
        m_dialogs->expect(saveDialogAnswer(path));
    else if (saveDialog)
        m_dialogs->expect([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });

    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), quits ? 0 : kStillRunning);
    if (chooseFile) {
        QCOMPARE(fileContents(path), oneTableFileReport());
    } else {
        // This covers No, Escape and the cancelled save: none of them may write a file.
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }
    if (quits)
        return;
    QCOMPARE(m_window->dataSets().count(), 1);
    // One data set fills five rows of the results list.
    QCOMPARE(m_window->resultsList()->count(), 5);
    QVERIFY(m_window->isVisible());
    // A second Quit must ask again. Answering No then exits with 0.
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->noButton()->click(); });
    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), 0);
}

void QuitTest::failedSaveKeepsRunning()
{
    calculate({"10", "20", "30", "40"});
    calculate({"25", "15", "25", "35"});
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->yesButton()->click(); });
    // The subdirectory "missing" is never created, so the save fails and exactly one message is
    // shown.
    m_dialogs->expect(saveDialogAnswer(m_dir->filePath("missing/report")));
    m_dialogs->expectMessage();

    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), kStillRunning);
    const QStringList messages = m_dialogs->takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("missing/report"), qPrintable(messages[0]));
    QCOMPARE(m_window->dataSets().count(), 2);
    // Two data sets at five rows each give 10 rows.
    QCOMPARE(m_window->resultsList()->count(), 10);
    QVERIFY(m_window->isVisible());

    // Saving elsewhere then works, and the program quits.
    const QString path = m_dir->filePath("report");
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->yesButton()->click(); });
    m_dialogs->expect(saveDialogAnswer(path));
    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), 0);
    // The saved report must contain the second data set's heading.
    QVERIFY(fileContents(path).contains("Data set 2\r"));
}

void QuitTest::fullDiskKeepsRunning_data()
{
    QTest::addColumn<int>("labelLength");

    // Qt keeps up to 16 KB of written data in its buffer before it writes to the file.
    QTest::newRow("report below the write buffer") << 10;
    QTest::newRow("report above the write buffer") << 5000;
}

// Yes at quit, onto a full disk: the failure is shown with its reason, the earlier report
// stays as it was, and the program goes on with its data.
void QuitTest::fullDiskKeepsRunning()
{
    QFETCH(int, labelLength);

    FullDisk disk;
    // mount returns an empty reason on success. Otherwise it returns a reason, and the test is
    // skipped with it.
    if (const QString reason = disk.mount(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QString path = disk.filePath("report");
    {
        // An earlier report is written before the disk is filled, so the test can check later that
        // the failed save left it unchanged. The inner scope closes the file first.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        QCOMPARE(earlier.write(oneTableFileReport()), oneTableFileReport().size());
    }
    // fill must answer 0 before the save is tried.
    QCOMPARE(disk.fill(), 0);

    calculate({"10", "20", "30", "40"});
    calculate({"25", "15", "25", "35"});
    // The row-variable label starts every row heading: 4 of them in this report.
    m_window->rowVariable()->setText(QString(labelLength, QLatin1Char('v')));
    // The report text is built here only to measure its size.
    const qsizetype reportSize =
        reportText(fileReportStyle(), m_window->reportLabels(), m_window->dataSets()).size();
    // Ties each row to its side of the 16384-byte buffer. A 10-character label keeps the report
    // below it. A 5000-character label, repeated in 4 row headings, adds at least 20000 bytes and
    // puts the report above it.
    QVERIFY((reportSize > 16384) == (labelLength > 1000));

    QString replaceQuestion;
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->yesButton()->click(); });
    // The existing file means the save dialog also meets a question about replacing it, and
    // saveDialogAnswer answers that question too.
    m_dialogs->expect(saveDialogAnswer(path, &replaceQuestion));
    m_dialogs->expectMessage();
    QCOMPARE(exitCodeOf([this] { quitByMenu(); }), kStillRunning);

    const QStringList messages = m_dialogs->takeMessages();
    QCOMPARE(messages.size(), 1);
    // The message must end with the system text for ENOSPC followed by a full stop.
    QVERIFY2(messages[0].endsWith(": " + qt_error_string(ENOSPC) + '.'), qPrintable(messages[0]));
    // The earlier report is byte for byte as it was, and no other file is left beside it.
    QCOMPARE(fileContents(path), oneTableFileReport());
    QCOMPARE(disk.entries(), QStringList{"report"});
    QCOMPARE(m_window->dataSets().count(), 2);
    QCOMPARE(m_window->resultsList()->count(), 10);
    QVERIFY(m_window->isVisible());
}

void QuitTest::closingTheWindowAsks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("No") << false;
    QTest::newRow("Escape") << true;
}

void QuitTest::closingTheWindowAsks()
{
    QFETCH(bool, escape);

    calculate({"10", "20", "30", "40"});
    expectPrompt([escape](SaveBeforeQuitDialog *prompt) {
        if (escape)
            QTest::keyClick(prompt, Qt::Key_Escape);
        else
            prompt->noButton()->click();
    });
    // Closing the main window takes the same path as Quit: No exits with 0, and Escape keeps the
    // program running.
    QCOMPARE(exitCodeOf([this] { m_window->close(); }), escape ? kStillRunning : 0);
    QCOMPARE(m_window->dataSets().count(), 1);
}

void QuitTest::quitEndsTheEventLoopWithCodeZero()
{
    calculate({"10", "20", "30", "40"});
    expectPrompt([](SaveBeforeQuitDialog *prompt) { prompt->noButton()->click(); });
    // From here requestQuit also calls App::requestQuit, which must end the event loop with the
    // code it is given.
    recordingApp()->realQuit = true;
    // Quit is triggered from inside the loop, once exec has started.
    QTimer::singleShot(0, qApp, [this] { quitByMenu(); });
    // If the quit does not end the loop within 5 seconds, the loop ends with kStillRunning and the
    // comparison fails instead of hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(kStillRunning); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

int main(int argc, char *argv[])
{
    // The RecordingApp is created before the test object, so the cast in recordingApp holds in
    // every test.
    RecordingApp app(argc, argv);
    QuitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quit.moc"
