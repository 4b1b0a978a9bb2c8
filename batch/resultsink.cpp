/*
 * Sends the output to standard output through writeAll, or, once open has been called, to a
 * CheckedFileStream, which then takes every later write and finish.
 */
#include "batch/resultsink.h"

#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace Batch
{

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that makes no progress is not retried but reported as ENOSPC.
        if (n == 0)
            return ENOSPC;
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

QString ResultSink::open(const QString &path)
{
    m_toFile = true;
    // Taken from the path alone, before the file is opened.
    m_folder = QFileInfo(path).absolutePath();
    return m_file.open(path);
}

QString ResultSink::write(std::string_view bytes)
{
    if (m_toFile)
        return m_file.write(bytes.data(), qint64(bytes.size()));
    const int error = writeAll(STDOUT_FILENO, bytes);
    return error ? qt_error_string(error) : QString();
}

QString ResultSink::finish()
{
    if (m_toFile)
        return m_file.commit();
    return {};
}

} // namespace Batch
