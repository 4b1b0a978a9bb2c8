#include "shell/resultslist.h"

#include "shell/resultslistdelegate.h"
#include "textreport/resultscopy.h"
#include "widgets/focusframe.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

ResultsList::ResultsList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new ResultsListDelegate(this));
}

void ResultsList::appendDataSet(const QStringList &rows, const QString &exactNote)
{
    const int dataSet = count() / kResultRowsPerDataSet + 1;
    for (const QString &row : rows) {
        auto *item = new QListWidgetItem(row, this);
        item->setToolTip(exactNote);
        item->setData(Qt::AccessibleDescriptionRole, exactNote);
        // The closing row holds a carriage return and shows as an empty row; a screen
        // reader says what it is instead.
        if (row.trimmed().isEmpty())
            item->setData(Qt::AccessibleTextRole, tr("End of data set %1").arg(dataSet));
    }
}

bool ResultsList::hasSelectedRows() const
{
    return !selectedItems().isEmpty();
}

QString ResultsList::selectedRowsText() const
{
    QStringList rows;
    QStringList notes;
    for (int row = 0; row < count(); ++row) {
        rows << item(row)->text();
        if (row % kResultRowsPerDataSet == 0)
            notes << item(row)->toolTip();
    }
    QList<int> selected;
    for (const QListWidgetItem *selectedItem : selectedItems())
        selected << row(selectedItem);
    return resultsCopyText(rows, selected, notes);
}

void ResultsList::copySelectedRows() const
{
    if (hasSelectedRows())
        QApplication::clipboard()->setText(selectedRowsText());
}

void ResultsList::keyPressEvent(QKeyEvent *event)
{
    // The list view's own Copy would take the current row's text alone.
    if (event == QKeySequence::Copy) {
        copySelectedRows();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ResultsList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(viewport(), viewport()->rect());
}

void ResultsList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void ResultsList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
