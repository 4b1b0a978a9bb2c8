#pragma once

class QRect;
class QWidget;

// Draws the program's focus frame, a one-pixel line in the highlight colour, along the
// inside of `rect` on `widget`. Used where the style shows no focus of its own on the
// window's pale yellow: the borderless label fields, the default button, the results
// list.
void paintFocusFrame(QWidget *widget, const QRect &rect);
