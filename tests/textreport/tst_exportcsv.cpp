// Export data sets as CSV from the File menu, through the real save dialog.

#include "mainwindowfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSemaphore>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

// Drives the File menu export on a real main window. Each test queues answers for the dialogs it
// expects with m_dialogs->expect, and init leaves two data sets to export.
class ExportCsvTest : public MainWindowFixture
{
    Q_OBJECT

public:
    explicit ExportCsvTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void init();
    void cleanup();
    void exportedThroughTheDialog();
    void cancelledDialogWritesNothing();
    void failedWriteIsShown();
    void slowExactTestsCanBeCancelled();

private:
    // Answers the save dialog as a user does: checks its proposal, types `path`, Return.
    void expectSaveDialog(const QString &path);
    void exportFromMenu();
    QStringList entries() const;

    App &m_app;
    // Created anew in init and deleted in cleanup, so each test starts from an empty folder, which
    // entries() checks.
    QTemporaryDir *m_dir = nullptr;
};

void ExportCsvTest::init()
{
    m_dir = new QTemporaryDir;
    openProgram(m_app);
    m_window->columnVariable()->setText(QStringLiteral("Smoking, daily"));
    m_window->rowName(0)->setText(QStringLiteral("young"));
    // The first table has 2 rows. After pickSize(1), the second has 3 rows, as the exported "2,3,"
    // line shows.
    calculate({"10", "20", "30", "40"});
    pickSize(1);
    calculate({"12", "8", "15", "25", "30", "10"});
    QCOMPARE(m_window->dataSets().count(), 2);
}

void ExportCsvTest::cleanup()
{
    closeWindow();
    delete m_dir;
}

void ExportCsvTest::expectSaveDialog(const QString &path)
{
    // path is copied into the lambda because the lambda runs later, when the dialog opens.
    m_dialogs->expect([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY2(dialog, "expected the save dialog");
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The dialog proposes this file name before anything is typed.
        QCOMPARE(name->text(), QStringLiteral("ChiSquare data sets.csv"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

void ExportCsvTest::exportFromMenu()
{
    m_bar->prepareMenus();
    QAction *item = m_bar->item(QStringLiteral("FileExportCSV"));
    // The action must be enabled while data sets exist. waitAnswered fails the test if a queued
    // dialog was never answered.
    QVERIFY(item->isEnabled());
    item->trigger();
    QVERIFY(m_dialogs->waitAnswered());
}

QStringList ExportCsvTest::entries() const
{
    // Hidden is included so that a leftover hidden file also counts as something written.
    return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void ExportCsvTest::exportedThroughTheDialog()
{
    const QString path = m_dir->filePath(QStringLiteral("tables.csv"));
    expectSaveDialog(path);
    exportFromMenu();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Four pieces: the heading, two data-set lines and the empty piece after the final CRLF.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QStringLiteral("Data set,Rows,Column variable,")));
    // Labels left unset export their default names; only the first row was renamed "young".
    const QString names = QStringLiteral("\"Smoking, daily\",Variable 2,Category 1,Category 2,"
                                         "young,Category 2,Category 3,Category 4,Category 5,");
    QVERIFY2(lines[1].startsWith("1,2," + names + "10,20,30,40,,,,,,,0.44642857142857"),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith("2,3," + names + "12,8,15,25,30,10,,,,,11.5667074663402"),
             qPrintable(lines[2]));
    QVERIFY2(lines[2].endsWith(QStringLiteral(",exact")), qPrintable(lines[2]));
    QCOMPARE(lines[3], QString());
}

void ExportCsvTest::cancelledDialogWritesNothing()
{
    m_dialogs->expect([](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY2(dialog, "expected the save dialog");
        dialog->reject();
    });
    exportFromMenu();
    QCOMPARE(entries(), QStringList());
}

void ExportCsvTest::failedWriteIsShown()
{
    const QString path = m_dir->filePath(QStringLiteral("missing/tables.csv"));
    expectSaveDialog(path);
    m_dialogs->expectMessage();
    exportFromMenu();
    QCOMPARE(m_dialogs->takeMessages(),
             QStringList{QStringLiteral("The data sets could not be exported as \"%1\": %2.")
                             .arg(QDir::toNativeSeparators(path), qt_error_string(ENOENT))});
    // Nothing is created, not even the missing folder.
    QCOMPARE(entries(), QStringList());
}

// Exact tests that are still running keep the progress dialog up, and the window goes on
// drawing; its Cancel stops the export before anything is written. The tests here wait
// until the dialog has been answered.
void ExportCsvTest::slowExactTestsCanBeCancelled()
{
    // Ten counts after pickSize(3) make a third data set of 5 rows.
    pickSize(3);
    calculate(
        {"9000", "11000", "10500", "9500", "9900", "10100", "12000", "8000", "10000", "10000"});
    QCOMPARE(m_window->dataSets().count(), 3);
    // Shared with the tests' threads, which may still run after this function.
    const auto answered = std::make_shared<QSemaphore>();
    // Each Fisher test blocks until the progress dialog's handler releases the semaphore. It then
    // releases it again at once, so every other waiting thread passes too, and then it runs the
    // real test.
    const auto waitingTest = [answered](std::span<const std::array<double, 2>> rows) {
        // Bounded, so that a dialog that never shows fails the test instead of hanging it.
        if (answered->tryAcquire(1, 30000))
            answered->release();
        return Analysis::fisherExactTest(rows);
    };
    QElapsedTimer clock;
    clock.start();
    expectSaveDialog(m_dir->filePath(QStringLiteral("tables.csv")));
    QString label;
    qint64 answeredAfter = -1;
    // Capturing by reference is fine because exportDataSetsInteractively returns before these
    // locals go away.
    m_dialogs->expect([&label, &answeredAfter, &clock, answered](QWidget *w) {
        answeredAfter = clock.elapsed();
        auto *progress = qobject_cast<QProgressDialog *>(w);
        QVERIFY2(progress, "expected the progress dialog");
        label = progress->labelText();
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
        answered->release();
    });
    // waitingTest takes the place of the Fisher test. The export must report Cancelled instead of
    // writing the file.
    QCOMPARE(exportDataSetsInteractively(m_window, m_window->dataSets(), m_window->reportLabels(),
                                         m_window->exactTests(), std::chrono::milliseconds(0),
                                         waitingTest),
             ExportCsvResult::Cancelled);
    // The dialog came while the tests were still running (they wait up to 30 s).
    QVERIFY2(answeredAfter >= 0 && answeredAfter < 20000,
             qPrintable(QString::number(answeredAfter)));
    QCOMPARE(label, QStringLiteral("Working out Fisher's exact tests…"));
    // Cancel stopped the export, so no file or temporary remains.
    QCOMPARE(entries(), QStringList());
}

int main(int argc, char *argv[])
{
    // app is created first, because the test keeps a reference to it for openProgram.
    App app(argc, argv);
    ExportCsvTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportcsv.moc"
