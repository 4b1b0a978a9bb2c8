#pragma once

#include <QString>

// The text of a table file dropped on the main window: a .csv, .tsv or .txt file of at
// most 64 KB, in the encoding its byte order mark names, or UTF-8 without one; UTF-16
// without one is known by its zero bytes. A file of exported data sets, opened or dropped,
// is read the same way, up to 1 MB: room for the window's 100 data sets with long names.
namespace TableText
{

inline constexpr qint64 kLargestTableFile = 64 * 1024;
inline constexpr qint64 kLargestExportedFile = 1024 * 1024;

// Whether a file of this name is offered as a table: .csv, .tsv or .txt, in any case.
bool isTableFileName(const QString &path);

struct FileText {
    bool ok = false;
    QString text;
    QString error; // when not ok: a message naming the file and the reason
};

// Reads only regular files, so a pipe or device under the name never blocks the program.
FileText readTableFile(const QString &path);
FileText readExportedFile(const QString &path);

} // namespace TableText
