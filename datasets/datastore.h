#pragma once

#include "stats/table.h"

#include <array>
#include <QtGlobal>

namespace Analysis
{
struct Evaluation;
}

// Everything a run knows lives here as plain module-level state, readable by name: the
// size of the table being entered, the values and sums of the last accepted table, and
// every accepted data set. Data set k (1 to gDataCount) sits at index k of the
// per-data-set arrays; index 0 is never used. The functions below are the only writers.
namespace Module1
{

inline constexpr int kLetterCount = Analysis::kLetterCount; // cells A to J
inline constexpr int kMaxDataSets = 100; // upper bound of the per-data-set arrays

using DataSetArray = std::array<double, kMaxDataSets + 1>;

extern qint64 gNFlag;     // rows of the table currently selected, 2 to 5
extern qint64 gDataCount; // data sets accepted so far
extern double gTotal;
extern double gChi;
extern bool gSaveTextFile;

extern double gA, gB, gC, gD, gE, gF, gG, gH, gI, gJ;

extern std::array<double, 3> gColumnSum; // entries 0 and 1 used
extern std::array<double, 6> gRowSum;    // entries 0 to 4 used

extern DataSetArray gAData, gBData, gCData, gDData, gEData, gFData, gGData, gHData, gIData, gJData;
extern DataSetArray gAExp, gBExp, gCExp, gDExp, gEExp, gFExp, gGExp, gHExp, gIExp, gJExp;
extern std::array<qint64, kMaxDataSets + 1> gN;

// The per-letter variables by letter index (A = 0 ... J = 9), so code that treats
// every cell alike is written once.
double &cellValue(int letter);
DataSetArray &cellData(int letter);
DataSetArray &cellExpected(int letter);

// Puts every variable back to its start-of-run value: zeros and false.
void resetStore();

// The main window opens: a 2 x 2 table and no data sets yet.
void openRun();

// The table-size pop-up chose tables of `rows` rows.
void selectTableSize(qint64 rows);

// Stores an accepted table as data set gDataCount + 1, with its values, sums, expected
// frequencies and chi-square, and answers its number. The store must have room.
qint64 storeDataSet(const Analysis::Evaluation &evaluation);

// Data set `dataSet` (1 to gDataCount) as a table value.
Analysis::Table storedTable(qint64 dataSet);

} // namespace Module1
