#include "shell/mainwindow.h"

#include "datasets/calculate.h"
#include "printing/printcommands.h"
#include "shell/mainwindowcontrols.h"
#include "shell/resultslist.h"
#include "statstext/exactnotes.h"
#include "textreport/opendatasetscommand.h"
#include "textreport/reporttext.h"
#include "widgets/numberonlyeditfield.h"
#include "widgets/placewindow.h"
#include "widgets/programmessage.h"
#include "widgets/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

MainWindow::MainWindow(QMenuBar *menuBar, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("ChiSquare test"));
    // No close, minimise or maximise button: the run ends through Quit.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    if (menuBar)
        setMenuBar(menuBar);

    auto *content = new QWidget(this);
    content->setFixedSize(MainWindowControls::kContentSize);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(MainWindowControls::kWindowColour));
    content->setPalette(palette);
    // Where the screen is too small for the window, at a large scale factor for one, its
    // content scrolls so that every control can be reached.
    const int menuHeight = menuBar ? menuBar->sizeHint().height() : 0;
    setCentralWidget(
        scrolledWhereTooLarge(content, primaryScreenAvailableArea().size() - QSize(0, menuHeight)));
    createControls(content);
    // The window keeps the size of its content area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    placeOnScreen();
}

void MainWindow::pageSetup()
{
    runPageSetup(m_pageSetupText, this);
}

void MainWindow::print()
{
    runPrint(m_pageSetupText, reportText(printedReportStyle(), reportLabels(), m_dataSets), this);
}

ExportCsvResult MainWindow::exportCsv()
{
    return exportDataSetsInteractively(this, m_dataSets, reportLabels(), m_exactTests);
}

void MainWindow::openDataSets()
{
    if (const std::optional<OpenedFile> file = askForDataSetsFile(this))
        openDataSetsFile(file->path, file->text);
}

void MainWindow::openDataSetsFile(const QString &path, const QString &text)
{
    const std::optional<DataSetsToOpen> opened =
        dataSetsToOpenOrRefuse(this, {path, text}, m_dataSets);
    if (!opened)
        return;
    const qint64 first = m_dataSets.count() + 1;
    m_dataSets.add(opened->evaluations);
    for (qint64 number = first; number <= m_dataSets.count(); ++number)
        m_resultsList->appendDataSet(m_dataSets.resultRows(number));
    m_resultsList->scrollToBottom();
    setNames(opened->names);
    Q_EMIT dataSetAdded();
    if (opened->differentNamesLine > 0)
        showProgramMessage(this, differentNamesMessage(path, *opened));
}

void MainWindow::setNames(const ReportLabels &names)
{
    m_columnVariable->setText(names.columnVariable);
    m_rowVariable->setText(names.rowVariable);
    m_columnNames[0]->setText(names.leftColumn);
    m_columnNames[1]->setText(names.rightColumn);
    for (int row = 0; row < 5; ++row)
        m_rowNames[row]->setText(names.rows[row]);
}

SaveReportResult MainWindow::saveReport()
{
    return saveReportInteractively(this, m_dataSets, reportLabels());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // However the desktop closes the window, the run ends through Quit, so the offer to
    // save the report is never skipped.
    event->ignore();
    Q_EMIT quitRequested();
}

void MainWindow::placeOnScreen()
{
    placeOnPrimaryScreen(this, Placement::kMainWindowA, Placement::kMainWindowB);
    focusBoxWithSelection(0);
}

void MainWindow::focusBoxWithSelection(int index)
{
    NumberOnlyEditField *box = countBox(index);
    box->setFocus();
    box->setSelection(0, std::min<qsizetype>(2, box->text().size()));
}

QStringList MainWindow::boxTexts() const
{
    QStringList texts;
    for (const NumberOnlyEditField *box : m_countBoxes)
        texts << box->text();
    return texts;
}

void MainWindow::calculate()
{
    const Analysis::Outcome outcome = Analysis::calculate(boxTexts(), tableRows(), m_dataSets);
    if (!outcome.accepted) {
        if (outcome.beep)
            QApplication::beep();
        if (outcome.smallExpected())
            showSmallExpectedWarning(outcome);
        else
            showProgramMessage(this, outcome.message);
        return;
    }
    m_resultsList->appendDataSet(outcome.rows);
    m_resultsList->scrollToBottom();
    Q_EMIT dataSetAdded();
}

void MainWindow::setTableRowVisible(int row, bool visible)
{
    m_rowNames[row]->setVisible(visible);
    m_countBoxes[2 * row]->setVisible(visible);
    m_countBoxes[2 * row + 1]->setVisible(visible);
}

int MainWindow::tableRows() const
{
    return m_tableSizeBox->currentIndex() + Analysis::kMinRows;
}

void MainWindow::setTableSize(int rows)
{
    m_tableSizeBox->setCurrentIndex(rows - Analysis::kMinRows);
    applyTableSize();
}

void MainWindow::applyTableSize()
{
    const int rows = tableRows();
    for (int row = 0; row < rows; ++row)
        setTableRowVisible(row, true);
    // One focus move, so a screen reader announces one box: the left box of the row just
    // made available, or the first box of a 2 x 2 table. It comes before any row is
    // hidden, so hiding never pushes the focus on by itself.
    focusBoxWithSelection(rows == 2 ? 0 : 2 * (rows - 1));
    for (int row = rows; row < 5; ++row)
        setTableRowVisible(row, false);
}

QList<QLineEdit *> MainWindow::entryFields() const
{
    QList<QLineEdit *> fields(m_countBoxes.begin(), m_countBoxes.end());
    fields << m_columnNames[0] << m_columnNames[1];
    for (QLineEdit *row : m_rowNames)
        fields << row;
    fields << m_columnVariable << m_rowVariable;
    return fields;
}

QStringList MainWindow::entryTexts() const
{
    QStringList texts;
    for (const QLineEdit *field : entryFields())
        texts << field->text();
    return texts;
}

void MainWindow::setEntryTexts(const QStringList &texts)
{
    const QList<QLineEdit *> fields = entryFields();
    for (int index = 0; index < fields.size(); ++index)
        fields[index]->setText(texts.value(index));
}

void MainWindow::showSmallExpectedWarning(const Analysis::Outcome &outcome)
{
    // The details list the cells and give the exact test. The test runs on another
    // thread; what it has not answered within a frame follows while the warning is open.
    const QString cells = Analysis::smallCellsText(outcome.evaluation, tableLabels());
    const QFuture<QString> exact =
        QtConcurrent::run(&m_exactTests, [table = outcome.evaluation.table] {
            return Analysis::exactTestLines(table);
        });
    m_exactTests.waitForDone(kFrameMilliseconds);
    if (exact.isFinished())
        showProgramMessage(this, outcome.message, cells + exact.result());
    else
        showProgramMessage(this, outcome.message, cells, exact, Analysis::exactTestPendingText());
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab into a field select its whole text, so typing replaces it. Qt's
    // line edit does so on its own only when the field has no selection left over.
    const bool moved = QMainWindow::focusNextPrevChild(next);
    if (auto *edit = qobject_cast<QLineEdit *>(focusWidget()))
        edit->selectAll();
    return moved;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Calculate is the window's default button: Return in any of its fields presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_calculateButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

ReportLabels MainWindow::reportLabels() const
{
    ReportLabels labels;
    labels.columnVariable = m_columnVariable->text();
    labels.leftColumn = m_columnNames[0]->text();
    labels.rightColumn = m_columnNames[1]->text();
    labels.rowVariable = m_rowVariable->text();
    for (int row = 0; row < 5; ++row)
        labels.rows[row] = m_rowNames[row]->text();
    return labels;
}

Analysis::TableLabels MainWindow::tableLabels() const
{
    Analysis::TableLabels labels;
    for (int row = 0; row < 5; ++row)
        labels.rows[row] = m_rowNames[row]->text();
    labels.columns = {m_columnNames[0]->text(), m_columnNames[1]->text()};
    return labels;
}

QStringList MainWindow::resultsListTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_resultsList->count(); ++row)
        texts << m_resultsList->item(row)->text();
    return texts;
}
