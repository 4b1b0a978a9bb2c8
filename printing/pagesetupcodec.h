#pragma once

#include <QPageLayout>
#include <QString>

// The main window keeps the page setup as one text for the rest of the run. Qt has no
// text form of a QPageLayout, so this is one: a version line, then one line each for
// the page size, the orientation, the margins and the layout mode, for example
//
//     veldran-page-setup 1
//     page A4
//     orientation portrait
//     margins mm 10 12.5 10 12.5        (left, top, right, bottom)
//     mode standard
//
// A standard page size is written by its QPageSize key; any other as
// "page custom <unit> <width> <height>" in the unit it was defined in, so it reads back
// exactly.

// The setup text of `layout`; an empty text for an invalid layout.
QString toSetupString(const QPageLayout &layout);

// The layout that `text` describes. A text that cannot be read back whole (empty, of
// another version, truncated, or with a number that no page could have) gives an
// invalid QPageLayout and sets *ok to false: the caller then keeps the printer's own
// defaults.
QPageLayout fromSetupString(const QString &text, bool *ok = nullptr);
