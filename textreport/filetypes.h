#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The document types the program declares. Qt has no file-type registry, so the
// declaration is plain data: the one type, plain text, with the codes a Mac would know
// it by. Nothing reads it after start-up; saved reports are written without a type.
struct FileType {
    QString name;
    QStringList extensions; // without the dot; none for plain text
    QString macType;        // four-character type code
    QString macCreator;     // four-character creator code
    QString mimeType;
    bool imported = false; // defined elsewhere, not by this program
    QStringList conformsTo;

    friend bool operator==(const FileType &, const FileType &) = default;
};

struct FileTypeSet {
    FileType Text;
    QList<FileType> all; // every declared type, in order of declaration
};

extern FileTypeSet FileTypes;

// Fills FileTypes. Start-up calls it before the application object exists; calling it
// again changes nothing.
void declareFileTypes();
