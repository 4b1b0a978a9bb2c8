#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Every window places itself from the size of the primary screen and two constants of
// its own: left = (width − a) / 2 and top = (height − b) / 2, each a real quotient cut
// toward zero. The result may be negative on a small screen.
int placementCoordinate(int screenExtent, int constant);
QPoint placementTopLeft(const QSize &screen, int a, int b);

// Where a window of size `window` goes when placed at `placed` on a screen whose usable
// part (the screen less its panels and docks) is `available`: at `placed` wherever it
// fits there, otherwise moved just far enough to lie inside. Along a direction in which
// the window is larger than the area, it starts at the area's edge, so that its top
// (title and menu bar) and left stay on screen.
QPoint fittedTopLeft(const QPoint &placed, const QSize &window, const QRect &available);

// The size of a window that shows `content` in a scroll area within `available`: the
// content's own size where it fits; otherwise capped to the area, and where one
// direction is capped, wider or higher by `scrollBarExtent` for its scroll bar as far as
// the area allows.
QSize scrolledWindowSize(const QSize &content, const QSize &available, int scrollBarExtent);

// Where a window that wants the frame size `window` (never less than `minimum`) goes
// beside the window whose frame is `owner`, within `available`, keeping `keepClear` (a
// part of the owner, such as its results list; may be empty) in view. Answers the frame:
// - beside the owner where the whole window fits: on its right, left, below or above, in
//   that order, level with its top or left edge as far as the room allows;
// - otherwise in the room right of, left of, below or above `keepClear` that shows the
//   most of the window, shrunk to that room, and nearest to the owner's top and left;
// - otherwise, where no such room takes even the minimum, beside the owner as far as the
//   area allows, over the owner, capped to the area.
QRect besideOwner(const QSize &window, const QSize &minimum, const QRect &owner,
                  const QRect &keepClear, const QRect &available);

// Placement constants of the program's windows.
namespace Placement
{
inline constexpr int kMainWindowA = 460, kMainWindowB = 460;
inline constexpr int kSaveBeforeQuitA = 300, kSaveBeforeQuitB = 460;
inline constexpr int kAboutWindowA = 268, kAboutWindowB = 100;
inline constexpr int kHelpWindowA = 855, kHelpWindowB = 685;
inline constexpr int kChiSquareHelpWindowA = 700, kChiSquareHelpWindowB = 600;
} // namespace Placement
