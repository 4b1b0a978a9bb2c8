/*
 * Checks that the CSV export of data sets, built by dataSetsCsv from labels and evaluated tables,
 * reads back through TableText::readExportedCsv with every number, count and label intact.
 * roundTrip evaluates three tables of two, three and five rows, exports them with labels full of
 * awkward characters, and compares each parsed data set field by field. refused feeds the
 * malformed texts of refused_data to the reader and demands an error holding a given piece of text
 * and no data sets.
 */
#include "stats/evaluation.h"
#include "tableio/exportedcsv.h"
#include "textreport/datasetscsv.h"

#include <QTest>

// The CSV export read back (tableio/exportedcsv.h): what the export wrote comes back, and a
// file that is not such an export is refused with its line.
class TestExportedCsv : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void refused_data();
    void refused();
};

void TestExportedCsv::roundTrip()
{
    ReportLabels labels;
    // A comma, double quotes and a leading = are characters the CSV has to carry unchanged; the
    // label comparisons below prove they come back as typed, as do the leading - and ' further
    // down.
    labels.columnVariable = QStringLiteral("=Outcome, \"final\"");
    labels.rowVariable = QStringLiteral("Group");
    labels.leftColumn = QStringLiteral("Yes");
    labels.rightColumn = QStringLiteral("-No");
    // Five row names with the last two empty, so the five-row table also checks that empty names
    // survive the trip.
    labels.rows = {QStringLiteral("a"), QStringLiteral("b; c"), QStringLiteral("'d"), {}, {}};
    QList<DataSetCsvRow> rows;
    // Counts run row by row, left cell then right: 4, 6 and 10 counts give tables of 2, 3 and 5
    // rows, and the leading 99999999999999 checks that a 14-digit count keeps every digit through
    // text.
    const QList<QList<double>> tables{
        {12, 25, 13, 19}, {10, 20, 30, 40, 50, 60}, {99999999999999, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    for (const QList<double> &counts : tables) {
        Analysis::Table table;
        table.rows = int(counts.size() / 2);
        for (int letter = 0; letter < counts.size(); ++letter)
            table.counts[letter / 2][letter % 2] = counts[letter];
        DataSetCsvRow row;
        // Data sets are numbered from 1 in the order they are added, which the number read back
        // must match.
        row.number = rows.size() + 1;
        row.evaluation = Analysis::evaluate(table);
        rows << row;
    }
    // The export text goes straight to the reader, with no file in between.
    const TableText::ExportedFile file = TableText::readExportedCsv(dataSetsCsv(labels, rows));
    QCOMPARE(file.error, QString());
    QCOMPARE(file.dataSets.size(), tables.size());
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const TableText::ExportedDataSet &dataSet = file.dataSets[i];
        QCOMPARE(dataSet.number, i + 1);
        QCOMPARE(dataSet.table.rows, tables[i].size() / 2);
        for (int letter = 0; letter < tables[i].size(); ++letter)
            QCOMPARE(double(dataSet.table.counts[letter / 2][letter % 2]), tables[i][letter]);
        QCOMPARE(dataSet.columnVariable, labels.columnVariable);
        QCOMPARE(dataSet.table.rowVariable, labels.rowVariable);
        QCOMPARE(dataSet.table.columns[0], labels.leftColumn);
        QCOMPARE(dataSet.table.columns[1], labels.rightColumn);
        // All five row names are compared even for the two- and three-row tables, so the names of
        // unused rows must come back too.
        for (int row = 0; row < 5; ++row)
            QCOMPARE(dataSet.table.rowNames[row], labels.rows[row]);
    }
}

void TestExportedCsv::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // a part of the message
    const QString heading = QStringLiteral("Data set,Rows,A,B,C,D,E,F,G,H,I,J\n");
    QTest::newRow("empty") << QString() << "empty";
    QTest::newRow("no heading") << "1,2,3,4,5,6\n"
                                << "Line 1 is not the heading";
    // A row count of 7 is refused, and the message quotes the field as written.
    QTest::newRow("rows") << heading + "1,7,1,2,3,4\n"
                          << "Line 2: \"7\"";
    // Two rows fill only A to D, so a value in column E is refused.
    QTest::newRow("count past rows") << heading + "1,2,1,2,3,4,5\n"
                                     << "column E";
    QTest::newRow("missing count") << heading + "\n1,3,1,2,3,4\n"
                                   << "Line 3 has no count in column E";
    QTest::newRow("negative") << heading + "1,2,1,-2,3,4\n"
                              << "Line 2";
    // Counts that are all zero give a total of 0, which is refused too.
    QTest::newRow("total 0") << heading + "1,2,0,0,0,0\n"
                             << "total of 0";
    QTest::newRow("number") << heading + "x,2,1,2,3,4\n"
                            << "not the number of a data set";
}

void TestExportedCsv::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const TableText::ExportedFile file = TableText::readExportedCsv(text);
    // An error comes with no data sets at all.
    QVERIFY(file.dataSets.isEmpty());
    // Only a piece of the message is matched; the whole message is printed when the check fails.
    QVERIFY2(file.error.contains(error), qPrintable(file.error));
}

QTEST_GUILESS_MAIN(TestExportedCsv)
#include "tst_exportedcsv.moc"
