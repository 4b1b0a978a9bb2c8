#include "fileio/checkedwrite.h"

#include "fileio/writetarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{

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
bool writeAll(QFileDevice &file, const QByteArray &bytes)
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

// Makes sure the written data are on the disk: a file system that runs out of room only
// when data reach the disk (network and delayed-allocation file systems) says so here.
QString syncFailure(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

// Writes the bytes to the temporary file and puts it in the target's place. Answers the
// reason when that fails; the temporary file is then gone and the target untouched.
QString replaceReason(QSaveFile &file, const QByteArray &bytes)
{
    QString reason;
    if (!writeAll(file, bytes))
        reason = file.errorString();
    else
        reason = syncFailure(file); // before the new file replaces the old one
    if (!reason.isEmpty()) {
        file.cancelWriting();
        file.commit();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

// `bytes` as the whole content of the open file, from its start.
QString overwriteReason(QFile &file, const QByteArray &bytes)
{
    if (!file.seek(0) || !writeAll(file, bytes) || !file.resize(bytes.size()))
        return file.errorString();
    return syncFailure(file);
}

// Overwrites the file where it is. It is opened for reading and writing, which keeps its
// content, so the earlier bytes can be read first and, should the write fail, be written
// back into the room they took before.
QString writeInPlaceReason(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray earlier = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    const QString reason = overwriteReason(file, bytes);
    if (!reason.isEmpty())
        overwriteReason(file, earlier);
    return reason;
}

} // namespace

bool writeFileChecked(const QString &path, const QByteArray &bytes, QString *reason)
{
    QString failure = unsuitableTargetReason(path);
    if (failure.isEmpty()) {
        // Unbuffered, so that every write goes straight to the file and its failure is
        // seen: QSaveFile::commit() checks the writes but not the flush of its buffer,
        // and would put an empty file in the old one's place when that flush fails.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            failure = replaceReason(file, bytes);
        else if (onlyWritableInPlace(path))
            failure = writeInPlaceReason(path, bytes);
        else
            failure = file.errorString();
    }
    if (!failure.isEmpty() && reason)
        *reason = failure;
    return failure.isEmpty();
}
