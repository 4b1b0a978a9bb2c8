#pragma once

#include <QPointer>
#include <QWidget>

// Each window class has at most one open instance. Asking for it brings the open one to
// the front as it stands, or creates a new one, which places itself when it is built.
// A closed window is deleted later by WA_DeleteOnClose; one that is closed but not yet
// deleted no longer counts as open.
template <class Window> QPointer<Window> &singleWindowInstance()
{
    static QPointer<Window> instance;
    return instance;
}

template <class Window> Window *showSingleWindow()
{
    QPointer<Window> &instance = singleWindowInstance<Window>();
    if (instance && !instance->isVisible()) {
        instance->deleteLater();
        instance = nullptr;
    }
    if (!instance)
        instance = new Window;
    instance->setWindowState(instance->windowState() & ~Qt::WindowMinimized);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}
