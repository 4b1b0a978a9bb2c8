#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The printed report: the report text drawn once, as it stands, on a single page.

// `surfaceFont` in the report's face: Monaco where it is installed, else another
// fixed-pitch face, so the columns of the cell lines stay aligned. The size is left
// as the surface has it.
QFont reportFont(const QFont &surfaceFont);

// Draws `text`, whose lines are separated by carriage returns, in the report font with
// the first line's top-left corner 50 points right of and below the top-left corner of
// `printable` (in the painter's device units), each line under the last. Lines are
// never wrapped; lines that do not fit above the bottom of `printable` are left out
// and anything reaching past its right edge is cut, so the report never takes a second
// page.
void drawReport(QPainter &painter, const QRectF &printable, const QString &text);
