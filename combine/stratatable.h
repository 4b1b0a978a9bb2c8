#pragma once

#include "stats/table.h"
#include "statstext/combinedsheet.h"

#include <QTableWidget>

#include <vector>

// The strata of the combined window as an editable table, one stratum a line: its name,
// then the counts of its rows, left and right. Columns for all five rows are kept and
// those past the table size hidden, so that a smaller size and back loses nothing. Counts
// are read when asked for, and what is not a whole count is said, never guessed at. Every
// cell is an item a screen reader reads; Ctrl+V outside an edit asks for a paste of
// strata, and Copy belongs to the window.
class StrataTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit StrataTable(QWidget *parent = nullptr);

    // The names of the columns' rows and columns, for the header.
    void setLabels(const Analysis::TableLabels &labels);
    void setTableRows(int rows);
    int tableRows() const { return m_rows; }

    void appendStrata(const QStringList &names, const std::vector<Analysis::Table> &strata);
    // A stratum of zeros at the end, its first count current, to be typed over.
    void addStratum();
    // Removes the strata of the selected cells, or the current one.
    void removeSelectedStrata();
    int strataCount() const { return rowCount(); }

    // The strata as they stand, with their counts read; `labels` name what cannot be read.
    Analysis::StrataInput input(const QString &title, const Analysis::TableLabels &labels) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A name or count was edited, or strata were added or removed.
    void strataChanged();
    // Ctrl+V (or Shift+Insert) outside an edit.
    void pasteRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setCellText(int row, int column, const QString &text);

    int m_rows = Analysis::kMinRows;
    bool m_filling = false;
};
