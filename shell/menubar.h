#pragma once

#include <QMenuBar>
#include <QPointer>

class QKeySequence;

// The program's one menu bar, built once, menu by menu. Each command is a QAction whose
// object name is its item name; choosing it runs the handler registered under that name,
// the main window's first, then the application's. Items and menus that have no text
// carry no command and are kept out of sight, out of the menus themselves too, so that
// assistive technology offers no empty entries.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT

public:
    // The shared menu bar; the first reference builds it.
    static MenuBar1 *instance();

    QAction *item(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // Sets which commands are available now: the program's items by the application's
    // rule, the Edit items by what the focused text field can do.
    void prepareMenus();

private:
    MenuBar1();
    void build();

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    QMenu *addTopMenu(const QString &name, const QString &text);
    QAction *addItem(QMenu *menu, const QString &name, const QString &text,
                     const QKeySequence &shortcut);
    void addPlaceholder(QMenu *menu, const QString &name);
    void updateEditItems();
    void dispatch(const QString &itemName);
    void runEditCommand(const QString &itemName);

    // The widget the Edit commands act on: the focus widget, or while the keyboard is in
    // the menus, the one that had the focus before.
    QWidget *editTarget() const;
    QPointer<QWidget> m_lastFocus;

    static QPointer<MenuBar1> s_instance;
};
