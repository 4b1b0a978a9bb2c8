#include "widgets/windowplacement.h"

#include <algorithm>
#include <array>

int placementCoordinate(int screenExtent, int constant)
{
    // The conversion to int cuts toward zero: (600 − 685) / 2 = −42.5 gives −42.
    return static_cast<int>((static_cast<double>(screenExtent) - constant) / 2.0);
}

QPoint placementTopLeft(const QSize &screen, int a, int b)
{
    return {placementCoordinate(screen.width(), a), placementCoordinate(screen.height(), b)};
}

namespace
{

int fittedStart(int placed, int extent, int areaStart, int areaExtent)
{
    if (extent >= areaExtent)
        return areaStart;
    return std::clamp(placed, areaStart, areaStart + areaExtent - extent);
}

} // namespace

QPoint fittedTopLeft(const QPoint &placed, const QSize &window, const QRect &available)
{
    if (available.isEmpty())
        return placed;
    return {fittedStart(placed.x(), window.width(), available.x(), available.width()),
            fittedStart(placed.y(), window.height(), available.y(), available.height())};
}

QSize scrolledWindowSize(const QSize &content, const QSize &available, int scrollBarExtent)
{
    // A scroll bar takes room from the other direction, which may then need one too.
    bool vertical = content.height() > available.height();
    const bool horizontal = content.width() + (vertical ? scrollBarExtent : 0) > available.width();
    vertical = content.height() + (horizontal ? scrollBarExtent : 0) > available.height();
    return {std::min(content.width() + (vertical ? scrollBarExtent : 0), available.width()),
            std::min(content.height() + (horizontal ? scrollBarExtent : 0), available.height())};
}

namespace
{

// The rooms of `available` on the right of, left of, below and above `rect`, in that order.
std::array<QRect, 4> roomsAround(const QRect &rect, const QRect &available)
{
    return {QRect(QPoint(rect.right() + 1, available.top()), available.bottomRight()),
            QRect(available.topLeft(), QPoint(rect.left() - 1, available.bottom())),
            QRect(QPoint(available.left(), rect.bottom() + 1), available.bottomRight()),
            QRect(available.topLeft(), QPoint(available.right(), rect.top() - 1))};
}

// A window of `size` in `room`, against the side of the room that faces `rect` (the room's
// index in roomsAround) and level with `owner`'s top or left edge as far as the room allows.
QRect placedInRoom(const QSize &size, const QRect &room, int side, const QRect &owner)
{
    const int x = side == 0 ? room.left()
                  : side == 1
                      ? room.right() + 1 - size.width()
                      : std::clamp(owner.left(), room.left(), room.right() + 1 - size.width());
    const int y = side == 2 ? room.top()
                  : side == 3
                      ? room.bottom() + 1 - size.height()
                      : std::clamp(owner.top(), room.top(), room.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

} // namespace

QRect besideOwner(const QSize &window, const QSize &minimum, const QRect &owner,
                  const QRect &keepClear, const QRect &available)
{
    if (available.isEmpty())
        return {QPoint(owner.right() + 1, owner.top()), window};
    const QSize wanted = window.expandedTo(minimum).boundedTo(available.size());
    const std::array<QRect, 4> besideRooms = roomsAround(owner, available);
    for (int side = 0; side < 4; ++side) {
        const QRect &room = besideRooms[std::size_t(side)];
        if (room.width() >= wanted.width() && room.height() >= wanted.height())
            return placedInRoom(wanted, room, side, owner);
    }
    QRect best;
    if (!keepClear.isEmpty()) {
        const std::array<QRect, 4> clearRooms = roomsAround(keepClear, available);
        for (int side = 0; side < 4; ++side) {
            const QRect &room = clearRooms[std::size_t(side)];
            const QSize shown = wanted.boundedTo(room.size());
            if (shown.width() < minimum.width() || shown.height() < minimum.height())
                continue;
            if (shown.width() * shown.height() > best.width() * best.height())
                best = placedInRoom(shown, room, side, owner);
        }
    }
    if (!best.isEmpty())
        return best;
    return {fittedTopLeft(QPoint(owner.right() + 1, owner.top()), wanted, available), wanted};
}
