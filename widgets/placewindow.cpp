#include "widgets/placewindow.h"

#include "widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void placeOnPrimaryScreen(QWidget *window, int a, int b)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    window->move(placementTopLeft(size, a, b));
}
