#pragma once

#include <QString>

// Writes `text` as UTF-8 to the file at `path`, creating it or replacing it whole. The
// text goes to a temporary file first, so a failed save leaves an existing file as it
// was; only a writable file in a folder that takes no new files is overwritten in place.
// On failure answers false and, when `error` is given, a message naming the file and the
// system's reason.
bool writeReportFile(const QString &path, const QString &text, QString *error = nullptr);
