#include "shell/app.h"
#include "shell/commandline.h"
#include "shell/desktopidentity.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

int main(int argc, char *argv[])
{
    // --help and --version answer before anything opens a window, also without a display.
    if (const std::optional<int> exitCode = handleCommandLine(argc, argv))
        return *exitCode;

    // Qt's options as Qt reads them, for the whole run.
    ArgumentVector qtArgv(qtArguments(argumentList(argc, argv)));
    App app(qtArgv.argc(), qtArgv.argv());
    app.setVersionData();
    applyDesktopIdentity();

    const std::unique_ptr<MainWindow> mainWindow = startProgram(app);
    mainWindow->show();
    // Typing goes to the first box at once, also where no window manager activates it.
    mainWindow->activateWindow();
    return app.exec();
}
