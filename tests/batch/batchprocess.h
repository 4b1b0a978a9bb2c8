/*
 * Helpers that start the batch program built alongside the tests, feed it standard input, wait for
 * it and collect its exit code and both output streams. They also cut its CSV output into fields,
 * or into records keyed by the heading line. runBatch is the one way the tests start a run,
 * csvRows reads the lines, and csvRecords builds on it so that every test finds results by column
 * name rather than by position.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

// Runs the built veldran-batch and reads back what it wrote.
struct BatchRun {
    // -1 means the process did not start or did not end normally: a failed start returns a default
    // BatchRun, and a crash exit is mapped to -1.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

inline BatchRun runBatch(const QStringList &arguments, const QByteArray &input = {},
                         const std::function<void(QProcess &)> &setUp = {})
{
    QProcess process;
    if (setUp)
        setUp(process);
    process.start(QStringLiteral(VELDRAN_BATCH_PROGRAM), arguments);
    // On a failed start the default BatchRun, with exitCode -1, is what the test sees.
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the write channel gives the program the end of its input, so a run that reads
    // standard input can finish rather than wait out the timeout.
    process.closeWriteChannel();
    // After two minutes without an end, the process is killed.
    if (!process.waitForFinished(120000))
        process.kill();
    BatchRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// The fields of the output's CSV lines (RFC 4180; no line break inside a field).
inline QList<QStringList> csvRows(const QByteArray &text)
{
    QList<QStringList> rows;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        // A CR before the LF is dropped, so CRLF output reads like LF output.
        QString rest = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QChar c = rest[i];
            // Inside quotes, two quote marks stand for one, so "a""b" gives a"b; a lone quote only
            // toggles quoting and is not kept, so "a" x gives a x.
            if (quoted && c == QLatin1Char('"') && i + 1 < rest.size() && rest[i + 1] == c) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char(',') && !quoted) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field is added after the loop, so a trailing comma gives an empty last field
        // and an empty line is skipped rather than read as one field.
        fields << field;
        rows << fields;
    }
    return rows;
}

// The lines after the heading, each as column name to field.
inline QList<QHash<QString, QString>> csvRecords(const QByteArray &text)
{
    const QList<QStringList> rows = csvRows(text);
    QList<QHash<QString, QString>> records;
    // Row 0 is the heading and each later row is a record; fields past the heading's length, or
    // headings past a short row, are left out, so value() of a missing column is an empty string,
    // and a repeated heading name keeps the later field.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QHash<QString, QString> record;
        for (qsizetype c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
            record.insert(rows[0][c], rows[r][c]);
        records << record;
    }
    return records;
}
