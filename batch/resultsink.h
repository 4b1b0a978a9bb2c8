#pragma once

#include "fileio/checkedstream.h"

#include <QString>

#include <string>
#include <string_view>

// Where the output goes: standard output, or the file of -o through the checked stream, which
// leaves no partial file under its name. Standard output takes what is written as it comes.
namespace Batch
{

class ResultSink
{
public:
    // Standard output.
    ResultSink() = default;
    ResultSink(const ResultSink &) = delete;
    ResultSink &operator=(const ResultSink &) = delete;

    // The file at `path`; an empty text, or why it cannot be written.
    QString open(const QString &path);

    // Each answers an empty text, or the system's reason for the failure.
    QString write(std::string_view bytes);
    QString finish(); // the file takes its name; standard output is flushed

    // For a process told to stop: the file's temporary name is taken away. Any thread.
    void abandon() { m_file.abandon(); }

    // The folder of the file, or an empty text for standard output: where a spill file goes,
    // on the same disk as the output.
    QString folder() const { return m_folder; }

private:
    bool m_toFile = false;
    QString m_folder;
    CheckedFileStream m_file;
};

// Writes all of `bytes` to the file descriptor; answers 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes);

} // namespace Batch
