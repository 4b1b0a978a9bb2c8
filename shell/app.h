#pragma once

#include "infowindows/informationwindows.h"

#include <QApplication>
#include <QPointer>

class MainWindow;
class MenuBar;

// The application object: exactly one, made at start-up and kept for the whole run.
// It carries the program's version text, the application-level commands and the
// information windows they open.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    static const QString ShortVersion; // "Veldran 1.1"

    // Hands the version data to Qt as the application's identification.
    void setVersionData();

    // The window whose data the quit path works on.
    void setMainWindow(MainWindow *window);

    // Enables the commands of `bar` that can run now; every other program item is
    // disabled.
    void updateCommandStates(MenuBar &bar);

    // About Veldran, Using Veldran, Chi Squared analysis: one window each, brought to the
    // front if open.
    void showAbout();
    void showHelp();
    void showChiSquareHelp();
    // Quit: with data sets, asks first whether to save the report.
    void quitOfferingSave();

protected:
    // Ends the run with the exit code. Tests that go through the quit path many times in
    // one process override it, since a real exit request stays pending in Qt.
    virtual void requestQuit(int exitCode);

private:
    QPointer<MainWindow> m_mainWindow;
    InformationWindows m_informationWindows;
};
