#pragma once

#include "shell/commandhandlers.h"

#include <QApplication>

// The application object: exactly one, made at start-up and kept for the whole run.
// It carries the program's version data and the application-level commands.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 1;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 0;
    static constexpr int StageCode = 3; // final release
    static const QString LongVersion;
    static const QString ShortVersion;
    static const QString PackageInfo;

    // Hands the version data to Qt as the application's identification.
    void setVersionData();

    // Registers the application's menu commands under their item names.
    void registerCommandHandlers();
    const CommandHandlers &commandHandlers() const { return m_handlers; }

    // Enables the commands that can run now; every other program item is disabled.
    void Event_EnableMenuItems();

    bool _AppleAbout_Action();
    bool _FileQuit_Action();
    bool _VeldranHelp_Action();
    bool _ChiAnalysisHelp_Action();
    bool _FileSaveAsText_Action();

protected:
    // Ends the run with the exit code. Tests that go through the quit path many times in
    // one process override it, since a real exit request stays pending in Qt.
    virtual void requestQuit(int exitCode);

private:
    CommandHandlers m_handlers;
};
