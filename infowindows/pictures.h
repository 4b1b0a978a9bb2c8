#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// Pictures are loaded by file name the first time they are needed and then kept for the
// rest of the run, so every later use shares the same pixmap. A load that fails keeps
// nothing and answers a null pixmap; the next use tries the file again.
struct PictureCache {
    explicit PictureCache(QString directory) : directory(std::move(directory)) {}
    QPixmap picture(const QString &fileName);

    QString directory;
    QHash<QString, QPixmap> held;
};

// The pictures shipped among the program's resources (resources/resources.qrc).
namespace Pictures
{
QPixmap picture(const QString &fileName);

QPixmap splash();           // "splash.jpg", the about window's backdrop
QPixmap chi();              // "chi.jpg", the chi-square formula
QPixmap contingencytable(); // "contingency_table.jpg", a 2x2 table
QPixmap easyformula();      // "easyformula.jpg", the shortcut formula for a 2x2 table
} // namespace Pictures
