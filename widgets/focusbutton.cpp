#include "widgets/focusbutton.h"

#include "widgets/focusframe.h"

void FocusButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(this, rect().adjusted(3, 3, -3, -3));
}
