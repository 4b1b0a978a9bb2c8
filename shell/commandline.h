#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// Veldran's command line: --help and --version, nothing else of its own. Qt's own
// options (-platform, -display, -style ...) are accepted here and left in place for the
// application object, which consumes them.
class CommandLine
{
public:
    enum class Request { Run, Help, Version, Error };

    // The exit code of a command line that cannot be used, as usual for a usage error.
    static constexpr int UsageError = 2;

    CommandLine();

    // Reads the arguments, the program's own path first. Needs no application object.
    Request parse(const QStringList &arguments);

    // What --help prints. It names the program as QCoreApplication does, so one must exist.
    QString helpText() const;
    // What --version prints: the program's short version, one line.
    QString versionText() const;
    // Why the arguments cannot be used, for the program called `programName`.
    QString errorText(const QString &programName) const;

private:
    QCommandLineParser m_parser;
    QString m_error;
};

// Handles the arguments of main() before any window or display is opened: prints the help,
// the version or the error and answers the exit code, or answers nothing when the program
// is to start.
std::optional<int> handleCommandLine(int &argc, char **argv);
