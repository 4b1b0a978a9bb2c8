#pragma once

class QWidget;

// Moves a top-level window to its place on the primary screen (see windowplacement.h).
void placeOnPrimaryScreen(QWidget *window, int a, int b);
