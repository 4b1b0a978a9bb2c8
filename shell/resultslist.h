#pragma once

#include "widgets/copysource.h"

#include <QListWidget>

#include <functional>
#include <vector>

// The results list: five rows per data set, appended and never changed. Every row of a
// data set shows its exact probability as tooltip and accessible description, and Copy
// puts the selected rows on the clipboard with that probability added. The list keeps
// only the rows' texts: the notes come from `noteOf`, asked by data-set number.
class ResultsList : public QListWidget, public CopySource
{
    Q_OBJECT

public:
    using NoteSource = std::function<QString(qint64 dataSet)>;

    explicit ResultsList(NoteSource noteOf, QWidget *parent = nullptr);

    // Appends the rows of one data set.
    void appendDataSet(const QStringList &rows);

    // The data set (from 1) that list row `row` belongs to.
    static qint64 dataSetOfRow(int row);
    QString noteOf(qint64 dataSet) const;

    bool hasSelectedRows() const;
    // The data sets with a selected row, in order.
    std::vector<qint64> selectedDataSets() const;
    // The text Copy puts on the clipboard for the selected rows.
    QString selectedRowsText() const;
    void copySelectedRows() const;

    bool canCopy() const override { return hasSelectedRows(); }
    void copy() const override { copySelectedRows(); }

Q_SIGNALS:
    // The user asked for the details window of data set `dataSet`: a double click on one
    // of its rows, or the context menu's "Details of data set N".
    void detailsRequested(qint64 dataSet);
    // The context menu's "Combine Data Sets…", for the data sets selected.
    void combineRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Details of the data set under the pointer (or of the current row, from the
    // keyboard) and Copy.
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The style shows no focus on an empty list: a focus frame inside the border does.
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showContextMenu(int row, const QPoint &globalPosition);

    NoteSource m_noteOf;
};
