#pragma once

#include <QMenuBar>
#include <QPointer>

#include <functional>

class QKeySequence;

// The program's menu bar, built menu by menu. Each command is a QAction whose object name
// is its item name. The Edit commands act on the main window's focused field (or on a
// CopySource such as the results list), and their keys work in that window alone; every
// other command's action is connected to its slot by whoever runs the program
// (startProgram). Before the menus show, and before an Edit command runs, the bar asks
// for its items to be enabled by announcing aboutToPrepare.
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget *parent = nullptr);

    QAction *item(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // An Undo that spans more than the focused field, such as that of a pasted table:
    // while `available` answers true for the field, Edit > Undo runs `undo` instead of the
    // field's own Undo.
    struct WindowUndo {
        std::function<bool(const QWidget *field)> available;
        std::function<void()> undo;
    };
    void setWindowUndo(WindowUndo windowUndo) { m_windowUndo = std::move(windowUndo); }

    // Sets which commands are available now: the program's items by the application's
    // rule, the Edit items by what the focused text field can do.
    void prepareMenus();

Q_SIGNALS:
    // The program's items must be enabled or disabled now; handled at once.
    void aboutToPrepare();

private:
    void addFileMenu();
    void addEditMenu();
    void addInfoMenu();
    void addAnalysisMenu();

    QMenu *addTopMenu(const QString &name, const QString &text);
    QAction *addItem(QMenu *menu, const QString &name, const QString &text,
                     const QKeySequence &shortcut);
    void updateEditItems();
    void runEditCommand(const QString &itemName);

    // The widget the Edit commands act on: the focus widget, or while the keyboard is in
    // the menus, the one that had the focus before.
    QWidget *editTarget() const;
    QPointer<QWidget> m_lastFocus;
    WindowUndo m_windowUndo;
};
