/*
 * Drives saveReportInteractively, the save command that asks for a file name, may confirm a
 * replacement and warns when the write fails, and checks its result and the folder afterwards.
 * Each test queues the dialogs it expects on ModalDialogs, and cleanup fails the test when an
 * unexpected dialog appeared or a queued one was never used. Every test saves the single 2x2 data
 * set set up in init into a fresh temporary folder.
 */
#include "modaldialogs.h"
#include "reportdata.h"
#include "savedialog.h"
#include "textreport/savereportcommand.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(SaveReportResult)

class SaveReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void savedThroughDialog();
    void cancelledDialogWritesNothing();
    void existingFileReplacedAfterConfirmation();
    void failedWriteIsShown();
    void pipeIsNotReplaced();
    void fileNameIsShownAsTyped();

private:
    // Expects the save dialog and chooses `path` in it (see savedialog.h).
    void expectSaveDialog(const QString &path, QString *replaceQuestion = nullptr);
    // No parent widget; the data sets from init and the starting labels are the same for every
    // test.
    SaveReportResult save() { return saveReportInteractively(nullptr, m_dataSets, startLabels()); }
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    ModalDialogs *m_dialogs = nullptr;
    QTemporaryDir *m_dir = nullptr;
    Analysis::DataSets m_dataSets;
};

void SaveReportTest::init()
{
    m_dataSets = calculateTables({"10 20 30 40"});
    m_dialogs = new ModalDialogs;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void SaveReportTest::cleanup()
{
    // Checked before the objects are deleted, so a stray dialog or an unused expectation counts
    // against this test.
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_dialogs;
    delete m_dir;
}

void SaveReportTest::expectSaveDialog(const QString &path, QString *replaceQuestion)
{
    m_dialogs->expect(saveDialogAnswer(path, replaceQuestion));
}

void SaveReportTest::savedThroughDialog()
{
    const QString path = m_dir->filePath(QStringLiteral("ChiSquare analysis"));
    expectSaveDialog(path);
    QCOMPARE(save(), SaveReportResult::Written);
    QCOMPARE(fileContents(path), oneTableFileReport());
}

void SaveReportTest::cancelledDialogWritesNothing()
{
    // The queued handler gets the dialog widget once it opens; Escape on the file dialog cancels
    // the save.
    m_dialogs->expect([](QWidget *w) {
        QVERIFY(qobject_cast<QFileDialog *>(w));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(save(), SaveReportResult::Cancelled);
    QCOMPARE(entries(), QStringList{});
}

// The second report of a run, saved over the first, replaces it whole even when it is
// shorter.
void SaveReportTest::existingFileReplacedAfterConfirmation()
{
    const QString path = m_dir->filePath(QStringLiteral("report"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is twice the new report, so the save must cut it down, not write over its
        // start.
        old.write(oneTableFileReport() + oneTableFileReport());
    }
    QString question;
    expectSaveDialog(path, &question);
    QCOMPARE(save(), SaveReportResult::Written);
    // saveDialogAnswer stored the replace question, which must name the file.
    QVERIFY2(question.contains(QStringLiteral("report")), qPrintable(question));
    QCOMPARE(fileContents(path), oneTableFileReport());
    QCOMPARE(entries(), QStringList{"report"});
}

void SaveReportTest::failedWriteIsShown()
{
    // The parent folder does not exist, so the write fails with ENOENT after the dialog accepts
    // the name.
    const QString path = m_dir->filePath(QStringLiteral("missing/report"));
    expectSaveDialog(path);
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    m_dialogs->expect([&text, &icon](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY2(box, "expected a warning");
        text = box->text();
        icon = box->icon();
        // Clicking OK closes the warning so that the command can return.
        QVERIFY(box->button(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(save(), SaveReportResult::Failed);
    QCOMPARE(text, QStringLiteral("The report could not be saved as \"%1\": %2.")
                       .arg(QDir::toNativeSeparators(path), qt_error_string(ENOENT)));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(entries(), QStringList{});
}

// A pipe under the chosen name is no place for a report: answering Yes to the question
// whether to replace it does not turn it into a regular file.
void SaveReportTest::pipeIsNotReplaced()
{
#ifdef Q_OS_LINUX
    const QString path = m_dir->filePath(QStringLiteral("pipe"));
    // A named pipe takes the chosen name; the file dialog will see an existing entry and ask to
    // replace it.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QString question;
    expectSaveDialog(path, &question);
    // Queues the failure message, read back afterwards with takeMessages.
    m_dialogs->expectMessage();
    QCOMPARE(save(), SaveReportResult::Failed);
    QVERIFY2(question.contains(QStringLiteral("pipe")), qPrintable(question));
    QCOMPARE(m_dialogs->takeMessages(),
             QStringList{QStringLiteral("The report could not be saved as \"%1\": it is not a "
                                        "regular file.")
                             .arg(QDir::toNativeSeparators(path))});
    struct stat info {
    };
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    // System and hidden entries are listed too, so the pipe must be the only entry, with nothing
    // written beside it.
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             QStringList{"pipe"});
#else
    QSKIP("pipes are made on Linux");
#endif
}

// A name that looks like markup is shown as typed, not in bold.
void SaveReportTest::fileNameIsShownAsTyped()
{
    // The name holds markup tags that a rich-text label would render as bold.
    const QString path = m_dir->filePath(QStringLiteral("<b>x</b>.txt"));
    expectSaveDialog(path);
    QString text;
    Qt::TextFormat shownAs = Qt::AutoText;
    m_dialogs->expect([&text, &shownAs](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY2(box, "expected a warning");
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        text = label->text();
        shownAs = label->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(save(), SaveReportResult::Failed);
    QVERIFY2(text.contains(QStringLiteral("/<b>x</b>.txt\"")), qPrintable(text));
    // The text alone would pass for rich text, so only the label's PlainText format keeps the tags
    // visible.
    QVERIFY(Qt::mightBeRichText(text));
    QCOMPARE(shownAs, Qt::PlainText);
}

// QTEST_MAIN rather than the GUI-less form, since the file dialog and message boxes need a widget
// application.
QTEST_MAIN(SaveReportTest)
#include "tst_savereport.moc"
