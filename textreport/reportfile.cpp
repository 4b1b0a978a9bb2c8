#include "textreport/reportfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace
{

QString failureMessage(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("ReportFile", "The report could not be saved as \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

bool writeReportFile(const QString &path, const QString &text, QString *error)
{
    // Binary mode: the text already holds the line ends it wants, and the carriage
    // returns of the body must reach the file unchanged.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray bytes = text.toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written && error)
        *error = failureMessage(path, file.errorString());
    return written; // an uncommitted QSaveFile removes its temporary file
}
