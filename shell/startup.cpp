#include "shell/startup.h"

#include "datasets/datastore.h"
#include "details/detailswindow.h"
#include "shell/app.h"
#include "shell/combinewiring.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/tableentry.h"

std::unique_ptr<MainWindow> startProgram(App &app)
{
    // The menu bar is built menu by menu before any window, then handed to the window.
    auto *bar = new MenuBar1;
    app.registerCommandHandlers();
    auto window = std::make_unique<MainWindow>(bar);
    MainWindow *main = window.get();
    app.setMainWindow(main);

    QObject::connect(bar, &MenuBar1::aboutToPrepare, &app,
                     [&app, bar] { app.Event_EnableMenuItems(*bar); });
    QObject::connect(bar, &MenuBar1::commandChosen, main, [&app, main](const QString &item) {
        if (main->commandHandlers().has(item))
            main->commandHandlers().run(item);
        else
            app.commandHandlers().run(item);
    });
    // Save as text, Page Setup and Print become available with the first data set.
    QObject::connect(main, &MainWindow::dataSetAdded, bar, &MenuBar1::prepareMenus);
    TableEntry *tables = main->tableEntry();
    bar->setWindowUndo({[tables](const QWidget *field) { return tables->canUndo(field); },
                        [tables] { tables->undo(); }});
    QObject::connect(main, &MainWindow::quitRequested, &app, &App::FileQuit_Action);

    // A data set's details open from the results list, in a window of its own beside the
    // main window, clear of the list where the screen has room, that follows the names of
    // the rows and columns. Its exact tests run on the main window's pool, so closing the
    // window never waits for a test still running.
    QObject::connect(main->ListBox1, &ResultsList::detailsRequested, main, [main](qint64 dataSet) {
        bool created = false;
        DetailsWindow *details =
            DetailsWindow::show(main, main->ListBox1, main->exactTests(), dataSet,
                                Module1::storedTable(dataSet), main->tableLabels(), &created);
        if (created)
            QObject::connect(main, &MainWindow::labelsChanged, details,
                             [main, details] { details->setLabels(main->tableLabels()); });
    });

    wireCombineWindows(main, bar);

    bar->prepareMenus(); // the window's open handler has just set gDataCount
    return window;
}
