/*
 * Shows one SheetTable read-only in a QTableWidget that is sized to its own cells. The constructor
 * turns off both scroll bars and fixes the size policy, so sizeHint, built from the headers'
 * lengths, sets the widget's size and the window's scroll area does the scrolling. showTable
 * reuses the items already there and writes each header and cell through showText, which adds a
 * tool tip only where elided finds the text too wide for kMaxColumnWidth. It then lets the headers
 * measure once more and asks the layout for new geometry. Copy keys are ignored here, so they
 * reach the window.
 */
#include "details/detailstableview.h"

#include "statstext/detailssheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

DetailsTableView::DetailsTableView(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // With both scroll bars off and AdjustToContents set, the table never scrolls itself; sizeHint
    // gives the whole table's size.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // ResizeToContents stops at this width, so a longer text is elided in its cell; elided() uses
    // the same limit to decide on a tool tip.
    horizontalHeader()->setMaximumSectionSize(kMaxColumnWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The layout gives the table exactly its sizeHint, neither stretching nor squeezing it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DetailsTableView::showTable(const Analysis::SheetTable &table)
{
    setAccessibleName(table.title);
    // The cells change in place with the columns' sizes held, and are measured once at
    // the end: measuring after each cell made a keystroke in a name field slow.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Setting the counts keeps the items already there, so the loops below create items only for
    // new rows or columns; shrinking removes those past the new counts.
    setColumnCount(int(table.header.size()));
    setRowCount(int(table.rows.size()));
    for (int column = 0; column < columnCount(); ++column) {
        if (!horizontalHeaderItem(column))
            setHorizontalHeaderItem(column, new QTableWidgetItem);
        showText(horizontalHeaderItem(column), table.header[column]);
    }
    for (int row = 0; row < rowCount(); ++row) {
        // table.marked may be shorter than rows, or empty; a row past its end counts as unmarked.
        const bool marked = std::size_t(row) < table.marked.size() && table.marked[row];
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem *cell = item(row, column);
            if (!cell) {
                cell = new QTableWidgetItem;
                // Enabled and selectable, so the arrow keys can move onto the cell, but it cannot
                // be edited.
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(row, column, cell);
            }
            const QString text = table.rows[row].value(column);
            showText(cell, text);
            // A screen reader would pass over an empty cell without a word.
            cell->setData(Qt::AccessibleTextRole, text.isEmpty() ? tr("empty") : QVariant());
            QFont bold = font();
            bold.setBold(true);
            // An empty QVariant clears a bold left on a reused cell by an earlier showTable; the
            // same holds for the accessible text above.
            cell->setData(Qt::FontRole, marked ? QVariant(bold) : QVariant());
        }
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only when no cell is current yet, so a refresh keeps the keyboard's place; NoUpdate makes
    // the cell current without selecting it.
    if (!currentIndex().isValid() && rowCount() > 0)
        setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // The layout asks sizeHint again, now from the measured headers.
    updateGeometry();
}

void DetailsTableView::showText(QTableWidgetItem *item, const QString &text) const
{
    item->setText(text);
    // An empty string removes a tool tip left on a reused item whose earlier text was elided.
    item->setToolTip(elided(text) ? text : QString());
}

bool DetailsTableView::elided(const QString &text) const
{
    // Room for the cell's margins and the header's sort indicator, which it never shows.
    return fontMetrics().horizontalAdvance(text) +
               2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 8 >
           kMaxColumnWidth;
}

QSize DetailsTableView::sizeHint() const
{
    // A header's length is the sum of its sections, so this is the whole table plus the frame on
    // both sides; the hidden vertical header counts only for the rows' heights.
    const int width = horizontalHeader()->length() + 2 * frameWidth();
    const int height =
        horizontalHeader()->sizeHint().height() + verticalHeader()->length() + 2 * frameWidth();
    return {width, height};
}

void DetailsTableView::keyPressEvent(QKeyEvent *event)
{
    // Ignored, the event goes on to the parent widgets, where SheetWindow copies the whole window.
    if (event == QKeySequence::Copy) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
