/*
 * Blocks SIGINT, SIGTERM and SIGHUP in the constructing thread and receives them on a watcher
 * thread with sigtimedwait. After onStop, the signal's default action is restored and the signal
 * is raised again, so the process ends by it.
 */
#include "batch/stopsignals.h"

#include <csignal>
#include <ctime>
#include <pthread.h>

namespace Batch
{

namespace
{

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop)
{
    const sigset_t set = stopSignals();
    // Threads started after this inherit the mask, so only the watcher receives these signals.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_watcher = std::jthread([set, onStop = std::move(onStop)](std::stop_token stop) {
        // Waits in short steps, so that the end of the run is seen.
        const timespec step{0, 50'000'000};
        while (!stop.stop_requested()) {
            const int signal = sigtimedwait(&set, nullptr, &step);
            if (signal <= 0)
                continue;
            onStop();
            // Unblocking in this thread and then raising delivers the signal here, with its
            // default action.
            std::signal(signal, SIG_DFL);
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
            std::raise(signal);
        }
    });
}

StopSignals::~StopSignals()
{
    m_watcher.request_stop();
    m_watcher.join();
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace Batch
