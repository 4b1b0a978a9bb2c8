#pragma once

#include "batch/lineparser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The input files, or standard input, read in chunks of whole lines for the workers. A chunk
// never spans two files. The reader also reads the first line of each file that holds
// anything, which may be a heading: the lines after it are read by what it says. A line
// longer than kLongestLine is not held: its bytes are passed over up to its end.
namespace Batch
{

struct LineSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0; // without the line end
    int number = 0;           // from 1 in its file
    bool tooLong = false;
};

struct Chunk {
    std::size_t sequence = 0;
    int file = 0;
    FileFormat format;
    std::string text;
    std::vector<LineSpan> lines;
};

class InputReader
{
public:
    // "-" is standard input; no paths at all read it too.
    explicit InputReader(std::vector<std::string> paths);
    InputReader(const InputReader &) = delete;
    InputReader &operator=(const InputReader &) = delete;
    ~InputReader();

    // Checks before anything is read that every file can be opened and is no folder, so that
    // a wrong name stops the run before it writes anything. Answers why not, or nothing.
    std::string check();

    // The next chunk; false at the end of the last file, and on a failure, which error()
    // then tells.
    bool next(Chunk &chunk);
    const std::string &error() const { return m_error; }

    // A file as messages name it: its path, or "(standard input)".
    const std::string &displayName(int file) const { return m_names[std::size_t(file)]; }

    // For the progress line: the bytes read so far, and the size of all files together
    // where every one is a regular file (-1 otherwise).
    std::int64_t bytesRead() const { return m_bytesRead; }
    std::int64_t totalBytes() const { return m_totalBytes; }

private:
    bool openNext();
    bool fill(std::string &text, std::size_t start);
    void takeLine(Chunk &chunk, std::size_t begin, std::size_t end, bool tooLong);

    std::vector<std::string> m_paths;
    std::vector<std::string> m_names;
    std::string m_error;
    int m_file = -1; // the file being read
    int m_fd = -1;
    bool m_endOfFile = true;
    bool m_startOfFile = false;
    bool m_skipping = false; // within a line too long to hold
    bool m_seenContent = false;
    int m_lineNumber = 0;
    FileFormat m_format;
    std::string m_carry; // the start of a line whose end is not read yet
    std::size_t m_sequence = 0;
    std::int64_t m_bytesRead = 0;
    std::int64_t m_totalBytes = 0;
};

} // namespace Batch
