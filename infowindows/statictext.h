#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The information windows are plain top-level windows with a close button and nothing
// else in their title bar.
inline constexpr Qt::WindowFlags kInfoWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

enum class TextStyle { Plain, Bold, Italic };

// A read-only, transparent, word-wrapped text in black in the default label font, top
// aligned so that a text shorter than its box leaves the lower part of the box free.
QLabel *addStaticText(QWidget *window, const char *name, const QRect &box, const QString &text,
                      TextStyle style = TextStyle::Plain);

// A picture centred in its box; a null picture leaves the box empty. `description` says
// what it shows, for assistive technology.
QLabel *addImageWell(QWidget *window, const char *name, const QRect &box, const QPixmap &picture,
                     const QString &description);
