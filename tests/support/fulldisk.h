#pragma once

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

// A real file system of 64 KB of its own, mounted for one test and filled on request, so a
// save meets a disk that is truly full. Mounting takes root; where it is not allowed,
// mount() answers why, for the test to skip with.
class FullDisk
{
public:
    static constexpr qint64 kSize = 64 * 1024;

    FullDisk() = default;
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    ~FullDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
#endif
    }

    // An empty text once the file system is mounted, otherwise the reason it is not.
    QString mount()
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0)
            return QStringLiteral("mounting a small file system needs root");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder to mount on");
        const QByteArray options = "size=" + QByteArray::number(kSize);
        if (::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0,
                    options.constData()) != 0)
            return QStringLiteral("mounting tmpfs failed: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_mounted = true;
        return {};
#else
        return QStringLiteral("mounting a small file system is done only on Linux");
#endif
    }

    QString filePath(const QString &name) const
    {
        return m_dir.filePath(name);
    }

    // Takes every free byte with a filler file, then gives `leaveFree` bytes back (whole
    // pages). Answers the bytes left free, -1 when filling failed.
    qint64 fill(qint64 leaveFree = 0)
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return -1;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        if (!filler.resize(filler.size() - leaveFree))
            return -1;
        filler.close();
        return QStorageInfo(m_dir.path()).bytesAvailable();
    }

    // Every name in the file system but the filler.
    QStringList entries() const
    {
        QStringList names =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
