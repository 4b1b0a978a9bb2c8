/*
 * Draws the progress line on standard error, overwriting it in place. update limits redraws
 * through m_lastDrawn, and finish clears the line only when draw has left text there.
 */
#include "batch/progress.h"

#include "batch/resultsink.h"

#include <cstdio>
#include <unistd.h>

namespace Batch
{

namespace
{

constexpr auto kLeast = std::chrono::milliseconds(100);

} // namespace

// The terminal check is made once, so output redirected to a file never receives the carriage
// returns and erase sequences.
Progress::Progress(bool shown)
    : m_shown(shown && ::isatty(STDERR_FILENO)), m_start(std::chrono::steady_clock::now()),
      m_lastDrawn(m_start)
{
}

void Progress::draw(const char *text)
{
    // Back to the line's start, the text, and the rest of any longer earlier text cleared.
    char line[160];
    const int n = std::snprintf(line, sizeof line, "\r%s\033[K", text);
    writeAll(STDERR_FILENO, {line, std::size_t(n)});
    m_drawn = true;
}

void Progress::update(std::int64_t tables, std::int64_t bytesRead, std::int64_t totalBytes)
{
    if (!m_shown)
        return;
    const auto now = std::chrono::steady_clock::now();
    // m_lastDrawn starts at m_start, so the first draw comes after at least 100 ms and the
    // division by seconds below never divides by zero.
    if (now - m_lastDrawn < kLeast)
        return;
    m_lastDrawn = now;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    char text[120];
    int n = std::snprintf(text, sizeof text, "%lld tables, %.0f a second", (long long)tables,
                          tables / seconds);
    if (totalBytes > 0 && bytesRead > 0) {
        // The time left comes from the rate so far: after 10 s with 25 of 100 bytes read, 10 × 75
        // / 25 = 30 s.
        const double left = seconds * double(totalBytes - bytesRead) / double(bytesRead);
        std::snprintf(text + n, sizeof text - std::size_t(n), ", %.0f s left", left);
    }
    draw(text);
}

void Progress::say(const char *what)
{
    if (m_shown)
        draw(what);
}

void Progress::finish()
{
    if (m_drawn)
        draw("");
    m_drawn = false;
}

} // namespace Batch
