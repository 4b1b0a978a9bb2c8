/*
 * Defines the run's module-level state and its only writers. Three pointer tables map a letter
 * index 0 to 9 onto the ten per-cell variables, so cellValue, cellData and cellExpected reach gA
 * to gJ and their data and expected arrays by number. storeDataSet writes at the new gDataCount,
 * leaving index 0 unused, and overwrites the last-table values and sums; storedTable reads a data
 * set back from the same arrays.
 */
#include "datasets/datastore.h"

#include "stats/evaluation.h"

namespace Module1
{

qint64 gNFlag = 0;
qint64 gDataCount = 0;
double gTotal = 0;
double gChi = 0;
bool gSaveTextFile = false;

double gA = 0, gB = 0, gC = 0, gD = 0, gE = 0, gF = 0, gG = 0, gH = 0, gI = 0, gJ = 0;

std::array<double, 3> gColumnSum{};
std::array<double, 6> gRowSum{};

DataSetArray gAData{}, gBData{}, gCData{}, gDData{}, gEData{}, gFData{}, gGData{}, gHData{},
    gIData{}, gJData{};
DataSetArray gAExp{}, gBExp{}, gCExp{}, gDExp{}, gEExp{}, gFExp{}, gGExp{}, gHExp{}, gIExp{},
    gJExp{};
std::array<qint64, kMaxDataSets + 1> gN{};

namespace
{
const std::array<double *, kLetterCount> kCells = {&gA, &gB, &gC, &gD, &gE,
                                                   &gF, &gG, &gH, &gI, &gJ};
const std::array<DataSetArray *, kLetterCount> kData = {
    &gAData, &gBData, &gCData, &gDData, &gEData, &gFData, &gGData, &gHData, &gIData, &gJData};
const std::array<DataSetArray *, kLetterCount> kExpected = {&gAExp, &gBExp, &gCExp, &gDExp, &gEExp,
                                                            &gFExp, &gGExp, &gHExp, &gIExp, &gJExp};

// Letters come from loops over gNFlag; a bad one means the table size went wrong.
bool isLetter(int letter)
{
    return letter >= 0 && letter < kLetterCount;
}
} // namespace

double &cellValue(int letter)
{
    Q_ASSERT_X(isLetter(letter), "cellValue", "cell letter outside A to J");
    // Past the assert, at() throws std::out_of_range for a letter outside 0 to 9.
    return *kCells.at(letter);
}

DataSetArray &cellData(int letter)
{
    Q_ASSERT_X(isLetter(letter), "cellData", "cell letter outside A to J");
    return *kData.at(letter);
}

DataSetArray &cellExpected(int letter)
{
    Q_ASSERT_X(isLetter(letter), "cellExpected", "cell letter outside A to J");
    return *kExpected.at(letter);
}

void resetStore()
{
    gNFlag = 0;
    gDataCount = 0;
    gTotal = 0;
    gChi = 0;
    gSaveTextFile = false;
    gColumnSum.fill(0);
    gRowSum.fill(0);
    gN.fill(0);
    // All ten letters are cleared, not just the current table size, so cells of a larger table
    // entered earlier are zeroed too.
    for (int letter = 0; letter < kLetterCount; ++letter) {
        cellValue(letter) = 0;
        cellData(letter).fill(0);
        cellExpected(letter).fill(0);
    }
}

void openRun()
{
    // A new run starts at 2 rows with no data sets but leaves the stored arrays and sums as they
    // were; only resetStore clears those.
    gNFlag = 2;
    gDataCount = 0;
}

void selectTableSize(qint64 rows)
{
    Q_ASSERT_X(Analysis::isTableSize(rows), "selectTableSize", "table size outside 2 to 5");
    gNFlag = rows;
}

qint64 storeDataSet(const Analysis::Evaluation &evaluation)
{
    Q_ASSERT_X(evaluation.accepted(), "storeDataSet", "a refused table is no data set");
    Q_ASSERT_X(gDataCount >= 0 && gDataCount < kMaxDataSets, "storeDataSet", "the store is full");
    const Analysis::Table &table = evaluation.table;
    // Counted first so the first data set lands at index 1; with 3 stored, this one is 4 and fills
    // gN[4] and each letter's array at 4.
    gDataCount = gDataCount + 1;
    const qint64 n = gDataCount;
    gN[n] = table.rows;
    for (int letter = 0; letter < table.letters(); ++letter) {
        cellValue(letter) = table.cell(letter);
        cellData(letter)[n] = table.cell(letter);
        cellExpected(letter)[n] = evaluation.expected[letter];
    }
    // Only the table's own rows are written; row sums past them keep values from an earlier,
    // larger table.
    for (int row = 0; row < table.rows; ++row)
        gRowSum[row] = evaluation.rowSums[row];
    // The third column sum is always zeroed.
    gColumnSum = {evaluation.columnSums[0], evaluation.columnSums[1], 0};
    gTotal = evaluation.total;
    gChi = evaluation.chi;
    return n;
}

Analysis::Table storedTable(qint64 dataSet)
{
    Q_ASSERT_X(dataSet >= 1 && dataSet <= gDataCount && dataSet <= kMaxDataSets, "storedTable",
               "data set outside the store");
    Analysis::Table table;
    table.rows = int(gN[dataSet]);
    for (int letter = 0; letter < table.letters(); ++letter)
        table.counts[letter / 2][letter % 2] = cellData(letter)[dataSet];
    return table;
}

} // namespace Module1
