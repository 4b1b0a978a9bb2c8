#include "textreport/reporttext.h"

#include "datasets/datasets.h"
#include "datasets/numbertext.h"

namespace
{

const QString kLineEnd = QStringLiteral("\r");

// The lines of data set `number`: heading, a row heading and a cell line for each of its
// rows, its chi-square, phi and probability rows and an empty line.
QString dataSetBlock(const ReportStyle &style, const ReportLabels &labels,
                     const Analysis::DataSets &dataSets, qint64 number)
{
    const Analysis::Table &table = dataSets.table(number);
    QString block = QStringLiteral("Data set ") + QString::number(number) + kLineEnd;
    for (int row = 0; row < table.rows; ++row) {
        block +=
            labels.rowVariable + QLatin1Char(' ') + labels.rows[row] + QLatin1Char(':') + kLineEnd;
        block += style.cellGap + labels.columnVariable + QStringLiteral(": ") + labels.leftColumn +
                 QStringLiteral(" = ") + Analysis::defaultDecimalText(table.counts[row][0]) +
                 style.cellGap + labels.rightColumn + QStringLiteral(" = ") +
                 Analysis::defaultDecimalText(table.counts[row][1]) + kLineEnd;
    }
    for (const QString &resultRow : dataSets.resultRows(number).mid(1, 3))
        block += resultRow + kLineEnd;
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
                   const Analysis::DataSets &dataSets)
{
    QString text = style.title + style.titleLineEnd;
    for (qint64 number = 1; number <= dataSets.count(); ++number)
        text += dataSetBlock(style, labels, dataSets, number);
    return text;
}
