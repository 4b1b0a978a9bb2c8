#pragma once

#include <QRect>

class QSize;
class QWidget;

// The usable part of the primary screen (without its panels and docks); empty when
// there is no screen.
QRect primaryScreenAvailableArea();

// Moves a top-level window to its place on the primary screen (see windowplacement.h):
// the place its constants give, moved inside the screen's usable part where the window
// would reach past it there.
void placeOnPrimaryScreen(QWidget *window, int a, int b);

// A fixed-size `content` as its window shows it within `room` (the screen's usable part
// less what the window adds around the content, such as a menu bar): the content itself
// where it fits, so nothing changes there; otherwise a scroll area holding it, of the size
// scrolledWindowSize() gives, so that every control can be scrolled into view.
QWidget *scrolledWhereTooLarge(QWidget *content, const QSize &room);
