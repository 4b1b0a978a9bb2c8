#pragma once

#include "datasets/calculate.h"
#include "datasets/datasets.h"
#include "textreport/reporttext.h"

#include <QFile>
#include <QStringList>

// Data sets for the report tests, made by the real Calculate so that they are exactly
// what the main window would hold.

// The label texts the main window shows at start.
inline ReportLabels startLabels()
{
    return {QStringLiteral("Variable 1"),
            QStringLiteral("Category 1"),
            QStringLiteral("Category 2"),
            QStringLiteral("Variable 2"),
            {QStringLiteral("Category 1"), QStringLiteral("Category 2"),
             QStringLiteral("Category 3"), QStringLiteral("Category 4"),
             QStringLiteral("Category 5")}};
}

// Calculates each table in turn ("10 20 30 40" is a 2x2 table, ten numbers a 2x5 one)
// and answers the data sets of the run. Refused tables add none. When `resultsList` is
// given, it gets the rows the results list would show.
inline Analysis::DataSets calculateTables(const QStringList &tables,
                                          QStringList *resultsList = nullptr)
{
    Analysis::DataSets dataSets;
    for (const QString &table : tables) {
        const QStringList cells = table.split(QLatin1Char(' '));
        const Analysis::Outcome outcome =
            Analysis::calculate(cells, int(cells.size() / 2), dataSets);
        if (outcome.accepted && resultsList)
            *resultsList += outcome.rows;
    }
    return dataSets;
}

// The line end of the report's title line in a saved file.
inline QByteArray platformLineEnd()
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

// The saved block of data set 1, the 2x2 table 10 20 30 40, under the start labels.
inline QString firstTableFileBlock()
{
    return QStringLiteral("Data set 1\r"
                          "Variable 2 Category 1:\r"
                          "\tVariable 1: Category 1 = 10\tCategory 2 = 20\r"
                          "Variable 2 Category 2:\r"
                          "\tVariable 1: Category 1 = 30\tCategory 2 = 40\r"
                          "Chi-Square = 0.44 (with 1 d.f.)\r"
                          "Phi        = 0.06\r"
                          "Probability > 0.1\r"
                          "\r");
}

// The saved report of that one data set.
inline QByteArray oneTableFileReport()
{
    return "ChiSquare analysis" + platformLineEnd() + firstTableFileBlock().toLatin1();
}

inline QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}
