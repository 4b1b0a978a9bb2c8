#include "widgets/windowplacement.h"

int placementCoordinate(int screenExtent, int constant)
{
    // The conversion to int cuts toward zero: (600 − 685) / 2 = −42.5 gives −42.
    return static_cast<int>((static_cast<double>(screenExtent) - constant) / 2.0);
}

QPoint placementTopLeft(const QSize &screen, int a, int b)
{
    return {placementCoordinate(screen.width(), a), placementCoordinate(screen.height(), b)};
}
