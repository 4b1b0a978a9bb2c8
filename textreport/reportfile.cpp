#include "textreport/reportfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{

QString failureMessage(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("ReportFile", "The report could not be saved as \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// True when the file exists and may be written, but its folder takes no new files, so no
// temporary file can be made beside it. Only then is the file overwritten in place.
bool onlyWritableInPlace(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo target(file.isSymLink() ? file.canonicalFilePath() : file.absoluteFilePath());
    return target.isFile() && target.isWritable() && !QFileInfo(target.absolutePath()).isWritable();
}

// Writes all of `bytes`. A short write is followed by another for the rest, so a failure
// always ends in a write that the system refused with a reason.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Writes the report and puts it in the file's place. Answers the reason when that fails.
QString failureReason(QSaveFile &file, const QByteArray &bytes)
{
    bool failed = false;
    QString reason;
    if (!writeAll(file, bytes)) {
        failed = true;
        reason = file.errorString();
    }
#ifdef Q_OS_UNIX
    // The data must be on the disk before the new file replaces the old one: a file
    // system that runs out of room only when data reach the disk (network and
    // delayed-allocation file systems) says so here, while the old file is still there.
    else if (::fsync(file.handle()) != 0) {
        failed = true;
        reason = qt_error_string(errno);
    }
#endif
    if (failed) {
        // Discards the temporary file; when writing in place, only closes the file.
        file.cancelWriting();
        file.commit();
        return reason;
    }
    // In place, commit() answers true whatever closing the file reported.
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

} // namespace

bool writeReportFile(const QString &path, const QString &text, QString *error)
{
    // Binary mode: the text already holds the line ends it wants, and the carriage
    // returns of the body must reach the file unchanged. Unbuffered, so that every write
    // goes straight to the file and its failure is seen: QSaveFile::commit() checks the
    // writes but not the flush of its buffer, and would put an empty file in the old
    // one's place when that flush fails.
    QSaveFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    bool opened = file.open(mode);
    if (!opened && onlyWritableInPlace(path)) {
        file.setDirectWriteFallback(true);
        opened = file.open(mode);
    }
    const QString reason = opened ? failureReason(file, text.toUtf8()) : file.errorString();
    if (!reason.isEmpty() && error)
        *error = failureMessage(path, reason);
    return reason.isEmpty();
}
