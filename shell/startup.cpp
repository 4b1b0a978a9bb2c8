#include "shell/startup.h"

#include "details/detailswindow.h"
#include "shell/app.h"
#include "shell/combinewiring.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/tableentry.h"

#include <QAction>

TableEntry *connectTableEntry(MainWindow &window, MenuBar &bar)
{
    auto *tables = new TableEntry(window, &window);
    QObject::connect(tables, &TableEntry::exportedFileDropped, &window,
                     &MainWindow::openDataSetsFile);
    bar.setWindowUndo({[tables](const QWidget *field) { return tables->canUndo(field); },
                       [tables] { tables->undo(); }});
    return tables;
}

std::unique_ptr<MainWindow> startProgram(App &app)
{
    // The menu bar is built menu by menu before any window, then handed to the window.
    auto *bar = new MenuBar;
    auto window = std::make_unique<MainWindow>(bar);
    MainWindow *main = window.get();
    app.setMainWindow(main);

    QObject::connect(bar, &MenuBar::aboutToPrepare, &app,
                     [&app, bar] { app.updateCommandStates(*bar); });
    const auto command = [bar](const char *item) { return bar->item(QString::fromLatin1(item)); };
    QObject::connect(command("FileSaveAsText"), &QAction::triggered, main, &MainWindow::saveReport);
    QObject::connect(command("FileExportCSV"), &QAction::triggered, main, &MainWindow::exportCsv);
    QObject::connect(command("FilePageSetUp"), &QAction::triggered, main, &MainWindow::pageSetup);
    QObject::connect(command("FilePrint"), &QAction::triggered, main, &MainWindow::print);
    QObject::connect(command("FileOpenDataSets"), &QAction::triggered, main,
                     &MainWindow::openDataSets);
    QObject::connect(command("FileQuit"), &QAction::triggered, &app, &App::quitOfferingSave);
    QObject::connect(command("VeldranHelp"), &QAction::triggered, &app, &App::showHelp);
    QObject::connect(command("ChiAnalysisHelp"), &QAction::triggered, &app,
                     &App::showChiSquareHelp);
    QObject::connect(command("AppleAbout"), &QAction::triggered, &app, &App::showAbout);
    // Save as text, Page Setup and Print become available with the first data set.
    QObject::connect(main, &MainWindow::dataSetAdded, bar, &MenuBar::prepareMenus);
    QObject::connect(main, &MainWindow::quitRequested, &app, &App::quitOfferingSave);
    connectTableEntry(*main, *bar);

    // A data set's details open from the results list, in a window of its own beside the
    // main window, clear of the list where the screen has room, that follows the names of
    // the rows and columns. Its exact tests run on the main window's pool, so closing the
    // window never waits for a test still running.
    ResultsList *list = main->resultsList();
    QObject::connect(list, &ResultsList::detailsRequested, main, [main, list](qint64 dataSet) {
        bool created = false;
        DetailsWindow *details = DetailsWindow::showForDataSet(
            main, list, main->exactTests(), dataSet, main->dataSets().table(dataSet),
            main->tableLabels(), &created);
        if (created)
            QObject::connect(main, &MainWindow::labelsChanged, details,
                             [main, details] { details->setLabels(main->tableLabels()); });
    });

    wireCombineWindows(main, bar);

    bar->prepareMenus(); // no data sets yet: the report commands start disabled
    return window;
}
