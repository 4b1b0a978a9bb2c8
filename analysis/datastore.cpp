#include "analysis/datastore.h"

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
    for (int letter = 0; letter < kLetterCount; ++letter) {
        cellValue(letter) = 0;
        cellData(letter).fill(0);
        cellExpected(letter).fill(0);
    }
}

} // namespace Module1
