#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class NumberOnlyEditField;
class QLineEdit;
class QUrl;
class QWidget;

namespace TableText
{
struct TableBlock;
}

// What a table entry reads and sets of the window it fills.
class EntryGrid
{
public:
    // The count boxes A to J, then the names: of columns 1 and 2, of rows 1 to 5, of the
    // column variable and of the row variable. Every count box is a NumberOnlyEditField.
    virtual QList<QLineEdit *> entryFields() const = 0;
    // The texts of entryFields(), in their order.
    virtual QStringList entryTexts() const = 0;
    virtual void setEntryTexts(const QStringList &texts) = 0;
    // The number of rows of the table, 2 to 5, and choosing it as a pick in the pop-up does.
    virtual int tableRows() const = 0;
    virtual void setTableSize(int rows) = 0;

protected:
    ~EntryGrid() = default;
};

// A whole table pasted into a count box or dropped on the main window as a file.
//
// A paste longer than a table may be is refused at once, whatever it holds, so that no
// box is ever handed a text too long to lay out. A paste that is one value (no separator,
// no line break) goes into the box as usual. Any other paste is read as a table
// (tableio/tablereader.h): a table fills the grid, sets the table size as the pop-up does
// and takes the names it gives; anything else is refused with one message that says what
// is wrong and where, and nothing changes. Nothing is calculated.
//
// A dropped .csv, .tsv or .txt file is read as a table in the same way, and a message
// about it names the file; a file that "Export data sets as CSV…" wrote is handed on
// instead (exportedFileDropped), to be opened as Open Data Sets opens it. Every drop of files or
// addresses is taken, so that one of several files, an address on the web or a file of another kind
// is refused with a message rather than left unanswered; dropped text is the field's own, as a
// paste.
//
// Undo of a table paste: the window's entries (the ten boxes, the nine names and the
// table size) are kept as they were before the paste. The next Undo (Ctrl+Z in any of the
// window's fields, or Edit > Undo) puts all of them back, as long as every entry is still
// as the paste left it; once anything has been changed, Undo is the field's own again and
// the kept entries are dropped.
class TableEntry : public QObject
{
    Q_OBJECT

public:
    // Takes over the pastes of the grid's count boxes and watches its fields and the
    // window for Undo keys and dropped files. Messages show over `window`, which owns it.
    TableEntry(EntryGrid &grid, QWidget *window);

    // The paste handler of the count boxes: true when the text was a table or refused as
    // one, false when the box takes it as one value.
    bool paste(NumberOnlyEditField *box, const QString &text);

    // A table file dropped on the window.
    void dropFile(const QString &path);

    // What was dropped on the window: one local table file is read, anything else refused.
    void dropUrls(const QList<QUrl> &urls);

    // Whether the next Undo in `field` undoes a table paste.
    bool canUndo(const QWidget *field) const;
    void undo();

Q_SIGNALS:
    // A file of exported data sets was dropped: its path and its text.
    void exportedFileDropped(const QString &path, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entries {
        QStringList texts; // as EntryGrid::entryFields() lists them
        int rows = 0;
        bool operator==(const Entries &) const = default;
    };

    Entries entries() const;
    void focusFirstBox(bool selectAll);
    void setEntries(const Entries &entries);
    void fillGrid(const TableText::TableBlock &table);
    void refuse(const QString &message);
    bool isWindowField(const QWidget *widget) const;
    bool handleDrag(QEvent *event);

    EntryGrid &m_grid;
    QWidget *m_window;
    std::optional<Entries> m_beforePaste;
    std::optional<Entries> m_afterPaste;
};
