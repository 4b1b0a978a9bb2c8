#pragma once

class MainWindow;
class MenuBar;

// The windows of strata combined, reached from the menu bar's Analysis menu ("Combine Data
// Sets…", Ctrl+K, and "Stratified Analysis…", which opens one empty) and from the results
// list's context menu. Each opens beside the main window, clear of the results list, and
// follows the names of the rows and columns; its exact test runs on the main window's pool.
void wireCombineWindows(MainWindow *main, MenuBar *bar);
