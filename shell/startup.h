#pragma once

#include <memory>

class App;
class MainWindow;
class MenuBar;
class TableEntry;

// Builds the program on an application object that exists: the menu bar and the main
// window, which owns the menu bar. Then connects them: each command's menu item to the
// slot that runs it, of the main window or of the application; the application enables
// the menu items when the menus are prepared and after each new data set; closing the
// main window asks to quit; a data set's details open from the results list. main() and
// the tests that drive the whole program call it.
std::unique_ptr<MainWindow> startProgram(App &app);

// Reads tables pasted into `window`'s count boxes or dropped on it, with their Undo,
// which Edit > Undo of `bar` runs too. The window owns what it returns.
TableEntry *connectTableEntry(MainWindow &window, MenuBar &bar);
