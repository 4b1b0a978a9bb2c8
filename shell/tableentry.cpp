/*
 * Reads a table pasted into a count box or dropped on the window as a file into the entry grid,
 * and undoes that fill as one step. Pastes come in through each count box's paste handler; drags
 * and Undo keys come in through one event filter on the window and on every entry field. Both
 * paste and drop go through readTableBlock and end in fillGrid, which records the entries before
 * and after. canUndo allows Undo only while the grid still equals the recorded "after" state.
 */
#include "shell/tableentry.h"

#include "tableio/exportedcsv.h"
#include "tableio/tablefile.h"
#include "tableio/tablereader.h"
#include "widgets/numberonlyeditfield.h"
#include "widgets/programmessage.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace
{

// Where the entries of EntryGrid::entryFields() begin.
constexpr int kBoxes = 10;
// Indices into entryFields(): boxes 0 to 9, column names 10 and 11, row names 12 to 16, column
// variable 17, row variable 18.
constexpr int kColumnNames = 10;
constexpr int kRowNames = 12;
constexpr int kRowVariable = 18;

} // namespace

TableEntry::TableEntry(EntryGrid &grid, QWidget *window)
    : QObject(window), m_grid(grid), m_window(window)
{
    const QList<QLineEdit *> fields = grid.entryFields();
    for (int index = 0; index < kBoxes; ++index) {
        // The cast holds because EntryGrid promises every count box is a NumberOnlyEditField; only
        // the first kBoxes fields get the handler.
        auto *box = static_cast<NumberOnlyEditField *>(fields[index]);
        box->setPasteHandler([this](NumberOnlyEditField *target, const QString &text) {
            return paste(target, text);
        });
    }
    for (QLineEdit *field : fields)
        field->installEventFilter(this);
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

TableEntry::Entries TableEntry::entries() const
{
    return {m_grid.entryTexts(), m_grid.tableRows()};
}

void TableEntry::setEntries(const Entries &entries)
{
    // The size first: choosing it moves the focus into the table, which the boxes then fill.
    m_grid.setTableSize(entries.rows);
    m_grid.setEntryTexts(entries.texts);
}

void TableEntry::focusFirstBox(bool selectAll)
{
    QLineEdit *first = m_grid.entryFields().constFirst();
    first->setFocus();
    if (selectAll)
        first->selectAll();
}

bool TableEntry::paste(NumberOnlyEditField *, const QString &text)
{
    // Checked before anything else, so no box or reader is ever handed an over-long text.
    if (text.size() > TableText::kLongestTableText) {
        refuse(tr("The pasted text has %1 characters; a count has at most %2 digits, and a "
                  "pasted table at most %3 characters.")
                   .arg(text.size())
                   .arg(QString::number(TableText::kLargestCount).size())
                   .arg(TableText::kLongestTableText));
        return true;
    }
    // Returning false lets the box insert the text itself.
    if (TableText::isSingleValue(text))
        return false;
    const TableText::TableReading reading = TableText::readTableBlock(text);
    if (!reading.ok) {
        refuse(tr("The pasted text is not a table the grid can take.\r%1").arg(reading.error));
        return true;
    }
    fillGrid(reading.table);
    return true;
}

void TableEntry::refuse(const QString &message)
{
    QApplication::beep();
    showProgramMessage(m_window, message);
}

void TableEntry::fillGrid(const TableText::TableBlock &table)
{
    // Copy of the whole grid, so names and boxes the table does not set keep their texts.
    const Entries before = entries();
    Entries filled = before;
    filled.rows = table.rows;
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < 2; ++column)
            filled.texts[2 * row + column] = QString::number(table.counts[row][column]);
    }
    const auto name = [&filled](int index, const QString &text) {
        // An empty name in the table leaves the grid's existing name in place.
        if (!text.isEmpty())
            filled.texts[index] = text;
    };
    name(kColumnNames, table.columns[0]);
    name(kColumnNames + 1, table.columns[1]);
    name(kRowVariable, table.rowVariable);
    for (int row = 0; row < table.rows; ++row)
        name(kRowNames + row, table.rowNames[row]);

    setEntries(filled);
    // Selecting all lets the next key typed replace the first count.
    focusFirstBox(true);
    m_beforePaste = before;
    // Read back from the grid rather than taken from `filled`, so canUndo compares against what
    // the grid really holds.
    m_afterPaste = entries();
}

void TableEntry::dropFile(const QString &path)
{
    // Tested before the table reader, so an exported file is handed on and never read as a table.
    if (const TableText::FileText exported = TableText::readExportedFile(path);
        exported.ok && TableText::startsWithExportedHeading(exported.text)) {
        Q_EMIT exportedFileDropped(path, exported.text);
        return;
    }
    const TableText::FileText file = TableText::readTableFile(path);
    if (!file.ok) {
        refuse(file.error);
        return;
    }
    const TableText::TableReading reading = TableText::readTableBlock(file.text);
    if (!reading.ok) {
        // In one arg(), so that a % in the name is not taken for a place of the message.
        refuse(tr("The file \"%1\" is not a table the grid can take.\r%2")
                   .arg(QDir::toNativeSeparators(path), reading.error));
        return;
    }
    fillGrid(reading.table);
}

void TableEntry::dropUrls(const QList<QUrl> &urls)
{
    if (urls.size() != 1) {
        refuse(
            tr("%1 files were dropped at once; drop one table file at a time.").arg(urls.size()));
        return;
    }
    const QUrl &url = urls.constFirst();
    if (!url.isLocalFile()) {
        // An address may be as long as a whole file (data: addresses hold one).
        constexpr int kShownLength = 200;
        QString address = url.toDisplayString();
        // An address longer than 200 characters is cut to 200 plus one mark.
        if (address.size() > kShownLength)
            address = address.left(kShownLength) + QChar(0x2026);
        refuse(tr("\"%1\" is not a file on this computer; only a local table file can be "
                  "dropped.")
                   .arg(address));
        return;
    }
    const QString path = url.toLocalFile();
    if (!TableText::isTableFileName(path)) {
        refuse(tr("The file \"%1\" is not a .csv, .tsv or .txt file; only a table file can be "
                  "dropped.")
                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    dropFile(path);
}

bool TableEntry::isWindowField(const QWidget *widget) const
{
    if (!widget)
        return false;
    for (const QLineEdit *field : m_grid.entryFields()) {
        if (widget == field)
            return true;
    }
    return false;
}

bool TableEntry::canUndo(const QWidget *field) const
{
    // Any edit since the paste makes the entries differ, and Undo becomes the field's own.
    return m_beforePaste && isWindowField(field) && entries() == *m_afterPaste;
}

void TableEntry::undo()
{
    if (!m_beforePaste)
        return;
    const Entries before = *m_beforePaste;
    // Cleared before restoring, so a second Undo does nothing.
    m_beforePaste.reset();
    m_afterPaste.reset();
    setEntries(before);
    focusFirstBox(false);
}

bool TableEntry::handleDrag(QEvent *event)
{
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three event
    // types.
    auto *drop = static_cast<QDropEvent *>(event); // also the base of enter and move events
    const QMimeData *data = drop->mimeData();
    // Returning false leaves drops without URLs, such as plain text, to the field.
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return false;
    // Every drop with URLs is accepted, even one that will be refused, so the refusal gets a
    // message.
    drop->acceptProposedAction();
    // Answered once the drop has returned, so that the program the file was dragged from
    // is not kept waiting while a message about it is open.
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, urls = data->urls()] { dropUrls(urls); }, Qt::QueuedConnection);
    return true;
}

bool TableEntry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return handleDrag(event);
    case QEvent::KeyPress:
        // The Undo key is consumed only for a pending table undo; otherwise it reaches the field.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo) &&
            canUndo(qobject_cast<QWidget *>(watched))) {
            undo();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
