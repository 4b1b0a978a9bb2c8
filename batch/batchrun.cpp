#include "batch/batchrun.h"

#include "batch/inputreader.h"
#include "batch/ordered.h"
#include "batch/outputrow.h"
#include "batch/progress.h"
#include "batch/qvalues.h"
#include "batch/resultsink.h"
#include "batch/stopsignals.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace Batch
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("BatchRun", text);
}

void printError(const QString &text)
{
    const QByteArray line =
        (QCoreApplication::applicationName() + QStringLiteral(": ") + text + QLatin1Char('\n'))
            .toLocal8Bit();
    writeAll(2, {line.constData(), std::size_t(line.size())});
}

QString outputName(const Options &options)
{
    return options.output.isEmpty()
               ? tr("standard output")
               : QLatin1Char('"') + QDir::toNativeSeparators(options.output) + QLatin1Char('"');
}

std::string headingLine(const Columns &columns)
{
    std::string text;
    appendHeading(text, columns);
    if (columns.hasQValues()) {
        text.resize(text.size() - 2); // the line end
        for (const std::string &name : columns.qValueHeading())
            text += ',' + name;
        text += "\r\n";
    }
    return text;
}

} // namespace

int runBatch(const Options &options)
{
    InputReader input(options.files);
    if (const std::string error = input.check(); !error.empty()) {
        printError(QString::fromStdString(error));
        return kFailure;
    }
    ResultSink sink;
    if (!options.output.isEmpty()) {
        if (const QString reason = sink.open(options.output); !reason.isEmpty()) {
            printError(tr("Cannot write the results to %1: %2.").arg(outputName(options), reason));
            return kFailure;
        }
    }
    const StopSignals stopSignals([&sink] { sink.abandon(); });

    const Columns &columns = options.columns;
    const bool qValues = columns.hasQValues();
    QValueSpill spill;
    if (qValues) {
        if (const QString reason = spill.open(sink.folder()); !reason.isEmpty()) {
            printError(tr("Cannot make a temporary file for the q-values: %1.").arg(reason));
            return kFailure;
        }
    }

    QString writeError = sink.write(headingLine(columns));
    Progress progress(!options.quiet);
    std::int64_t tables = 0;
    std::int64_t badLines = 0;
    const auto take = [&](ChunkResult &result) {
        if (!result.messages.empty()) {
            progress.finish();
            for (const std::string &message : result.messages)
                writeAll(2, message + '\n');
        }
        writeError = qValues ? spill.write(result.text, result.fisherP, result.chiSquareP)
                             : sink.write(result.text);
        tables += result.tables;
        badLines += result.badLines;
        progress.update(tables + badLines, input.bytesRead(), input.totalBytes());
        return writeError.isEmpty();
    };
    if (writeError.isEmpty() && analyseInOrder(input, columns, options.threads, take) && qValues) {
        progress.say(tr("Writing the q-values").toLocal8Bit().constData());
        writeError = spill.writeWithQValues(columns, sink);
    }
    if (writeError.isEmpty() && input.error().empty())
        writeError = sink.finish();
    progress.finish();
    if (!input.error().empty()) {
        sink.abandon();
        printError(QString::fromStdString(input.error()));
        return kFailure;
    }
    if (!writeError.isEmpty()) {
        sink.abandon();
        printError(tr("Cannot write the results to %1: %2.").arg(outputName(options), writeError));
        return kFailure;
    }
    return badLines > 0 ? kBadLines : kAllTables;
}

} // namespace Batch
