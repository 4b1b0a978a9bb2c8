#include "fileio/writetarget.h"

#include <QCoreApplication>
#include <QFileInfo>

QString unsuitableTargetReason(const QString &path)
{
    const QFileInfo target(path); // follows links
    if (!target.exists() || target.isFile())
        return {};
    return target.isDir() ? QCoreApplication::translate("CheckedWrite", "it is a folder")
                          : QCoreApplication::translate("CheckedWrite", "it is not a regular file");
}
