#include "batch/inputreader.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Batch
{

namespace
{

// A chunk is read this large, or to the end of its file: some ten thousand tables.
constexpr std::size_t kChunkBytes = 256 * 1024;
static_assert(kChunkBytes > kLongestLine);

std::string systemReason(int error)
{
    return qt_error_string(error).toStdString();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("BatchInput", text);
}

std::string message(const char *text, const std::string &file)
{
    return tr(text).arg(QString::fromStdString(file)).toStdString();
}

std::string message(const char *text, const std::string &file, const std::string &reason)
{
    return tr(text).arg(QString::fromStdString(file), QString::fromStdString(reason)).toStdString();
}

bool isStandardInput(const std::string &path)
{
    return path == "-";
}

} // namespace

InputReader::InputReader(std::vector<std::string> paths) : m_paths(std::move(paths))
{
    if (m_paths.empty())
        m_paths.push_back("-");
    for (const std::string &path : m_paths)
        m_names.push_back(isStandardInput(path) ? "(standard input)" : path);
}

InputReader::~InputReader()
{
    if (m_fd > 0)
        ::close(m_fd);
}

std::string InputReader::check()
{
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        struct stat info {
        };
        if (isStandardInput(m_paths[i])) {
            m_totalBytes = -1;
            continue;
        }
        if (::stat(m_paths[i].c_str(), &info) != 0)
            return message("Cannot read %1: %2.", m_names[i], systemReason(errno));
        if (S_ISDIR(info.st_mode))
            return message("Cannot read %1: it is a folder.", m_names[i]);
        if (!S_ISREG(info.st_mode)) {
            m_totalBytes = -1; // a pipe, say: opened only when its turn comes
            continue;
        }
        if (m_totalBytes >= 0)
            m_totalBytes += info.st_size;
        const int fd = ::open(m_paths[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return message("Cannot read %1: %2.", m_names[i], systemReason(errno));
        ::close(fd);
    }
    return {};
}

bool InputReader::openNext()
{
    if (m_fd > 0)
        ::close(m_fd);
    m_fd = -1;
    if (++m_file >= int(m_paths.size()))
        return false;
    const std::string &path = m_paths[std::size_t(m_file)];
    m_fd = isStandardInput(path) ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = message("Cannot read %1: %2.", m_names[std::size_t(m_file)], systemReason(errno));
        return false;
    }
    m_endOfFile = false;
    m_startOfFile = true;
    m_skipping = false;
    m_seenContent = false;
    m_lineNumber = 0;
    m_format = {};
    m_carry.clear();
    return true;
}

// Reads into `text` from `start` until it holds kChunkBytes or the file ends.
bool InputReader::fill(std::string &text, std::size_t start)
{
    text.resize(std::max(kChunkBytes, start));
    std::size_t filled = start;
    while (filled < kChunkBytes && !m_endOfFile) {
        const ssize_t n = ::read(m_fd, text.data() + filled, kChunkBytes - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error =
                message("Cannot read %1: %2.", m_names[std::size_t(m_file)], systemReason(errno));
            return false;
        }
        if (n == 0)
            m_endOfFile = true;
        filled += std::size_t(n);
        m_bytesRead += n;
    }
    text.resize(filled);
    if (m_startOfFile && filled > 0) {
        m_startOfFile = false;
        if (text.size() >= 2 && ((text[0] == '\xff' && text[1] == '\xfe') ||
                                 (text[0] == '\xfe' && text[1] == '\xff'))) {
            m_error = message("Cannot read %1: it is in UTF-16; save it as UTF-8.",
                              m_names[std::size_t(m_file)]);
            return false;
        }
        if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
            text.replace(0, 3, "   "); // the byte order mark, read as spaces
    }
    return true;
}

void InputReader::takeLine(Chunk &chunk, std::size_t begin, std::size_t end, bool tooLong)
{
    LineSpan span;
    span.number = ++m_lineNumber;
    span.tooLong = tooLong;
    span.offset = std::uint32_t(begin);
    std::size_t length = end - begin;
    if (length > 0 && chunk.text[begin + length - 1] == '\r')
        --length;
    span.length = std::uint32_t(tooLong ? 0 : length);
    if (!m_seenContent && !tooLong) {
        const std::string_view line(chunk.text.data() + begin, length);
        if (isSkipped(line))
            return;
        m_seenContent = true;
        const FirstLineReading first = readFirstLine(line);
        if (first.kind == FirstLine::Heading) {
            m_format = first.format;
            chunk.format = m_format;
            return;
        }
    }
    m_seenContent = true;
    chunk.lines.push_back(span);
}

bool InputReader::next(Chunk &chunk)
{
    chunk.lines.clear();
    while (m_endOfFile && m_carry.empty()) {
        if (!m_error.empty() || !openNext())
            return false;
    }
    chunk.sequence = m_sequence++;
    chunk.file = m_file;
    chunk.format = m_format;
    chunk.text.swap(m_carry);
    m_carry.clear();
    const std::size_t carried = chunk.text.size();
    if (!fill(chunk.text, carried))
        return false;
    std::string &text = chunk.text;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const char *newline =
            static_cast<const char *>(std::memchr(text.data() + begin, '\n', text.size() - begin));
        const std::size_t end = newline ? std::size_t(newline - text.data()) : text.size();
        if (m_skipping) {
            // The rest of a line too long to hold, up to its end.
            if (!newline)
                break;
            m_skipping = false;
            begin = end + 1;
            continue;
        }
        const bool tooLong = end - begin > kLongestLine;
        if (!newline && !m_endOfFile && !tooLong) {
            m_carry.assign(text, begin, std::string::npos); // read on in the next chunk
            break;
        }
        takeLine(chunk, begin, end, tooLong);
        if (!newline) {
            m_skipping = tooLong && !m_endOfFile;
            break;
        }
        begin = end + 1;
    }
    return true;
}

} // namespace Batch
