#pragma once

#include "batch/options.h"

// A whole run: the input read, every table analysed, the results written, the messages on
// standard error. Answers the exit code (options.h).
namespace Batch
{

int runBatch(const Options &options);

} // namespace Batch
