#include "widgets/placewindow.h"

#include "widgets/windowplacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

QRect primaryScreenAvailableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeOnPrimaryScreen(QWidget *window, int a, int b)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint placed = placementTopLeft(screen ? screen->geometry().size() : QSize(), a, b);
    // A window whose layout fixes its size has its final size only once the layout has
    // run; the window is placed before it is first shown.
    if (QLayout *layout = window->layout())
        layout->activate();
    window->move(
        fittedTopLeft(placed, window->frameGeometry().size(), primaryScreenAvailableArea()));
}

QWidget *scrolledWhereTooLarge(QWidget *content, const QSize &room)
{
    const QSize size = content->size();
    if (room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
        return content;
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("ContentScrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidget(content);
    const int scrollBar =
        scrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea);
    scrollArea->setFixedSize(scrolledWindowSize(size, room, scrollBar));
    return scrollArea;
}
