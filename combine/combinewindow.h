#pragma once

#include "details/sheetwindow.h"
#include "statstext/combinedsheet.h"

#include <vector>

class ForestPlot;
class QComboBox;
class QLabel;
class QThreadPool;
class StrataTable;
class StrataWorker;

// Strata of one study analysed together: the strata as an editable table, prefilled from
// data sets or typed and pasted, then for strata of 2 x 2 each stratum's odds ratio, the
// crude one, the Mantel-Haenszel estimates, the tests over the strata and a forest plot,
// and for larger strata the tests of association and trend and each row against the
// reference row, for the event column and reference row chosen at the top. The exact
// conditional test runs on another thread and shows "computing…" until it arrives. Names
// show as plain text. Not modal, owned by the window that opened it; Escape and Ctrl+W
// close it, Ctrl+C and Copy copy it all.
class CombineWindow : public SheetWindow
{
    Q_OBJECT

public:
    // A window of the data sets `dataSets` (in order, their tables `tables`, all of one
    // size): the one open for them among owner's, brought to the front, or a new one placed
    // beside the owner clear of `keepInView`. With no data sets, always a new, empty one.
    // The exact tests run on `pool`, which must outlive the window.
    static CombineWindow *showForStrata(QWidget *owner, const QWidget *keepInView,
                                        QThreadPool &pool, const std::vector<qint64> &dataSets,
                                        const std::vector<Analysis::Table> &tables,
                                        const Analysis::TableLabels &labels,
                                        bool *created = nullptr);

    CombineWindow(const QString &title, const Analysis::TableLabels &labels, QThreadPool &pool,
                  QWidget *owner);
    ~CombineWindow() override;

    // The row and column names changed: the window shows the new ones.
    void setLabels(const Analysis::TableLabels &labels);
    // Strata added at the end; the first ones set the table size.
    void appendStrata(const QStringList &names, const std::vector<Analysis::Table> &tables);
    // Reads `text` as tables (tableblocks.h) and adds them as strata; a text that is no
    // such tables is refused with a message, and nothing changes. Answers whether added.
    bool pasteStrata(const QString &text);
    void pasteFromClipboard();

    QString copyText() const override;
    // The exact test is still being worked out.
    bool computing() const;
    const StrataWorker &numbers() const { return *m_worker; }
    StrataTable *strataTable() const { return m_strata; }

Q_SIGNALS:
    void exactTestShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void fillChoices();
    void sizeChosen();
    void strataChanged();
    Analysis::CombinedSheet sheet(const Analysis::TableLabels &labels) const;
    void showTexts();

    QString m_title;
    Analysis::TableLabels m_labels;
    Analysis::StrataInput m_input;
    StrataWorker *m_worker = nullptr;

    QComboBox *m_size = nullptr;
    QLabel *m_strataHeading = nullptr;
    StrataTable *m_strata = nullptr;
    QLabel *m_strataNotes = nullptr;
    QLabel *m_problems = nullptr;
    QLabel *m_forestHeading = nullptr;
    ForestPlot *m_forest = nullptr;
    Section m_eachStratum, m_estimates, m_tests;
};
