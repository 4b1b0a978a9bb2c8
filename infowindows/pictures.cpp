#include "infowindows/pictures.h"

#include <QDir>

// The pictures are compiled into the static library veldran_ui, whose resources are
// only linked into a program and registered when code names them; this does so before
// the first load. Q_INIT_RESOURCE may not stand inside a namespace.
static void registerPictureResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

QPixmap PictureCache::picture(const QString &fileName)
{
    const auto found = held.constFind(fileName);
    if (found != held.constEnd())
        return *found;
    QPixmap loaded(QDir(directory).filePath(fileName));
    if (!loaded.isNull())
        held.insert(fileName, loaded);
    return loaded;
}

namespace Pictures
{

QPixmap picture(const QString &fileName)
{
    registerPictureResources();
    static PictureCache cache(QStringLiteral(":/pictures"));
    return cache.picture(fileName);
}

QPixmap splash()
{
    return picture(QStringLiteral("splash.jpg"));
}
QPixmap chi()
{
    return picture(QStringLiteral("chi.jpg"));
}
QPixmap contingencytable()
{
    return picture(QStringLiteral("contingency_table.jpg"));
}
QPixmap easyformula()
{
    return picture(QStringLiteral("easyformula.jpg"));
}

} // namespace Pictures
