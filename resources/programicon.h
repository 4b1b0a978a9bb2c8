#pragma once

#include <QIcon>

class QPainter;

// Veldran's icon: a red chi over a 2x2 table, on the main window's pale yellow. The icon
// files installed for the desktop are drawn by drawpictures with this same function.

// Draws the icon into the square from (0, 0) to (side, side).
void drawProgramIcon(QPainter &painter, qreal side);

// The icon for the program's windows. Each size is drawn only when a window asks for it,
// and no image file is read.
QIcon programIcon();
