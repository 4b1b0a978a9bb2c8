/*
 * Analyses the chunks an InputReader yields and hands each result to take in the order of the
 * chunks' sequence numbers, on worker threads or on the caller's thread alone. The caller reads
 * chunks, queues them for the workers under one mutex, and waits for the oldest held job before
 * passing it on. A false from take stops the work; otherwise the answer is whether the input ended
 * without a read error.
 */
#include "batch/ordered.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Batch
{

namespace
{

bool analyseOnThisThread(InputReader &input, const Columns &columns,
                         const std::function<bool(ChunkResult &)> &take)
{
    Chunk chunk;
    ChunkResult result;
    while (input.next(chunk)) {
        workOnChunk(chunk, columns, input.displayName(chunk.file), result);
        if (!take(result))
            return false;
    }
    return input.error().empty();
}

struct Job {
    Chunk chunk;
    std::string fileName;
    ChunkResult result;
    bool done = false;
};

} // namespace

bool analyseInOrder(InputReader &input, const Columns &columns, int threads,
                    const std::function<bool(ChunkResult &)> &take)
{
    if (threads <= 1)
        return analyseOnThisThread(input, columns, take);

    std::mutex mutex;
    std::condition_variable jobWaiting;
    std::condition_variable jobDone;
    std::deque<Job *> waiting;
    bool stopping = false;

    std::vector<std::jthread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            for (;;) {
                std::unique_lock lock(mutex);
                jobWaiting.wait(lock, [&] { return stopping || !waiting.empty(); });
                // Only a stop with an empty queue ends a worker; stop clears the queue, so a
                // worker ends after its current job.
                if (waiting.empty())
                    return;
                Job *job = waiting.front();
                waiting.pop_front();
                lock.unlock();
                workOnChunk(job->chunk, columns, job->fileName, job->result);
                lock.lock();
                job->done = true;
                jobDone.notify_all();
            }
        });
    }
    // Emptying the queue drops jobs not yet begun, and clearing workers joins them; this must come
    // before any return, because the jobs in held are still in use and held is destroyed first.
    const auto stop = [&] {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            waiting.clear();
        }
        jobWaiting.notify_all();
        workers.clear(); // joins
    };

    // Bounds the chunks in memory: with 4 threads, at most 8 are read ahead.
    const std::size_t mostHeld = 2 * std::size_t(threads);
    std::map<std::size_t, std::unique_ptr<Job>> held;
    std::size_t nextToTake = 0;
    bool endOfInput = false;
    for (;;) {
        while (!endOfInput && held.size() < mostHeld) {
            auto job = std::make_unique<Job>();
            if (!input.next(job->chunk)) {
                endOfInput = true;
                break;
            }
            job->fileName = input.displayName(job->chunk.file);
            const std::lock_guard lock(mutex);
            waiting.push_back(job.get());
            held.emplace(job->chunk.sequence, std::move(job));
            jobWaiting.notify_one();
        }
        if (held.empty())
            break;
        // Sequences must run 0, 1, 2 with no gap, or at throws; a later job that finishes first
        // still waits here.
        Job &next = *held.at(nextToTake);
        {
            std::unique_lock lock(mutex);
            jobDone.wait(lock, [&] { return next.done; });
        }
        if (!take(next.result)) {
            stop();
            return false;
        }
        held.erase(nextToTake++);
    }
    stop();
    return input.error().empty();
}

} // namespace Batch
