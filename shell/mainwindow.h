#pragma once

#include "datasets/datasets.h"
#include "shell/resultslist.h"
#include "shell/tableentry.h"
#include "textreport/exportcsvcommand.h"
#include "textreport/savereportcommand.h"

#include <QMainWindow>
#include <QPointer>
#include <QThreadPool>

#include <array>

class NumberOnlyEditField;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace MainWindowControls
{
struct Control;
}

namespace Analysis
{
struct Outcome;
struct TableLabels;
} // namespace Analysis

// The program's one working window: the grid of entry boxes, the editable names of
// rows, columns and variables, the Calculate button, the table-size pop-up and the
// results list. It exists once for the whole run. Tables pasted into it or dropped on it
// are read by a TableEntry, which startProgram wires to it as its EntryGrid.
class MainWindow : public QMainWindow, public EntryGrid
{
    Q_OBJECT

public:
    // The window shows `menuBar` (and owns it) when one is given.
    explicit MainWindow(QMenuBar *menuBar = nullptr, QWidget *parent = nullptr);

    // The count box of cell `letter` (A = 0 ... J = 9).
    NumberOnlyEditField *countBox(int letter) const { return m_countBoxes.at(letter); }
    ResultsList *resultsList() const { return m_resultsList; }
    QPushButton *calculateButton() const { return m_calculateButton; }
    // The table-size pop-up, 2x2 to 2x5: the one place the table size is held.
    QComboBox *tableSizeBox() const { return m_tableSizeBox; }
    // The editable names: of the two columns, of the rows (0 to 4) and of the variables.
    QLineEdit *columnName(int column) const { return m_columnNames.at(column); }
    QLineEdit *rowName(int row) const { return m_rowNames.at(row); }
    QLineEdit *columnVariable() const { return m_columnVariable; }
    QLineEdit *rowVariable() const { return m_rowVariable; }

    // Calculate: hands the box texts and the table size to the analysis and shows what
    // comes back.
    void calculate();

    // Shows the rows of the table size the pop-up shows, and hides the others.
    void applyTableSize();
    // The number of rows of the table, as the pop-up shows it: 2 to 5.
    int tableRows() const override;
    // Chooses tables of `rows` rows as a pick in the pop-up does.
    void setTableSize(int rows) override;

    QList<QLineEdit *> entryFields() const override;
    QStringList entryTexts() const override;
    void setEntryTexts(const QStringList &texts) override;

    // The data sets of the run, which the reports, the export and the details read.
    const Analysis::DataSets &dataSets() const { return m_dataSets; }

    // The page settings chosen in Page Setup, as one text; empty until then.
    QString pageSetupText() const { return m_pageSetupText; }

    // Save as text: asks for a file and writes the report of every data set into it.
    SaveReportResult saveReport();
    // Export data sets as CSV: asks for a file and writes every data set into it.
    ExportCsvResult exportCsv();
    // Open Data Sets: asks for a file that the export wrote and adds its data sets after
    // those present (textreport/opendatasets.h).
    void openDataSets();
    // The same for such a file dropped on the window, `text` being its content.
    void openDataSetsFile(const QString &path, const QString &text);
    // Page Setup and Print.
    void pageSetup();
    void print();

    // What the reports read: the label texts now, and every row of the results list.
    ReportLabels reportLabels() const;

    // Where the exact tests of refused tables, of details windows and of the export run,
    // off the user-interface thread. Not Qt's global pool: Qt's own drawing waits on that.
    QThreadPool &exactTests() { return m_exactTests; }
    QStringList resultsListTexts() const;
    // The row and column names, as the details of a refused table show them.
    Analysis::TableLabels tableLabels() const;

Q_SIGNALS:
    // A Calculate added a data set.
    void dataSetAdded();
    // The desktop asked to close the window: the run ends only through Quit.
    void quitRequested();
    // The text of a row, column or variable name changed.
    void labelsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the controls of MainWindowControls::kControls (mainwindowcontrols.cpp).
    void createControls(QWidget *content);
    QWidget *createControl(const MainWindowControls::Control &control, QWidget *content);
    QLineEdit *&nameField(const char *objectName);
    // Names each count box for assistive technology by its row's and column's labels.
    void updateCountBoxNames();
    void placeOnScreen();
    QStringList boxTexts() const;
    void setTableRowVisible(int row, bool visible);
    void focusBoxWithSelection(int index);
    void showSmallExpectedWarning(const Analysis::Outcome &outcome);
    void setNames(const ReportLabels &names);

    std::array<NumberOnlyEditField *, 10> m_countBoxes{};
    ResultsList *m_resultsList = nullptr;
    QPushButton *m_calculateButton = nullptr;
    QLabel *m_resultsHeading = nullptr;
    QLabel *m_tableShapeHeading = nullptr;
    QComboBox *m_tableSizeBox = nullptr;
    std::array<QLineEdit *, 2> m_columnNames{};
    std::array<QLineEdit *, 5> m_rowNames{};
    QLineEdit *m_columnVariable = nullptr;
    QLineEdit *m_rowVariable = nullptr;
    QString m_pageSetupText;

    Analysis::DataSets m_dataSets;
    QThreadPool m_exactTests;
    static constexpr int kFrameMilliseconds = 16;
};
