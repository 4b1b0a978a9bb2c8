#pragma once

#include "batch/chunkwork.h"
#include "batch/inputreader.h"

#include <functional>

// The chunks of the input worked on by `threads` threads at once, their results handed on in
// input order on the calling thread. At most two chunks a thread are held at a time, so the
// memory taken does not grow with the input.
namespace Batch
{

// `take` gets each result in turn and answers false to stop the run (a failed write).
// Answers false when the run stopped, either so or because the input could not be read
// (input.error() then says why).
bool analyseInOrder(InputReader &input, const Columns &columns, int threads,
                    const std::function<bool(ChunkResult &)> &take);

} // namespace Batch
