#pragma once

#include "textreport/opendatasets.h"

#include <optional>

class QWidget;

namespace Analysis
{
class DataSets;
}

// Open Data Sets: asks for a file with the open dialog and reads it as a file of exported
// data sets (tableio/tablefile.h, readExportedFile: at most 1 MB, a plain file, its
// encoding known). Answers its path and text; nothing when the user cancels, or when the
// file cannot be read, of which a message has told the user.
struct OpenedFile {
    QString path;
    QString text;
};
std::optional<OpenedFile> askForDataSetsFile(QWidget *parent);

// The data sets of an opened or dropped file, to be added after `present`; nothing when the
// file is refused, of which a message has told the user (opendatasets.h).
std::optional<DataSetsToOpen> dataSetsToOpenOrRefuse(QWidget *parent, const OpenedFile &file,
                                                     const Analysis::DataSets &present);
