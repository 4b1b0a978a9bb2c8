#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// A file written piece by piece, as a long run writes its results, under the rules of the
// checked writer (checkedwrite.h):
// - the pieces go to a temporary file beside the target, which takes the target's place only
//   once every byte is written and synced to the disk, so a failure, or the end of the
//   process, never leaves a cut-off file under the name;
// - a target that exists and is not a regular file once links are followed (a folder, a
//   pipe, a device) is refused and left as it is.
// Unlike writeFileChecked it never writes in place: the earlier content of a file too large
// to hold could not be put back, so a folder that takes no new files is refused.
class CheckedFileStream
{
public:
    CheckedFileStream() = default;
    CheckedFileStream(const CheckedFileStream &) = delete;
    CheckedFileStream &operator=(const CheckedFileStream &) = delete;
    ~CheckedFileStream(); // abandons a file not committed

    // Each answers an empty text, or why it failed: the system's own reason where it gives
    // one. After a failure the temporary file is gone.
    QString open(const QString &path);
    QString write(const char *data, qint64 size);
    QString commit();

    // Removes the temporary file unless it has taken the target's place. Safe at any time
    // and from any thread, also while another writes: it only takes away the name, so a
    // process told to stop can call it and end.
    void abandon();

    // The temporary file, empty before open().
    QByteArray temporaryPath() const { return m_temporaryPath; }

private:
    QString failed(int error);

    int m_fd = -1;
    QByteArray m_temporaryPath;
    QByteArray m_targetPath;
    std::atomic<bool> m_finished{false}; // committed or abandoned
};
