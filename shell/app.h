#pragma once

#include "shell/commandhandlers.h"

#include <QApplication>
#include <QPointer>

class MainWindow;
class MenuBar;

// The application object: exactly one, made at start-up and kept for the whole run.
// It carries the program's version data and the application-level commands.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    static constexpr int MajorVersion = VELDRAN_VERSION_MAJOR;
    static constexpr int MinorVersion = VELDRAN_VERSION_MINOR;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 0;
    static const QString ShortVersion; // "Veldran 1.1"

    // Hands the version data to Qt as the application's identification.
    void setVersionData();

    // Registers the application's menu commands under their item names.
    void registerCommandHandlers();
    const CommandHandlers &commandHandlers() const { return m_handlers; }

    // The window whose data the quit path and Save as text work on.
    void setMainWindow(MainWindow *window);

    // Enables the commands of `bar` that can run now; every other program item is
    // disabled.
    void updateCommandStates(MenuBar &bar);

    // The handlers of the items AppleAbout, FileQuit, VeldranHelp, ChiAnalysisHelp and
    // FileSaveAsText.
    bool showAbout();
    bool quitOfferingSave();
    bool showHelp();
    bool showChiSquareHelp();
    bool saveReport();

protected:
    // Ends the run with the exit code. Tests that go through the quit path many times in
    // one process override it, since a real exit request stays pending in Qt.
    virtual void requestQuit(int exitCode);

private:
    CommandHandlers m_handlers;
    QPointer<MainWindow> m_mainWindow;
};
