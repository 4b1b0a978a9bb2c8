#include "widgets/focusframe.h"

#include <QPainter>
#include <QWidget>

void paintFocusFrame(QWidget *widget, const QRect &rect)
{
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
