/*
 * Turns the program's arguments into one request: the help, the version, an error text to print,
 * or a run with its options. readCommandLine declares the options on a QCommandLineParser and
 * settles them in a fixed order: parsing, help, version, threads, columns, output. It returns at
 * the first of these that ends the run, so -h wins over a bad -t, while an unknown option wins
 * over -h. Every text passes through tr, and each error names the program and points to --help.
 */
#include "batch/options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <thread>

namespace Batch
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("BatchCommandLine", text);
}

// The most -t accepts.
constexpr int kMostThreads = 1024;

// The help's opening text; its words on the exit codes must keep to kAllTables, kBadLines and
// kFailure in options.h.
QString description()
{
    return tr("Tests of association on any number of 2 x n tables, one table a line.\n"
              "\n"
              "Each line holds 4, 6, 8 or 10 whole counts, row by row and left count first,\n"
              "after an optional name, separated by commas, tabs, semicolons or spaces. A\n"
              "heading line, blank lines and lines beginning with # are skipped; a file that\n"
              "Veldran's \"Export data sets as CSV\" wrote is read too. The results are\n"
              "written as CSV, one line per input line, in input order: chi-square, Pearson's\n"
              "chi-square, G-square, Fisher's exact test, the trend test, the odds ratio, the\n"
              "risk ratio and difference, and Benjamini-Hochberg q-values across the run.\n"
              "\n"
              "Exit status: 0 when every line was a table, 1 when some line was not (it gets\n"
              "an Error in the output and a message on standard error), 2 for a usage error\n"
              "or a file that could not be read or written. See veldran-batch(1).");
}

// Two lines, the reason after the application's name and then the hint, the final newline
// included, since main prints the text unchanged.
QString errorText(const QString &reason)
{
    const QString program = QCoreApplication::applicationName();
    return tr("%1: %2\nTry '%1 --help' for more information.\n").arg(program, reason);
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Displays this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Displays the version."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    tr("Writes the results to <file>, which takes its name only "
                                       "once it is complete, instead of standard output."),
                                    tr("file"));
    // hardware_concurrency may answer 0 where it cannot tell, so the default is at least one
    // thread.
    const QCommandLineOption threads(
        {QStringLiteral("t"), QStringLiteral("threads")},
        tr("Analyses on <n> threads (default: one for each core, here %1). The results are "
           "the same for any number.")
            .arg(std::max(1u, std::thread::hardware_concurrency())),
        tr("n"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   tr("Shows no progress line on a terminal."));
    QStringList groups;
    // The group names are listed in the help as Columns gives them.
    for (const std::string_view name : Columns::groupNames())
        groups << QString::fromLatin1(name.data(), qsizetype(name.size()));
    const QCommandLineOption columns(
        QStringLiteral("columns"),
        tr("Writes only the groups of columns named in <list>, separated by commas, besides "
           "Line, Name and Error: %1, or all (the default).")
            .arg(groups.join(QStringLiteral(", "))),
        tr("list"));
    parser.addOptions({help, version, output, threads, quiet, columns});
    parser.addPositionalArgument(QStringLiteral("files"),
                                 tr("The files to read; standard input when there is none or "
                                    "the name is -."),
                                 tr("[file...]"));

    CommandLine line;
    // An unknown option or a missing value ends the reading here, before help or version are
    // looked at.
    if (!parser.parse(arguments))
        return {CommandLine::Request::Error, {}, errorText(parser.errorText())};
    if (parser.isSet(help))
        return {CommandLine::Request::Help, {}, parser.helpText()};
    if (parser.isSet(version))
        return {CommandLine::Request::Version,
                {},
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n')};

    Options &options = line.options;
    options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    if (parser.isSet(threads)) {
        bool number = false;
        // "0", "1025" and "4x" are all refused, the last because toInt fails on the whole text.
        const int count = parser.value(threads).toInt(&number);
        if (!number || count < 1 || count > kMostThreads)
            return {CommandLine::Request::Error,
                    {},
                    errorText(tr("The number of threads must be a whole number from 1 to %1, "
                                 "not '%2'.")
                                  .arg(kMostThreads)
                                  .arg(parser.value(threads)))};
        options.threads = count;
    }
    if (parser.isSet(columns)) {
        std::string error;
        // fromList explains a bad list in error; without --columns the default Columns stays.
        const auto chosen = Columns::fromList(parser.value(columns).toStdString(), error);
        if (!chosen)
            return {CommandLine::Request::Error,
                    {},
                    errorText(tr("--columns: %1.").arg(QString::fromStdString(error)))};
        options.columns = *chosen;
    }
    // Read before the check, since value() is empty both when -o is absent and when it was given
    // an empty name, and only the second is an error.
    options.output = parser.value(output);
    if (parser.isSet(output) && options.output.isEmpty())
        return {CommandLine::Request::Error, {}, errorText(tr("-o needs the name of a file."))};
    options.quiet = parser.isSet(quiet);
    // Each path is turned into the bytes of the system's file names by QFile::encodeName, so the
    // reader can open it as given.
    for (const QString &file : parser.positionalArguments())
        options.files.push_back(QFile::encodeName(file).toStdString());
    return line;
}

} // namespace Batch
