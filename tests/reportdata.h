#pragma once

#include "analysis/chisquare.h"
#include "analysis/datastore.h"
#include "textreport/reporttext.h"

#include <QStringList>

// Data sets for the report tests, made by the real Calculate so the store and the
// result rows are exactly what the main window would hold.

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
// and answers the rows the results list would hold afterwards. Refused tables add none.
inline QStringList calculateTables(const QStringList &tables)
{
    QStringList resultsList;
    for (const QString &table : tables) {
        const QStringList cells = table.split(QLatin1Char(' '));
        Module1::gNFlag = cells.size() / 2;
        const Analysis::Outcome outcome = Analysis::calculate(cells);
        if (outcome.accepted)
            resultsList += outcome.rows;
    }
    return resultsList;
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
