/*
 * Keeps each spilled line's p-values in memory while the lines themselves go to an unnamed
 * temporary file. writeWithQValues turns the p-values into Benjamini-Hochberg q-values, rewinds
 * the file and streams it to the sink with the q-values appended. open must succeed before write.
 * Line i of the file is matched to the i-th p of each kind, so each write must give exactly one p
 * of each kind per CRLF line.
 */
#include "batch/qvalues.h"

#include "batch/csvtext.h"
#include "stats/padjust.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Batch
{

namespace
{

void appendQValue(std::string &line, double q)
{
    line += ',';
    if (!std::isnan(q))
        appendDecimal(line, q);
}

// The adjusted vector replaces the p-values, so from here on the members hold q.
void adjust(std::vector<double> &p)
{
    std::vector<double> q = Analysis::adjustedPValues(p, Analysis::PAdjustment::BenjaminiHochberg);
    p.swap(q);
}

} // namespace

QValueSpill::~QValueSpill()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString QValueSpill::open(const QString &folder)
{
    QByteArray directory = QFile::encodeName(folder);
    if (directory.isEmpty()) {
        const char *temporary = std::getenv("TMPDIR");
        directory = temporary && *temporary ? QByteArray(temporary) : QByteArray("/tmp");
    }
    // A file with no name at all where the file system allows it; else one named and at once
    // unnamed, so that nothing is left behind.
    m_fd = ::open(directory.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        QByteArray path = directory + "/.veldran-batch.XXXXXX";
        // mkstemp fills in the XXXXXX in place. Unlinking the name at once leaves the open
        // descriptor as the only hold on the file.
        m_fd = ::mkstemp(path.data());
        if (m_fd < 0)
            return qt_error_string(errno);
        ::unlink(path.constData());
    }
    return {};
}

QString QValueSpill::write(std::string_view lines, const std::vector<double> &fisherP,
                           const std::vector<double> &chiSquareP)
{
    m_fisher.insert(m_fisher.end(), fisherP.begin(), fisherP.end());
    m_chiSquare.insert(m_chiSquare.end(), chiSquareP.begin(), chiSquareP.end());
    const int error = writeAll(m_fd, lines);
    return error ? qt_error_string(error) : QString();
}

QString QValueSpill::writeWithQValues(const Columns &columns, ResultSink &sink)
{
    const bool fisher = columns.has(Group::Fisher);
    const bool chiSquare = columns.has(Group::ChiSquare);
    if (fisher)
        adjust(m_fisher);
    if (chiSquare)
        adjust(m_chiSquare);
    // write left the offset at the file's end, so reading must start again from the first line.
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return qt_error_string(errno);

    constexpr std::size_t kBlock = 1 << 20;
    std::string block;
    std::string out;
    std::size_t line = 0;
    std::size_t start = 0; // of the first line not yet written
    for (;;) {
        // Lines already written are dropped from the front. A line cut off at the block's end
        // stays, and the next read is appended after it.
        block.erase(0, start);
        start = 0;
        const std::size_t kept = block.size();
        block.resize(kept + kBlock);
        ssize_t n;
        do
            n = ::read(m_fd, block.data() + kept, kBlock);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return qt_error_string(errno);
        block.resize(kept + std::size_t(n));
        if (n == 0)
            break;
        out.clear();
        // Only whole lines, up to their CRLF, are copied out. start moves past each one, and line
        // counts them to index the q-values.
        for (std::size_t end; (end = block.find("\r\n", start)) != std::string::npos;
             start = end + 2, ++line) {
            out.append(block, start, end - start);
            if (fisher)
                appendQValue(out, m_fisher[line]);
            if (chiSquare)
                appendQValue(out, m_chiSquare[line]);
            out += "\r\n";
        }
        if (const QString error = sink.write(out); !error.isEmpty())
            return error;
    }
    return {};
}

} // namespace Batch
