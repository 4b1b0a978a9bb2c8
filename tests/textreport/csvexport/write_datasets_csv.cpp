// Writes the CSV export of the tables given on standard input, for a reader in another
// language to check (check_datasets_csv.py):
//   write_datasets_csv OUTPUT.csv < {"labels": {...}, "tables": [[10, 20, 30, 40], ...]}
// Every table goes through Calculate's road into the run's data sets, and the file is
// written by the functions the Export command uses.

#include "datasets/calculate.h"
#include "datasets/datasets.h"
#include "textreport/datasetscsv.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_datasets_csv OUTPUT.csv < tables.json\n");
        return 2;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    const QJsonObject request = QJsonDocument::fromJson(input.readAll()).object();

    const QJsonObject names = request.value(QStringLiteral("labels")).toObject();
    ReportLabels labels;
    labels.columnVariable = names.value(QStringLiteral("columnVariable")).toString();
    labels.rowVariable = names.value(QStringLiteral("rowVariable")).toString();
    labels.leftColumn = names.value(QStringLiteral("leftColumn")).toString();
    labels.rightColumn = names.value(QStringLiteral("rightColumn")).toString();
    const QJsonArray rows = names.value(QStringLiteral("rows")).toArray();
    for (int row = 0; row < int(labels.rows.size()); ++row)
        labels.rows[row] = rows.at(row).toString();

    Analysis::DataSets run;
    for (const QJsonValue &table : request.value(QStringLiteral("tables")).toArray()) {
        QStringList boxTexts;
        for (const QJsonValue &count : table.toArray())
            boxTexts << QString::number(count.toInteger());
        const Analysis::Outcome outcome =
            Analysis::calculate(boxTexts, int(boxTexts.size() / 2), run);
        if (!outcome.accepted) {
            std::fprintf(stderr, "table refused: %s\n", qUtf8Printable(boxTexts.join(' ')));
            return 1;
        }
    }
    QList<DataSetCsvRow> dataSets = dataSetCsvRows(run);
    for (DataSetCsvRow &dataSet : dataSets)
        dataSet.fisher = Analysis::fisherExactTest(dataSet.evaluation.table.usedRows());
    QString error;
    if (!writeDataSetsCsv(QString::fromLocal8Bit(argv[1]), dataSetsCsv(labels, dataSets), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
