#include "textreport/opendatasets.h"

#include "datasets/calculate.h"
#include "tableio/exportedcsv.h"

#include <QCoreApplication>
#include <QDir>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("OpenDataSets", text);
}

QString dataSetsText(qint64 count)
{
    return count == 1 ? tr("1 data set") : tr("%1 data sets").arg(count);
}

ReportLabels namesOf(const TableText::ExportedDataSet &dataSet)
{
    ReportLabels names;
    names.columnVariable = dataSet.columnVariable;
    names.rowVariable = dataSet.table.rowVariable;
    names.leftColumn = dataSet.table.columns[0];
    names.rightColumn = dataSet.table.columns[1];
    names.rows = dataSet.table.rowNames;
    return names;
}

bool sameNames(const ReportLabels &a, const ReportLabels &b)
{
    return a.columnVariable == b.columnVariable && a.rowVariable == b.rowVariable &&
           a.leftColumn == b.leftColumn && a.rightColumn == b.rightColumn && a.rows == b.rows;
}

// The texts the count boxes would hold had the table been typed.
QStringList boxTexts(const TableText::TableBlock &table)
{
    QStringList texts;
    for (int letter = 0; letter < 2 * table.rows; ++letter)
        texts << QString::number(table.counts[letter / 2][letter % 2]);
    return texts;
}

// Why Calculate refused a table, in words that fit a file: a typed table with an empty
// box and one with a 0 are both "not all entered", but a file has no empty boxes.
QString refusalText(const Analysis::Outcome &outcome)
{
    if (outcome.message == Analysis::kNotAllEnteredMessage)
        return tr("A count is 0; Calculate takes a table only when every count is above 0.");
    return outcome.message;
}

DataSetsToOpen refused(const QString &error)
{
    DataSetsToOpen opened;
    opened.error = error;
    return opened;
}

} // namespace

DataSetsToOpen dataSetsToOpen(const QString &path, const QString &text,
                              const Analysis::DataSets &present)
{
    const QString file = QDir::toNativeSeparators(path);
    const TableText::ExportedFile exported = TableText::readExportedCsv(text);
    // In one arg() each, so that a % in a name is not taken for a place of the message.
    if (!exported.error.isEmpty())
        return refused(tr("The file \"%1\" is not a file of exported data sets.\r%2")
                           .arg(file, exported.error));
    if (exported.dataSets.isEmpty())
        return refused(tr("The file \"%1\" holds no data sets: it has the heading of exported "
                          "data sets and nothing after it.")
                           .arg(file));
    if (exported.dataSets.size() > present.freePlaces())
        return refused(tr("The file \"%1\" holds %2, and this run has room for %3 more (it "
                          "keeps at most %4). None were opened.\rThe command-line program "
                          "veldran-batch reads this file as it is and analyses any number of "
                          "tables.")
                           .arg(file, dataSetsText(exported.dataSets.size()),
                                QString::number(present.freePlaces()),
                                QString::number(Analysis::DataSets::kMaxCount)));

    DataSetsToOpen opened;
    Analysis::DataSets run = present;
    for (const TableText::ExportedDataSet &dataSet : exported.dataSets) {
        const Analysis::Outcome outcome =
            Analysis::calculate(boxTexts(dataSet.table), dataSet.table.rows, run);
        if (!outcome.accepted)
            return refused(tr("The data sets in \"%1\" were not opened: Calculate refuses the "
                              "table on line %2.\r%3")
                               .arg(file, QString::number(dataSet.line), refusalText(outcome)));
        opened.evaluations << outcome.evaluation;
    }
    opened.names = namesOf(exported.dataSets.constFirst());
    for (const TableText::ExportedDataSet &dataSet : exported.dataSets) {
        if (!sameNames(namesOf(dataSet), opened.names)) {
            opened.differentNamesLine = dataSet.line;
            break;
        }
    }
    return opened;
}

QString differentNamesMessage(const QString &path, const DataSetsToOpen &opened)
{
    return tr("The data sets in \"%1\" do not all have the same names of variables, columns "
              "and rows (line %2 differs from the first data set). The window has one set of "
              "names for all its data sets; it took those of the first data set.")
        .arg(QDir::toNativeSeparators(path), QString::number(opened.differentNamesLine));
}
