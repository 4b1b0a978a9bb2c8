/*
 * Lists analysis results as kResultRowsPerDataSet rows per data set, in the order they were
 * appended, so a row's data set follows from its position alone. Rows ask the note source given at
 * construction for their tooltip and accessible description only when these are shown. The
 * selection feeds Copy, which passes every row text, the selected indices and one note per data
 * set to resultsCopyText. It also feeds the context menu. Double-clicks and menu picks emit
 * detailsRequested or combineRequested rather than acting here.
 */
#include "shell/resultslist.h"

#include "datasets/resultrows.h"
#include "shell/resultslistdelegate.h"
#include "textreport/resultscopy.h"
#include "widgets/focusframe.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace
{

// A row of the list: its text is the row as the analysis wrote it; the tooltip and the
// accessible description are its data set's note, asked for when shown.
class ResultRow : public QListWidgetItem
{
public:
    // Constructing an item with the list as its parent appends it as the list's last row.
    ResultRow(const QString &text, ResultsList *list) : QListWidgetItem(text, list) {}

    QVariant data(int role) const override
    {
        // Display text and every other role come from the stored item; only these three roles are
        // worked out from the row's data set.
        if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole &&
            role != Qt::AccessibleTextRole)
            return QListWidgetItem::data(role);
        const auto *list = static_cast<const ResultsList *>(listWidget());
        const int index = list ? list->row(this) : -1;
        // A row that is not in a list has no index, and so no data set and no note.
        if (index < 0)
            return {};
        const qint64 dataSet = ResultsList::dataSetOfRow(index);
        if (role != Qt::AccessibleTextRole)
            return list->noteOf(dataSet);
        // The closing row holds a carriage return and shows as an empty row; a screen
        // reader says what it is instead.
        if (text().trimmed().isEmpty())
            return ResultsList::tr("End of data set %1").arg(dataSet);
        // A row with visible text is read as it is shown.
        return QListWidgetItem::data(role);
    }
};

} // namespace

ResultsList::ResultsList(NoteSource noteOf, QWidget *parent)
    : QListWidget(parent), m_noteOf(std::move(noteOf))
{
    setItemDelegate(new ResultsListDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *clicked) {
        Q_EMIT detailsRequested(dataSetOfRow(row(clicked)));
    });
}

void ResultsList::appendDataSet(const QStringList &rows)
{
    // No count is checked here, so the position arithmetic of dataSetOfRow holds only while each
    // call passes exactly kResultRowsPerDataSet rows.
    for (const QString &row : rows)
        new ResultRow(row, this);
}

qint64 ResultsList::dataSetOfRow(int row)
{
    // Rows count from 0 and data sets from 1; with 5 rows per data set, rows 0 to 4 give 1 and row
    // 7 gives 7 / 5 + 1 = 2.
    return row / Analysis::kResultRowsPerDataSet + 1;
}

QString ResultsList::noteOf(qint64 dataSet) const
{
    // Without a note source, every note is empty.
    return m_noteOf ? m_noteOf(dataSet) : QString();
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
        // Every row goes to resultsCopyText, with one note per data set taken at its first row, so
        // notes[k] belongs to data set k + 1.
        if (row % Analysis::kResultRowsPerDataSet == 0)
            notes << noteOf(dataSetOfRow(row));
    }
    QList<int> selected;
    // The indices are gathered in selectedItems' order, which need not be the row order.
    for (const QListWidgetItem *selectedItem : selectedItems())
        selected << row(selectedItem);
    return resultsCopyText(rows, selected, notes);
}

std::vector<qint64> ResultsList::selectedDataSets() const
{
    std::vector<qint64> dataSets;
    for (const QListWidgetItem *selectedItem : selectedItems())
        dataSets.push_back(dataSetOfRow(row(selectedItem)));
    // Sorting, then unique, leaves each data set once, in ascending order, however many of its
    // rows are selected.
    std::sort(dataSets.begin(), dataSets.end());
    dataSets.erase(std::unique(dataSets.begin(), dataSets.end()), dataSets.end());
    return dataSets;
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
    // The Menu key and Shift+F10 open the context menu at the current row.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        const QRect current = visualItemRect(currentItem());
        // The menu opens at the bottom-left corner of the current row, mapped from viewport to
        // screen coordinates.
        showContextMenu(currentRow(), viewport()->mapToGlobal(current.bottomLeft()));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ResultsList::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // With the mouse, the row under the pointer is used; over empty space it is -1, so the menu
    // offers no Details.
    const int row = byKeyboard ? currentRow() : indexAt(event->pos()).row();
    showContextMenu(row, byKeyboard
                             ? viewport()->mapToGlobal(visualItemRect(currentItem()).bottomLeft())
                             : event->globalPos());
    event->accept();
}

void ResultsList::showContextMenu(int row, const QPoint &globalPosition)
{
    auto *menu = new QMenu(this);
    // Each opening creates a new menu, which deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *details = nullptr;
    if (row >= 0) {
        const qint64 dataSet = dataSetOfRow(row);
        details = menu->addAction(tr("&Details of data set %1").arg(dataSet), this,
                                  [this, dataSet] { Q_EMIT detailsRequested(dataSet); });
    }
    QAction *copyAction = menu->addAction(tr("&Copy"), this, [this] { copySelectedRows(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelectedRows());
    QAction *combine = menu->addAction(tr("Co&mbine Data Sets\u2026"), this,
                                       [this] { Q_EMIT combineRequested(); });
    combine->setShortcut(QKeySequence(tr("Ctrl+K")));
    // Combine needs at least two distinct data sets among the selected rows, not just two selected
    // rows.
    combine->setEnabled(selectedDataSets().size() >= 2);
    menu->popup(globalPosition);
    // Return at once opens the details, as the highlighted first item promises.
    if (details)
        menu->setActiveAction(details);
}

void ResultsList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    // The focus frame is drawn over the finished list, across the whole viewport.
    if (hasFocus())
        paintFocusFrame(viewport(), viewport()->rect());
}

void ResultsList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Whether paintEvent draws the frame depends on the focus, so the viewport is repainted each
    // time the focus comes or goes.
    viewport()->update();
}

void ResultsList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
