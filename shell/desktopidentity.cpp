#include "shell/desktopidentity.h"

#include "resources/programicon.h"

#include <QApplication>
#include <QTimer>

void applyDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(kApplicationId);
    // The icon is drawn for a window when the window is made; the main window gets it
    // once the event loop runs, so drawing it never delays the window's first showing.
    // Windows made later have it from the start.
    QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
}
