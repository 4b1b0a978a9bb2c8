#pragma once

#include <QPointer>
#include <QWidget>

// At most one open window of a kind, held by whoever offers it. Asking for it brings the
// open one to the front as it stands, or creates a new one, which places itself when it
// is built. A closed window is deleted later by WA_DeleteOnClose; one that is closed but
// not yet deleted no longer counts as open.
template <class Window> class SingleWindow
{
public:
    SingleWindow() = default;
    SingleWindow(const SingleWindow &) = delete;
    SingleWindow &operator=(const SingleWindow &) = delete;
    ~SingleWindow() { delete m_window; }

    Window *show()
    {
        if (m_window && !m_window->isVisible()) {
            m_window->deleteLater();
            m_window = nullptr;
        }
        if (!m_window)
            m_window = new Window;
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return m_window;
    }

private:
    QPointer<Window> m_window;
};
