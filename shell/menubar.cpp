#include "shell/menubar.h"

#include "widgets/copysource.h"
#include "widgets/numberonlyeditfield.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace
{
const char *const kEditItems[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"};
}

MenuBar::MenuBar(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("menuBar"));
    addFileMenu();
    addEditMenu();
    addInfoMenu();
    addAnalysisMenu();
    prepareMenus();
    // Alt+E moves the keyboard focus to the menu bar; the Edit commands must still act on
    // the field the user was in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !qobject_cast<QMenuBar *>(now) && !qobject_cast<QMenu *>(now))
            m_lastFocus = now;
    });
}

QWidget *MenuBar::editTarget() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || qobject_cast<QMenuBar *>(focus) || qobject_cast<QMenu *>(focus))
        return m_lastFocus;
    return focus;
}

QAction *MenuBar::item(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *MenuBar::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QMenu *MenuBar::addTopMenu(const QString &name, const QString &text)
{
    QMenu *menu = addMenu(text);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Title"));
    connect(menu, &QMenu::aboutToShow, this, &MenuBar::prepareMenus);
    return menu;
}

QAction *MenuBar::addItem(QMenu *menu, const QString &name, const QString &text,
                          const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Shortcuts work from every window of the program, such as a help window in front;
    // the Edit menu's are narrowed to the main window (addEditMenu).
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setMenuRole(QAction::NoRole);
    return action;
}

void MenuBar::addFileMenu()
{
    QMenu *file = addTopMenu(QStringLiteral("FileMenu"), tr("&File"));
    addItem(file, QStringLiteral("FileSaveAsText"), tr("Save as text"), QKeySequence(tr("Ctrl+S")));
    addItem(file, QStringLiteral("FileExportCSV"), tr("Export data sets as CSV…"), QKeySequence());
    addItem(file, QStringLiteral("FilePageSetUp"), tr("Page Setup"), QKeySequence());
    addItem(file, QStringLiteral("FilePrint"), tr("Print"), QKeySequence(tr("Ctrl+P")));
    addItem(file, QStringLiteral("FileQuit"), tr("Quit"), QKeySequence(tr("Ctrl+Q")))
        ->setMenuRole(QAction::QuitRole);
    file->addSeparator();
    addItem(file, QStringLiteral("FileOpenDataSets"), tr("Open Data Sets…"),
            QKeySequence(tr("Ctrl+O")));
}

void MenuBar::addEditMenu()
{
    QMenu *edit = addTopMenu(QStringLiteral("EditMenu"), tr("&Edit"));
    addItem(edit, QStringLiteral("EditUndo"), tr("Undo"), QKeySequence(tr("Ctrl+Z")));
    edit->addSeparator();
    addItem(edit, QStringLiteral("EditCut"), tr("Cut"), QKeySequence(tr("Ctrl+X")));
    addItem(edit, QStringLiteral("EditCopy"), tr("Copy"), QKeySequence(tr("Ctrl+C")));
    addItem(edit, QStringLiteral("EditPaste"), tr("Paste"), QKeySequence(tr("Ctrl+V")));
    addItem(edit, QStringLiteral("EditClear"), tr("Clear"), QKeySequence());
    // The Edit commands act on the main window's fields and list. In another window, a
    // details window for one, the keys are that window's own: its Ctrl+C copies it.
    for (QAction *action : edit->actions()) {
        action->setShortcutContext(Qt::WindowShortcut);
        if (!action->isSeparator())
            connect(action, &QAction::triggered, this,
                    [this, name = action->objectName()] { runEditCommand(name); });
    }
}

void MenuBar::addInfoMenu()
{
    QMenu *info = addTopMenu(QStringLiteral("Infomenu"), tr("&Info"));
    addItem(info, QStringLiteral("VeldranHelp"), tr("Using Veldran"), QKeySequence());
    addItem(info, QStringLiteral("ChiAnalysisHelp"), tr("Chi Squared analysis"), QKeySequence());
    addItem(info, QStringLiteral("AppleAbout"), tr("About Veldran"), QKeySequence())
        ->setMenuRole(QAction::AboutRole);
}

// After the program's own menus. Its keys work in the main window alone, as a menu item's
// do by default; wireCombineWindows() connects its items.
void MenuBar::addAnalysisMenu()
{
    QMenu *analysis = addMenu(tr("&Analysis"));
    analysis->setObjectName(QStringLiteral("AnalysisMenu"));
    QAction *combine = analysis->addAction(tr("Combine Data Sets\u2026"));
    combine->setObjectName(QStringLiteral("AnalysisCombine"));
    combine->setShortcut(QKeySequence(tr("Ctrl+K")));
    analysis->addAction(tr("Stratified Analysis\u2026"))
        ->setObjectName(QStringLiteral("AnalysisStratified"));
}

void MenuBar::prepareMenus()
{
    Q_EMIT aboutToPrepare();
    updateEditItems();
}

void MenuBar::updateEditItems()
{
    // In the results list only Copy applies: it copies the selected rows.
    if (const auto *source = dynamic_cast<const CopySource *>(editTarget())) {
        for (const char *name : kEditItems)
            item(QString::fromLatin1(name))->setEnabled(false);
        item(QStringLiteral("EditCopy"))->setEnabled(source->canCopy());
        return;
    }
    const auto *edit = qobject_cast<const QLineEdit *>(editTarget());
    const bool windowUndo = m_windowUndo.available && m_windowUndo.available(edit);
    const bool editable = edit && !edit->isReadOnly();
    const bool selection = edit && edit->hasSelectedText();
    const QClipboard *clipboard = QApplication::clipboard();
    item(QStringLiteral("EditUndo"))
        ->setEnabled(editable && (edit->isUndoAvailable() || windowUndo));
    item(QStringLiteral("EditCut"))->setEnabled(editable && selection);
    item(QStringLiteral("EditCopy"))->setEnabled(selection);
    item(QStringLiteral("EditPaste"))
        ->setEnabled(editable && clipboard && !clipboard->text().isEmpty());
    item(QStringLiteral("EditClear"))->setEnabled(editable && selection);
}

void MenuBar::runEditCommand(const QString &itemName)
{
    // A shortcut reaches a disabled command only if the field changed since the menus were
    // last prepared; prepare them again and respect the answer.
    prepareMenus();
    if (!item(itemName)->isEnabled())
        return;
    if (const auto *source = dynamic_cast<const CopySource *>(editTarget())) {
        if (itemName == QLatin1String("EditCopy"))
            source->copy();
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editTarget());
    if (!edit)
        return;
    if (itemName == QLatin1String("EditUndo") && m_windowUndo.available &&
        m_windowUndo.available(edit))
        m_windowUndo.undo();
    else if (itemName == QLatin1String("EditUndo"))
        edit->undo();
    else if (itemName == QLatin1String("EditCut"))
        edit->cut();
    else if (itemName == QLatin1String("EditCopy"))
        edit->copy();
    else if (auto *box = qobject_cast<NumberOnlyEditField *>(edit);
             box && itemName == QLatin1String("EditPaste"))
        box->pasteFrom(); // a count box decides its pastes itself
    else if (itemName == QLatin1String("EditPaste"))
        edit->paste();
    else if (itemName == QLatin1String("EditClear") && edit->hasSelectedText())
        edit->del();
}
