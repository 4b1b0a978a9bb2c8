#pragma once

#include "tableio/tablereader.h"

#include <QString>

#include <vector>

// Several tables in one text, as strata are pasted: tables separated by empty lines, or
// one after another. Each table is read by readTableBlock (tablereader.h), with its rules
// and limits; the whole text is at most kLongestTableText characters.
//
// A part between empty lines that reads as one table is one table. A part that does not
// (more than five lines of counts, say), or that reads as a table of another size than
// the tables must have, is cut into tables of that size one after another, each of its
// lines of counts with a heading line above them where it has one.
namespace TableText
{

// The most tables one text may hold.
inline constexpr int kMostTables = 500;

struct TableBlocksReading {
    bool ok = false;
    std::vector<TableBlock> tables;
    QString error; // when not ok: what is wrong and where
};

// `rows`: the size of the tables where a part has to be cut. `sizeFixed`: every table
// must have `rows` rows (tables are being added to others); otherwise they must all have
// the size of the first.
TableBlocksReading readTableBlocks(const QString &text, int rows, bool sizeFixed);

} // namespace TableText
