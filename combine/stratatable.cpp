/*
 * Keeps strata in an editable QTableWidget: column 0 holds each stratum's name and columns 1 to
 * 2·kMaxRows its counts row by row, only the first 2·rows shown for the current size. A user's
 * edit emits strataChanged through itemChanged, while appendStrata and removeSelectedStrata raise
 * m_filling to silence the per-cell signals and emit once when done. input reads the cells back
 * into a StrataInput, each count through countOf, listing the ones it cannot read. Paste goes up
 * as pasteRequested, and Copy is left to the parent.
 */
#include "combine/stratatable.h"

#include "tableio/tablereader.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace
{

// Columns for the largest size are made once; smaller sizes only hide the rest.
constexpr int kCountColumns = 2 * Analysis::kMaxRows;
constexpr int kMaxColumnWidth = 300;
// The counts that cannot be read are named up to this many, then counted.
constexpr int kUnreadableSaid = 5;

// A count as the boxes take it: the digits 0 to 9 alone, up to the largest count.
std::optional<double> countOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    // More than 14 characters are refused before conversion, so toLongLong never sees a number too
    // long for qint64.
    if (trimmed.isEmpty() || trimmed.size() > 14)
        return std::nullopt;
    for (const QChar c : trimmed) {
        // No sign, space, separator or decimal point passes.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 count = trimmed.toLongLong();
    if (count > TableText::kLargestCount)
        return std::nullopt;
    return double(count);
}

} // namespace

StrataTable::StrataTable(QWidget *parent) : QTableWidget(0, 1 + kCountColumns, parent)
{
    setTabKeyNavigation(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed to the size hint with both scroll bars off, so the table always shows whole.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setMaximumSectionSize(kMaxColumnWidth);
    // Every column gets a header item here, so setLabels and setTableRows can set text without
    // checking for null.
    for (int column = 0; column <= kCountColumns; ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem);
    horizontalHeaderItem(0)->setText(tr("Stratum"));
    // Shown as 2 x kMinRows from the start.
    setTableRows(Analysis::kMinRows);
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            Q_EMIT strataChanged();
    });
}

void StrataTable::setLabels(const Analysis::TableLabels &labels)
{
    for (int row = 0; row < Analysis::kMaxRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Row r, column c of a stratum is column 1 + 2r + c, e.g. row 1, column 0 is column 3;
            // headers of hidden sizes are set too, ready for a size change.
            QTableWidgetItem *header = horizontalHeaderItem(1 + 2 * row + column);
            const QString text = Analysis::stratumCountHeader(labels, row, column);
            header->setText(text);
            // Whole in the tool tip of the columns shown, where a long name is elided.
            header->setToolTip(row < m_rows ? text : QString());
        }
    }
}

void StrataTable::setTableRows(int rows)
{
    m_rows = rows;
    for (int column = 1; column <= kCountColumns; ++column) {
        // E.g. 3 rows show columns 1 to 6; counts in hidden columns stay, but input reads only the
        // shown ones.
        setColumnHidden(column, column > 2 * rows);
        QTableWidgetItem *header = horizontalHeaderItem(column);
        header->setToolTip(column <= 2 * rows ? header->text() : QString());
    }
    updateGeometry();
}

void StrataTable::setCellText(int row, int column, const QString &text)
{
    // A new item each time, put in place of any item already in the cell.
    auto *cell = new QTableWidgetItem(text);
    if (column > 0)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row, column, cell);
}

void StrataTable::appendStrata(const QStringList &names, const std::vector<Analysis::Table> &strata)
{
    m_filling = true;
    // Measured once at the end: sizing the columns after every cell of many strata is slow.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (std::size_t k = 0; k < strata.size(); ++k) {
        const int row = rowCount();
        insertRow(row);
        // With fewer names than strata the rest get an empty name.
        setCellText(row, 0, names.value(qsizetype(k)));
        for (int letter = 0; letter < kCountColumns; ++letter) {
            // Hidden columns are filled too; letter / 2 is the table row and letter % 2 the
            // column, so letter 3 is row 1, column 1, and the cast drops any fraction.
            setCellText(row, 1 + letter,
                        QString::number(qint64(strata[k].counts[letter / 2][letter % 2])));
        }
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_filling = false;
    updateGeometry();
    // One signal for the whole append, however many strata.
    Q_EMIT strataChanged();
}

void StrataTable::addStratum()
{
    // A stratum of the current size, named from the row count (with 2 strata, "Stratum 3").
    appendStrata({tr("Stratum %1").arg(rowCount() + 1)}, {Analysis::Table{m_rows, {}}});
    // The cursor goes to its first count, ready to type over.
    setCurrentCell(rowCount() - 1, 1);
    setFocus(Qt::OtherFocusReason);
}

void StrataTable::removeSelectedStrata()
{
    QList<int> rows;
    // Each row once, however many of its cells are selected.
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // With nothing selected, the stratum of the current cell.
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    if (rows.isEmpty())
        return;
    // Removed from the bottom up, so the row numbers still to remove stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    m_filling = true;
    for (const int row : rows)
        removeRow(row);
    m_filling = false;
    updateGeometry();
    Q_EMIT strataChanged();
}

Analysis::StrataInput StrataTable::input(const QString &title,
                                         const Analysis::TableLabels &labels) const
{
    Analysis::StrataInput input;
    input.title = title;
    input.rows = m_rows;
    int unreadable = 0;
    for (int row = 0; row < rowCount(); ++row) {
        // A missing item reads as empty text.
        const QString name = item(row, 0) ? item(row, 0)->text() : QString();
        Analysis::Table table{m_rows, {}};
        for (int letter = 0; letter < 2 * m_rows; ++letter) {
            const QString text = item(row, 1 + letter) ? item(row, 1 + letter)->text() : QString();
            // A count that cannot be read, an empty cell among them, stays 0 in the table and is
            // reported.
            if (const std::optional<double> count = countOf(text)) {
                table.counts[letter / 2][letter % 2] = *count;
            } else if (++unreadable <= kUnreadableSaid) {
                input.unreadable << Analysis::unreadableCountText(name, labels.rows[letter / 2],
                                                                  labels.columns[letter % 2], text);
            }
        }
        input.names << name;
        input.strata.push_back(table);
    }
    if (unreadable > kUnreadableSaid)
        input.unreadable << Analysis::moreUnreadableText(unreadable - kUnreadableSaid);
    return input;
}

QSize StrataTable::sizeHint() const
{
    // The whole table: every column, the header and every row, plus the frame.
    const int width = horizontalHeader()->length() + 2 * frameWidth();
    const int height =
        horizontalHeader()->sizeHint().height() + verticalHeader()->length() + 2 * frameWidth();
    return {width, height};
}

QSize StrataTable::minimumSizeHint() const
{
    // As large as the size hint, so a layout never squeezes the table into scrolling.
    return sizeHint();
}

void StrataTable::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        Q_EMIT pasteRequested();
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        // Ignored so the key goes on to the window, which copies it all.
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
