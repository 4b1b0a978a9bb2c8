#pragma once

#include <QPoint>
#include <QSize>

// Every window places itself from the size of the primary screen and two constants of
// its own: left = (width − a) / 2 and top = (height − b) / 2, each a real quotient cut
// toward zero. The result may be negative on a small screen and is used as it is.
int placementCoordinate(int screenExtent, int constant);
QPoint placementTopLeft(const QSize &screen, int a, int b);

// Placement constants of the program's windows.
namespace Placement
{
inline constexpr int kMainWindowA = 460, kMainWindowB = 460;
inline constexpr int kSaveCheckA = 300, kSaveCheckB = 460;
inline constexpr int kAboutWindowA = 268, kAboutWindowB = 100;
inline constexpr int kHelpWindowA = 855, kHelpWindowB = 685;
inline constexpr int kChiSquareAnalysisA = 700, kChiSquareAnalysisB = 600;
} // namespace Placement
