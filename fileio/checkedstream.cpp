#include "fileio/checkedstream.h"

#include "fileio/writetarget.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The mode a new file gets from open(): 0666 less the process's umask, which can only be
// read by setting it.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

CheckedFileStream::~CheckedFileStream()
{
    abandon();
    if (m_fd >= 0)
        ::close(m_fd);
}

QString CheckedFileStream::failed(int error)
{
    const QString reason = qt_error_string(error);
    abandon();
    return reason;
}

QString CheckedFileStream::open(const QString &path)
{
    if (const QString reason = unsuitableTargetReason(path); !reason.isEmpty())
        return reason;
    // A link is followed, as the checked writer does: the file it names is replaced.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.symLinkTarget() : named.absoluteFilePath());
    m_targetPath = QFile::encodeName(target.absoluteFilePath());
    m_temporaryPath =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) +
        ".XXXXXX";
    m_fd = ::mkstemp(m_temporaryPath.data());
    if (m_fd < 0) {
        const int error = errno;
        m_temporaryPath.clear();
        m_finished = true;
        return qt_error_string(error);
    }
    // The new file keeps the mode of the one it replaces, or gets a new file's.
    struct stat existing {
    };
    const mode_t mode =
        ::stat(m_targetPath.constData(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
    if (::fchmod(m_fd, mode) != 0)
        return failed(errno);
    return {};
}

QString CheckedFileStream::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
    return {};
}

QString CheckedFileStream::commit()
{
    // A file system that runs out of room only when the data reach the disk says so here.
    if (::fsync(m_fd) != 0)
        return failed(errno);
    if (::rename(m_temporaryPath.constData(), m_targetPath.constData()) != 0)
        return failed(errno);
    m_finished = true;
    return {};
}

void CheckedFileStream::abandon()
{
    if (!m_temporaryPath.isEmpty() && !m_finished.exchange(true))
        ::unlink(m_temporaryPath.constData());
}
