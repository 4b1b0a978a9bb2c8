#include "textreport/reporttext.h"

#include "datasets/datastore.h"
#include "datasets/numbertext.h"
#include "datasets/resultrows.h"

namespace
{

const QString kLineEnd = QStringLiteral("\r");

// Rows 1 and 2 are always reported; rows 3 to 5 only when the data set has them.
bool hasTableRow(qint64 dataSet, int row)
{
    return row <= 2 || Module1::gN[dataSet] > row - 1;
}

// The lines of data set `dataSet`: heading, a row heading and a cell line for each of
// its rows, its three result lines and an empty line.
QString dataSetBlock(const ReportStyle &style, const ReportLabels &labels,
                     const QStringList &resultsList, qint64 dataSet)
{
    QString block = QStringLiteral("Data set ") + QString::number(dataSet) + kLineEnd;
    for (int row = 1; row <= 5; ++row) {
        if (!hasTableRow(dataSet, row))
            continue;
        const int left = 2 * (row - 1); // letter of the left cell, A = 0
        block += labels.rowVariable + QLatin1Char(' ') + labels.rows[row - 1] + QLatin1Char(':') +
                 kLineEnd;
        block += style.cellGap + labels.columnVariable + QStringLiteral(": ") + labels.leftColumn +
                 QStringLiteral(" = ") + defaultDecimalText(Module1::cellData(left)[dataSet]) +
                 style.cellGap + labels.rightColumn + QStringLiteral(" = ") +
                 defaultDecimalText(Module1::cellData(left + 1)[dataSet]) + kLineEnd;
    }
    // The chi-square, phi and probability rows of the data set's five; a list that is
    // short of them gives empty lines rather than failing.
    const qsizetype first = Analysis::firstResultRow(dataSet) + 1;
    for (qsizetype i = first; i <= first + 2; ++i)
        block += resultsList.value(i) + kLineEnd;
    block += kLineEnd;
    return block;
}

} // namespace

ReportStyle fileReportStyle()
{
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    return {QStringLiteral("ChiSquare analysis"), lineEnd, QStringLiteral("\t")};
}

ReportStyle printedReportStyle()
{
    return {QStringLiteral("Chi-Square analysis"), kLineEnd, QString(10, QLatin1Char(' '))};
}

QString reportText(const ReportStyle &style, const ReportLabels &labels,
                   const QStringList &resultsList)
{
    QString text = style.title + style.titleLineEnd;
    // gDataCount is read afresh for every data set; the store has no room past
    // kMaxDataSets, so a larger count stops there instead of reading beyond it.
    for (qint64 j = 1; j <= Module1::gDataCount && j <= Module1::kMaxDataSets; ++j)
        text += dataSetBlock(style, labels, resultsList, j);
    return text;
}
