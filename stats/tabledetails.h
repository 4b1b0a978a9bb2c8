#pragma once

#include "stats/associationtests.h"
#include "stats/cellstatistics.h"
#include "stats/counttable.h"
#include "stats/effectsizes.h"
#include "stats/exact/fisheroddsratio.h"
#include "stats/pairwiserows.h"

#include <optional>
#include <vector>

// Every statistic of a data set's details but the two-sided exact p, which comes from
// fisherExactTest (fisherexact.h) and may take longer.
namespace Analysis
{

// The results list's chi-square (Yates-corrected for a 2 x 2) and the phi from it.
struct ResultsListValues {
    double chiSquare = 0;
    double phi = 0;
};

struct TableDetails {
    CellTable cells;
    AssociationTests tests;
    EffectSizes effects;
    // 2 x 2 only, for the row that is not the reference row against it.
    std::optional<FisherTwoByTwo> fisher;
    // 2 x 3 to 2 x 5 only: every pair of rows compared (pairwiserows.h), which takes a
    // Fisher test per pair.
    std::optional<std::vector<RowPair>> pairs;
    // For the details to name as such; none where the list refuses the table.
    std::optional<ResultsListValues> resultsList;
};

// rows: 2 to 5 rows of whole counts with no empty row or column; eventColumn: 0 (left)
// or 1; referenceRow: an index into rows.
TableDetails tableDetails(CountRows rows, int eventColumn, int referenceRow);

// The same but for Fisher's comparison and the pairs of rows, which stay empty: formulas
// in closed form, quick for any table.
TableDetails closedFormDetails(CountRows rows, int eventColumn, int referenceRow);

// Fisher's comparison of a 2 x 2 table alone, the part of the details that may take long.
FisherTwoByTwo twoByTwoFisher(CountRows rows, int eventColumn, int referenceRow);

} // namespace Analysis
