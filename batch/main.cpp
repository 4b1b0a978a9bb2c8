#include "batch/batchrun.h"
#include "batch/options.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // A closed pipe or a file past its size limit is then a failed write, with its reason,
    // rather than the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // Qt Core alone, for the command line, the table reader's texts and the system's reasons:
    // no display is opened.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veldran-batch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELDRAN_VERSION));

    const Batch::CommandLine line = Batch::readCommandLine(QCoreApplication::arguments());
    switch (line.request) {
    case Batch::CommandLine::Request::Help:
    case Batch::CommandLine::Request::Version:
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? Batch::kAllTables : Batch::kFailure;
    case Batch::CommandLine::Request::Error:
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return Batch::kFailure;
    case Batch::CommandLine::Request::Run:
        break;
    }
    return Batch::runBatch(line.options);
}
