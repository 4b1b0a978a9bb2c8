#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe that nothing may open to read. Opening a FIFO to read waits until a writer
// opens it too, so a window that took its name for a picture to load would hang there
// for good. The trap's thread stands ready as that writer: it counts every such open and
// lets the reader go on at once, to read nothing. A test that shows markup naming the
// FIFO therefore fails, by the count, rather than hangs.
class FifoTrap
{
public:
    explicit FifoTrap(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_watcher = std::thread([this] { watch(); });
    }

    ~FifoTrap()
    {
        if (!m_made)
            return;
        // A reader of our own ends the writer's wait; the thread then sees it must stop.
        m_stopping = true;
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_watcher.join();
        if (reader >= 0)
            ::close(reader);
        ::unlink(m_path.constData());
    }

    FifoTrap(const FifoTrap &) = delete;
    FifoTrap &operator=(const FifoTrap &) = delete;

    bool made() const { return m_made; }
    QString path() const { return QFile::decodeName(m_path); }
    // How often something opened the FIFO to read it.
    int opened() const { return m_opened; }

private:
    void watch()
    {
        for (;;) {
            const int writer = ::open(m_path.constData(), O_WRONLY); // waits for a reader
            if (writer < 0 && errno == EINTR)
                continue;
            if (writer >= 0)
                ::close(writer); // the reader reads the end at once
            if (m_stopping || writer < 0)
                return;
            ++m_opened;
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_opened = 0;
    std::thread m_watcher;
};
