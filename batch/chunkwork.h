#pragma once

#include "batch/columns.h"
#include "batch/inputreader.h"

#include <cstdint>
#include <string>
#include <vector>

// The work on one chunk of input, which any thread may do: its lines read, their tables
// analysed and written as output lines.
namespace Batch
{

struct ChunkResult {
    std::size_t sequence = 0;
    std::string text; // the output lines, without the q-values
    // One of each for every output line, NaN where it has none: the p-values the q-values
    // are worked out from.
    std::vector<double> fisherP;
    std::vector<double> chiSquareP;
    std::vector<std::string> messages; // for standard error: "file:line: what is wrong"
    std::int64_t tables = 0;
    std::int64_t badLines = 0;
};

// `fileName` is the chunk's file as messages name it.
void workOnChunk(const Chunk &chunk, const Columns &columns, const std::string &fileName,
                 ChunkResult &result);

} // namespace Batch
