#pragma once

#include "statstext/exactnotes.h"

#include <QWidget>

class DetailsTableView;
class NameChoice;
class QHBoxLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// What the windows that show numbers as a sheet share (a data set's details, strata
// combined): their choices at the top, the sheet below them in a scroll area, with a chart
// that takes the width the window shows, and a Copy button at the bottom that puts the
// whole window on the clipboard as plain text, as Ctrl+C does with the focus anywhere in
// the window. Not modal, owned by the window that opened it and placed beside it; a screen
// reader announces it as a window by its title.
class SheetWindow : public QWidget
{
    Q_OBJECT

public:
    // The whole window as plain text, as Copy puts it on the clipboard.
    virtual QString copyText() const = 0;
    void copyToClipboard() const;

protected:
    explicit SheetWindow(QWidget *owner);

    // The window's open one among owner's direct children named `name`. A closed window is
    // deleted later; until then it is hidden and no longer counts.
    template <class Window> static Window *shownChild(const QWidget *owner, const QString &name)
    {
        Window *shown = nullptr;
        for (Window *open : owner->findChildren<Window *>(name, Qt::FindDirectChildrenOnly)) {
            if (open->isVisible())
                shown = open;
        }
        return shown;
    }

    // The event column and reference row choices with their labels, added to `choices`.
    void addEventAndReferenceChoices(QHBoxLayout *choices);
    // Lays the window out: `choices` at the top, `content` scrolled below them, then the
    // Copy button. `chart`, within the content, is kept to the width the window shows.
    void setSheet(QLayout *choices, QWidget *content, QWidget *chart);
    // A bold heading after a little space, and the notes under a table: plain text that
    // wraps, added to `layout`.
    static QLabel *addHeading(QVBoxLayout *layout);
    static QLabel *addNotes(QVBoxLayout *layout);
    // A table of the sheet with its heading above it and its notes below.
    struct Section {
        QLabel *heading = nullptr;
        DetailsTableView *view = nullptr;
        QLabel *notes = nullptr;
    };
    static Section addSection(QVBoxLayout *layout);
    // Sized to show all of the sheet the screen takes, never less than `leastWanted`, and
    // placed beside the owner, clear of `keepInView` where the screen has room.
    void placeBesideOwner(const QWidget *owner, const QWidget *keepInView,
                          const QSize &leastWanted = QSize(0, 0));
    // Shown again if minimised, raised and made the active window.
    void bringToFront();

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    NameChoice *m_eventColumn = nullptr;
    NameChoice *m_referenceRow = nullptr;

private:
    QWidget *m_content = nullptr;
    QWidget *m_chart = nullptr;
    QScrollArea *m_scroll = nullptr;
};

// Names as a sheet window shows them: no column shows more than about a hundred
// characters, and laying out a name of many thousands in every cell that holds it would
// take seconds, so longer names are cut and end in "…". Copy takes them whole.
Analysis::TableLabels shownLabels(const Analysis::TableLabels &labels);
