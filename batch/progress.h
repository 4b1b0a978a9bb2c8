#pragma once

#include <chrono>
#include <cstdint>

// The progress line on standard error while a run goes on: tables done, tables a second and,
// where the size of the input is known, the time left. Drawn over itself at most ten times a
// second, and only where standard error is a terminal.
namespace Batch
{

class Progress
{
public:
    explicit Progress(bool shown);

    // `totalBytes` is -1 where the size of the input is not known.
    void update(std::int64_t tables, std::int64_t bytesRead, std::int64_t totalBytes);
    // A step after the tables, such as writing the q-values.
    void say(const char *what);
    // Clears the line.
    void finish();

private:
    void draw(const char *text);

    bool m_shown;
    bool m_drawn = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDrawn;
};

} // namespace Batch
