#pragma once

#include <QString>

// What both checked writers (checkedwrite.h, checkedstream.h) ask of a file's name before
// they write under it.

// Why an existing target is no place for the file, or an empty text: a folder, a pipe or a
// device under the name, once links are followed. Replacing one with a regular file would
// quietly break whatever the user keeps it for.
QString unsuitableTargetReason(const QString &path);
