#pragma once

#include "batch/columns.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The program's command line.
namespace Batch
{

struct Options {
    std::vector<std::string> files; // none: standard input
    QString output;                 // empty: standard output
    int threads = 1;
    bool quiet = false;
    Columns columns;
};

struct CommandLine {
    enum class Request { Run, Help, Version, Error };
    Request request = Request::Run;
    Options options;
    QString text; // Help: the help; Version: the version line; Error: why, and where to look
};

// Reads the arguments, the program's own path first. Needs a QCoreApplication, whose name
// the help and the messages use.
CommandLine readCommandLine(const QStringList &arguments);

// The exit codes: every line a table, some line not a table, and a usage error or a file
// that could not be read or written.
inline constexpr int kAllTables = 0;
inline constexpr int kBadLines = 1;
inline constexpr int kFailure = 2;

} // namespace Batch
