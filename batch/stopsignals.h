#pragma once

#include <functional>
#include <thread>

// Ctrl+C, a hang-up or a termination while the run goes on: `onStop` is called (on a thread of
// its own, while the others may be writing) and the process then ends by the same signal, as
// if it had not been caught. Made before any other thread, which then inherits the blocked
// signals, so that only this one takes them.
namespace Batch
{

class StopSignals
{
public:
    explicit StopSignals(std::function<void()> onStop);
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;
    ~StopSignals();

private:
    std::jthread m_watcher;
};

} // namespace Batch
