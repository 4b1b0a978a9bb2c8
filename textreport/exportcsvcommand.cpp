#include "textreport/exportcsvcommand.h"

#include "textreport/datasetscsv.h"

#include "widgets/programmessage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentMap>
#include <QTimer>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportCsv", text);
}

// The chosen file, or an empty text when the user cancels.
QString askForFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("CSV files (*.csv)"), tr("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("ChiSquare data sets.csv"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// Fisher's test of every data set, each on a thread of `pool`; an estimate
// takes a second or two. For the first `quiet` time the window keeps drawing but takes no
// input, so nothing changes the run while its file is being made; after that a
// window-modal progress dialog shows, whose Cancel stops the export. False when stopped.
bool addFisherTests(QWidget *parent, QList<DataSetCsvRow> &dataSets, QThreadPool &pool,
                    std::chrono::milliseconds quiet, const ExactTestRun &exactTest)
{
    const QFuture<Analysis::ExactTest> tests =
        QtConcurrent::mapped(&pool, dataSets, [exactTest](const DataSetCsvRow &dataSet) {
            return exactTest(dataSet.evaluation.table.usedRows());
        });
    QFutureWatcher<Analysis::ExactTest> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(tests);
    if (!tests.isFinished()) {
        QTimer::singleShot(quiet, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!tests.isFinished()) {
        QProgressDialog progress(tr("Working out Fisher's exact tests…"), tr("Cancel"), 0,
                                 int(dataSets.size()), parent);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setValue(tests.progressValue());
        progress.show(); // at once, also before the first test is done
        QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress,
                         &QProgressDialog::setValue);
        QObject::connect(&progress, &QProgressDialog::canceled, &watcher,
                         &QFutureWatcherBase::cancel);
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        if (!tests.isFinished())
            loop.exec();
    }
    if (tests.isCanceled())
        return false; // the tests already running end on their own, on their threads
    for (qsizetype i = 0; i < dataSets.size(); ++i)
        dataSets[i].fisher = tests.resultAt(i);
    return true;
}

} // namespace

ExportCsvResult exportDataSetsInteractively(QWidget *parent, const Analysis::DataSets &dataSets,
                                            const ReportLabels &labels, QThreadPool &exactTests,
                                            std::chrono::milliseconds quiet,
                                            const ExactTestRun &exactTest)
{
    const QString path = askForFile(parent);
    if (path.isEmpty())
        return ExportCsvResult::Cancelled;

    QList<DataSetCsvRow> rows = dataSetCsvRows(dataSets);
    if (!addFisherTests(parent, rows, exactTests, quiet, exactTest))
        return ExportCsvResult::Cancelled;
    QString error;
    if (writeDataSetsCsv(path, dataSetsCsv(labels, rows), &error))
        return ExportCsvResult::Written;
    showProgramWarning(parent, error);
    return ExportCsvResult::Failed;
}
