#include "shell/tableentry.h"

#include "shell/mainwindow.h"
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

constexpr int kBoxes = 10;

} // namespace

QList<QLineEdit *> TableEntry::nameFields() const
{
    return {m_window->columnName(0), m_window->columnName(1),    m_window->rowName(0),
            m_window->rowName(1),    m_window->rowName(2),       m_window->rowName(3),
            m_window->rowName(4),    m_window->columnVariable(), m_window->rowVariable()};
}

TableEntry::TableEntry(MainWindow *window) : QObject(window), m_window(window)
{
    for (int index = 0; index < kBoxes; ++index) {
        NumberOnlyEditField *box = window->countBox(index);
        box->setPasteHandler([this](NumberOnlyEditField *target, const QString &text) {
            return paste(target, text);
        });
        box->installEventFilter(this);
    }
    for (QLineEdit *field : nameFields())
        field->installEventFilter(this);
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

TableEntry::Entries TableEntry::entries() const
{
    Entries now;
    for (int index = 0; index < kBoxes; ++index)
        now.boxes << m_window->countBox(index)->text();
    for (const QLineEdit *field : nameFields())
        now.names << field->text();
    now.rows = m_window->tableRows();
    return now;
}

void TableEntry::setEntries(const Entries &entries)
{
    // The size first: choosing it moves the focus into the table, which the boxes then fill.
    m_window->setTableSize(entries.rows);
    for (int index = 0; index < kBoxes; ++index)
        m_window->countBox(index)->setText(entries.boxes.value(index));
    const QList<QLineEdit *> fields = nameFields();
    for (int number = 0; number < fields.size(); ++number)
        fields[number]->setText(entries.names.value(number));
}

bool TableEntry::paste(NumberOnlyEditField *, const QString &text)
{
    if (text.size() > TableText::kLongestTableText) {
        refuse(tr("The pasted text has %1 characters; a count has at most %2 digits, and a "
                  "pasted table at most %3 characters.")
                   .arg(text.size())
                   .arg(QString::number(TableText::kLargestCount).size())
                   .arg(TableText::kLongestTableText));
        return true;
    }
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
    const Entries before = entries();
    Entries filled = before;
    filled.rows = table.rows;
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < 2; ++column)
            filled.boxes[2 * row + column] = QString::number(table.counts[row][column]);
    }
    const auto name = [&filled](int number, const QString &text) {
        if (!text.isEmpty())
            filled.names[number - 1] = text;
    };
    name(1, table.columns[0]);
    name(2, table.columns[1]);
    name(9, table.rowVariable);
    for (int row = 0; row < table.rows; ++row)
        name(3 + row, table.rowNames[row]);

    setEntries(filled);
    m_window->countBox(0)->setFocus();
    m_window->countBox(0)->selectAll();
    m_beforePaste = before;
    m_afterPaste = entries();
}

void TableEntry::dropFile(const QString &path)
{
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
    for (int index = 0; index < kBoxes; ++index) {
        if (widget == m_window->countBox(index))
            return true;
    }
    return nameFields().contains(widget);
}

bool TableEntry::canUndo(const QWidget *field) const
{
    return m_beforePaste && isWindowField(field) && entries() == *m_afterPaste;
}

void TableEntry::undo()
{
    if (!m_beforePaste)
        return;
    const Entries before = *m_beforePaste;
    m_beforePaste.reset();
    m_afterPaste.reset();
    setEntries(before);
    m_window->countBox(0)->setFocus();
}

bool TableEntry::handleDrag(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event); // also the base of enter and move events
    const QMimeData *data = drop->mimeData();
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return false;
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
