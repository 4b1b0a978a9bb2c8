/*
 * Builds and writes a CSV export of evaluated data sets. dataSetCsvRows numbers the data sets from
 * 1 and pairs each with its evaluation. Each row's Fisher result is left default-built for the
 * caller to fill in. dataSetsCsv writes the heading line, then one line per row: the shared
 * labels, the cell values and the test results. writeDataSetsCsv writes the text as UTF-8 and
 * turns a failure into a translated message.
 */
#include "textreport/datasetscsv.h"

#include "datasets/numbertext.h"
#include "fileio/checkedwrite.h"
#include "tableio/csvfield.h"

#include <QCoreApplication>
#include <QDir>

QList<DataSetCsvRow> dataSetCsvRows(const Analysis::DataSets &dataSets)
{
    QList<DataSetCsvRow> rows;
    // The numbering is 1-based and runs up to count(), so evaluation() is asked with numbers from
    // 1 to count().
    for (qint64 number = 1; number <= dataSets.count(); ++number)
        rows << DataSetCsvRow{number, dataSets.evaluation(number), {}};
    return rows;
}

QStringList dataSetsCsvHeading()
{
    QStringList heading{QStringLiteral("Data set"),          QStringLiteral("Rows"),
                        QStringLiteral("Column variable"),   QStringLiteral("Row variable"),
                        QStringLiteral("Column category 1"), QStringLiteral("Column category 2")};
    // The heading has a fixed width: one column for every possible row category and every cell
    // letter, whatever the size of any one table.
    for (int row = 1; row <= Analysis::kMaxRows; ++row)
        heading << QStringLiteral("Row category %1").arg(row);
    for (int letter = 0; letter < Analysis::kLetterCount; ++letter)
        heading << QString(QLatin1Char(char('A' + letter)));
    heading << QStringLiteral("Chi-square (Yates for 2 x 2)") << QStringLiteral("d.f.")
            << QStringLiteral("Phi (Yates for 2 x 2)") << QStringLiteral("Exact p of chi-square")
            << QStringLiteral("Fisher p (two-sided)") << QStringLiteral("Fisher p is");
    return heading;
}

namespace
{

// Gives the last two fields: the p value and the word for how it was found.
QStringList fisherFields(const Analysis::ExactTest &test)
{
    switch (test.status) {
    case Analysis::ExactTest::Status::Computed:
        return {Analysis::defaultDecimalText(test.p), QStringLiteral("exact")};
    case Analysis::ExactTest::Status::Estimated:
        return {Analysis::defaultDecimalText(test.p), QStringLiteral("estimated")};
    case Analysis::ExactTest::Status::Below:
        return {Analysis::defaultDecimalText(test.p), QStringLiteral("below")};
    case Analysis::ExactTest::Status::NotWholeCount:
        break;
    }
    // A count that is not whole yields an empty p and "not computed". This is also the result for
    // any status value not named in the switch.
    return {QString(), QStringLiteral("not computed")};
}

} // namespace

QString dataSetsCsv(const ReportLabels &labels, const QList<DataSetCsvRow> &dataSets)
{
    QString csv = csvLine(dataSetsCsvHeading());
    for (const DataSetCsvRow &dataSet : dataSets) {
        const Analysis::Evaluation &evaluation = dataSet.evaluation;
        const Analysis::Table &table = evaluation.table;
        QStringList fields{QString::number(dataSet.number), QString::number(table.rows)};
        for (const QString &name :
             {labels.columnVariable, labels.rowVariable, labels.leftColumn, labels.rightColumn})
            fields << neutralisedCsvText(name);
        for (const QString &row : labels.rows)
            fields << neutralisedCsvText(row);
        for (int letter = 0; letter < Analysis::kLetterCount; ++letter)
            fields << (letter < table.letters() ? Analysis::defaultDecimalText(table.cell(letter))
                                                : QString());
        fields << Analysis::defaultDecimalText(evaluation.chi)
               << QString::number(evaluation.degreesOfFreedom())
               << Analysis::defaultDecimalText(evaluation.phi)
               << Analysis::defaultDecimalText(evaluation.exactTailP)
               << fisherFields(dataSet.fisher);
        csv += csvLine(fields);
    }
    return csv;
}

bool writeDataSetsCsv(const QString &path, const QString &csv, QString *error)
{
    QString reason;
    // The text is written as UTF-8; the reason for a failure comes from writeFileChecked.
    if (writeFileChecked(path, csv.toUtf8(), &reason))
        return true;
    // error may be null when the caller needs only the boolean result.
    if (error)
        *error = QCoreApplication::translate("DataSetsCsv",
                                             "The data sets could not be exported as \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(path), reason);
    return false;
}
