#pragma once

#include "details/sheetwindow.h"
#include "stats/table.h"

class DetailsNumbers;
class ProportionChart;
class QLabel;
class QThreadPool;

namespace Analysis
{
struct DetailsSheet;
struct SheetTable;
} // namespace Analysis

// The details of one data set: its cells, the tests of association, the effect sizes and
// a chart of each row's proportion, all for the event column and the reference row picked
// at the top. The numbers (DetailsNumbers) are worked out only when the choices change;
// a new name changes the texts alone. Fisher's exact tests, which may take long, are
// worked out on another thread and show "computing…" until they arrive. Names show as
// plain text, long ones elided in the choices. Not modal; one window per data set, owned
// by the window that opened it. Escape and Ctrl+W close it, Ctrl+C and Copy copy it all.
class DetailsWindow : public SheetWindow
{
    Q_OBJECT

public:
    // The open window of data set `dataSet` among owner's, brought to the front, or a new
    // one placed beside the owner, clear of `keepInView` (such as the results list) where
    // the screen has room. `created` tells which. The exact tests run on `exactTests`,
    // which must outlive the window.
    static DetailsWindow *showForDataSet(QWidget *owner, const QWidget *keepInView,
                                         QThreadPool &exactTests, qint64 dataSet,
                                         const Analysis::Table &table,
                                         const Analysis::TableLabels &labels,
                                         bool *created = nullptr);

    DetailsWindow(qint64 dataSet, const Analysis::Table &table, const Analysis::TableLabels &labels,
                  QThreadPool &exactTests, QWidget *owner);

    qint64 dataSet() const { return m_dataSet; }
    // The row and column names changed: the window shows the new ones.
    void setLabels(const Analysis::TableLabels &labels);
    QString copyText() const override;
    // The two-sided exact test has arrived and is shown.
    bool hasExactTest() const;
    // A number of the window is still being worked out.
    bool computing() const;
    // The window's numbers, for tests that check what a change works out.
    const DetailsNumbers &numbers() const { return *m_numbers; }

Q_SIGNALS:
    void exactTestShown();

private:
    void buildControls();
    void fillChoices();
    void choicesChanged();
    Analysis::DetailsSheet sheet(const Analysis::TableLabels &labels) const;
    void showTexts();

    qint64 m_dataSet;
    Analysis::Table m_table;
    Analysis::TableLabels m_labels;
    DetailsNumbers *m_numbers = nullptr;

    Section m_observed, m_cells, m_tests, m_effects, m_comparisons, m_pairs;
    QLabel *m_chartHeading = nullptr;
    ProportionChart *m_chart = nullptr;
};
