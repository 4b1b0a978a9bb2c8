// The CSV of every data set, made and written without widgets.

#include "datasets/calculate.h"
#include "datasets/datasets.h"
#include "fulldisk.h"
#include "tableio/csvfield.h"
#include "textreport/datasetscsv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// Tests the data-set CSV without any window. Each row is built by Analysis::calculate or
// Analysis::evaluate, and the Fisher result is set by hand because the tests fill it in
// themselves. Each check then compares the text or file that dataSetsCsv and writeDataSetsCsv
// produce.
class DataSetsCsvTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heading();
    void dataSetLines_data();
    void dataSetLines();
    void fisherStatus_data();
    void fisherStatus();
    void formulaNamesAreNeutralised_data();
    void formulaNamesAreNeutralised();
    void failedWriteNamesFileAndReason();
    void fullDiskKeepsTheEarlierFile();

private:
    // The labels hold a comma, an embedded double quote and a non-ASCII letter, so quoting and
    // non-ASCII text are exercised on every line. Rows 4 and 5 keep the default category names.
    static ReportLabels labels();
    // Builds data set 7 from the 2 x 2 table 10, 20, 30, 40 with Fisher p 0.25. It returns only
    // the second CSV line, the one for the data set.
    static QString dataSetLine(const ReportLabels &labels);
};

ReportLabels DataSetsCsvTest::labels()
{
    ReportLabels labels;
    labels.columnVariable = QStringLiteral("Smoking, daily");
    labels.leftColumn = QStringLiteral("say \"yes\"");
    labels.rightColumn = QStringLiteral("no");
    labels.rowVariable = QStringLiteral("Größe");
    labels.rows = {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                   QStringLiteral("Category 4"), QStringLiteral("Category 5")};
    return labels;
}

void DataSetsCsvTest::heading()
{
    // With no data sets, only the heading line is written, ending in CRLF. It always has ten count
    // columns A to J and five row-category columns, whatever the labels hold.
    QCOMPARE(dataSetsCsv(labels(), {}),
             QStringLiteral("Data set,Rows,Column variable,Row variable,Column category 1,"
                            "Column category 2,Row category 1,Row category 2,Row category 3,"
                            "Row category 4,Row category 5,A,B,C,D,E,F,G,H,I,J,"
                            "Chi-square (Yates for 2 x 2),d.f.,Phi (Yates for 2 x 2),"
                            "Exact p of chi-square,Fisher p (two-sided),Fisher p is\r\n"));
}

void DataSetsCsvTest::dataSetLines_data()
{
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("start"); // up to and including the counts
    // Chi-square, phi, the exact upper-tail p and Fisher's two-sided p, from mpmath and
    // an enumeration of the tables with the same margins in exact fractions.
    QTest::addColumn<QList<double>>("statistics");
    QTest::addColumn<int>("degreesOfFreedom");

    // The column variable is quoted because of its comma, and the quotes inside the left column
    // are doubled. Größe stays unquoted.
    const QString names = QStringLiteral("\"Smoking, daily\",Größe,\"say \"\"yes\"\"\",no,small,"
                                         "medium,large,Category 4,Category 5");
    // Data set 1 has 2 rows. Its four counts fill A to D and leave six empty fields for E to J,
    // which is why six commas follow 40.
    QTest::newRow("2x2, Yates' correction")
        << QStringList{"10", "20", "30", "40"} << "1,2," + names + ",10,20,30,40,,,,,,,"
        << QList<double>{0.44642857142857142857, 0.066815310478106096171, 0.50403586645250475051,
                         0.5044757698516282}
        << 1;
    // Six counts make 3 rows, so A to F are filled and four empty fields follow.
    QTest::newRow("2x3") << QStringList{"12", "8", "15", "25", "30", "10"}
                         << "1,3," + names + ",12,8,15,25,30,10,,,,,"
                         << QList<double>{11.566707466340269278, 0.34009862490666246853,
                                          0.0030783740317206902679, 0.0030795263148549923}
                         << 2;
}

void DataSetsCsvTest::dataSetLines()
{
    QFETCH(QStringList, counts);
    QFETCH(QString, start);
    QFETCH(QList<double>, statistics);
    QFETCH(int, degreesOfFreedom);

    Analysis::DataSets run;
    // Two counts go in each row, so 4 counts give 2 rows and 6 counts give 3 rows.
    QVERIFY(Analysis::calculate(counts, int(counts.size() / 2), run).accepted);
    QList<DataSetCsvRow> dataSets = dataSetCsvRows(run);
    QCOMPARE(dataSets.size(), 1);
    // dataSetCsvRows leaves the Fisher result empty, so it is computed here from the table's used
    // rows.
    dataSets[0].fisher = Analysis::fisherExactTest(dataSets[0].evaluation.table.usedRows());
    const QStringList lines = dataSetsCsv(labels(), dataSets).split(QStringLiteral("\r\n"));
    // Splitting on CRLF leaves an empty piece after the final line break, so one data set gives
    // three pieces.
    QCOMPARE(lines.size(), 3); // the heading, the data set and the empty rest after the last
    QVERIFY2(lines[1].startsWith(start), qPrintable(lines[1]));
    // After the counts come six fields: chi-square, d.f., phi, exact p, Fisher p and the Fisher
    // status.
    const QStringList numbers = lines[1].mid(start.size()).split(u',');
    QCOMPARE(numbers.size(), 6);
    // Fields 0, 2, 3 and 4 match the order of the statistics column; field 1 is d.f. and field 5
    // is the status.
    const QList<int> statisticFields{0, 2, 3, 4};
    for (int i = 0; i < statisticFields.size(); ++i) {
        const double value = numbers[statisticFields[i]].toDouble();
        // The tolerance is relative to the reference value. For example, chi-square 0.4464 allows
        // a difference of about 4.5e-10.
        QVERIFY2(qAbs(value - statistics[i]) <= 1e-9 * statistics[i],
                 qPrintable(numbers[statisticFields[i]]));
    }
    QCOMPARE(numbers[1].toInt(), degreesOfFreedom);
    QCOMPARE(numbers[5], QStringLiteral("exact"));
    // Shortest texts that read back to the values the analysis holds.
    QCOMPARE(numbers[0].toDouble(), dataSets[0].evaluation.chi);
    QCOMPARE(numbers[2].toDouble(), dataSets[0].evaluation.phi);
    QCOMPARE(numbers[3].toDouble(), dataSets[0].evaluation.exactTailP);
}

void DataSetsCsvTest::fisherStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("end");
    // The status travels as an int in the test data and is turned back into the enum inside
    // fisherStatus.
    QTest::newRow("exact") << int(Analysis::ExactTest::Status::Computed) << 0.25 << ",0.25,exact";
    QTest::newRow("estimated") << int(Analysis::ExactTest::Status::Estimated) << 1.5e-7
                               << ",1.5e-07,estimated";
    // None of 1,000,000 random tables as extreme: the bound, never 0.
    QTest::newRow("below") << int(Analysis::ExactTest::Status::Below) << 4.6051595e-06
                           << ",0.0000046051595,below";
    // Whatever p holds, a table that is not whole counts leaves the Fisher p field empty and is
    // marked "not computed".
    QTest::newRow("not whole") << int(Analysis::ExactTest::Status::NotWholeCount) << 0.0
                               << ",,not computed";
}

void DataSetsCsvTest::fisherStatus()
{
    QFETCH(int, status);
    QFETCH(double, p);
    QFETCH(QString, end);
    DataSetCsvRow dataSet;
    dataSet.number = 7;
    // A table with 2 rows, which is why the line must start with the number 7 and then 2.
    dataSet.evaluation = Analysis::evaluate(Analysis::Table{2, {{{10, 20}, {30, 40}}}});
    dataSet.fisher.status = Analysis::ExactTest::Status(status);
    dataSet.fisher.p = p;
    // value(1) gives an empty string when the line is missing, so the test fails on the comparison
    // instead of going out of range.
    const QString line = dataSetsCsv(labels(), {dataSet}).split(QStringLiteral("\r\n")).value(1);
    QVERIFY2(line.startsWith(QStringLiteral("7,2,")), qPrintable(line));
    QVERIFY2(line.endsWith(end), qPrintable(line));
}

QString DataSetsCsvTest::dataSetLine(const ReportLabels &labels)
{
    DataSetCsvRow dataSet;
    dataSet.number = 7;
    dataSet.evaluation = Analysis::evaluate(Analysis::Table{2, {{{10, 20}, {30, 40}}}});
    dataSet.fisher.p = 0.25;
    return dataSetsCsv(labels, {dataSet}).split(QStringLiteral("\r\n")).value(1);
}

void DataSetsCsvTest::formulaNamesAreNeutralised_data()
{
    QTest::addColumn<QString>("name");
    // Fields starting with =, +, -, @, a tab or a carriage return get an apostrophe in front. A
    // leading apostrophe is doubled, so restoredCsvText can tell it apart. Fields containing a
    // quote, tab or carriage return, or starting with a space, are also quoted.
    QTest::addColumn<QString>("field"); // as the file holds it
    // OWASP's list of the characters that start a formula, and the apostrophe that marks
    // a neutralised one.
    QTest::newRow("plain") << "Smokers"
                           << "Smokers";
    QTest::newRow("equals") << "=1+1"
                            << "'=1+1";
    QTest::newRow("a link") << "=HYPERLINK(\"http://example.invalid\",\"Click\")"
                            << "\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"Click\"\")\"";
    QTest::newRow("plus") << "+41"
                          << "'+41";
    QTest::newRow("minus") << "-5"
                           << "'-5";
    QTest::newRow("at") << "@SUM(A1:A9)"
                        << "'@SUM(A1:A9)";
    QTest::newRow("tab") << "\t=1+1"
                         << "\"'\t=1+1\"";
    QTest::newRow("carriage return") << "\r=1+1"
                                     << "\"'\r=1+1\"";
    QTest::newRow("apostrophe") << "'=1+1"
                                << "''=1+1";
    QTest::newRow("apostrophe alone") << "'"
                                      << "''";
    // Only the first character decides; = and - later in the text stay as they are.
    QTest::newRow("inside only") << "a=b-c"
                                 << "a=b-c";
    // A leading space does not get an apostrophe, but the field is still quoted.
    QTest::newRow("space first") << " =1+1"
                                 << "\" =1+1\"";
    QTest::newRow("empty") << ""
                           << "";
}

void DataSetsCsvTest::formulaNamesAreNeutralised()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    // Every name, the empty one included, must come back unchanged after neutralising and
    // restoring.
    QCOMPARE(restoredCsvText(neutralisedCsvText(name)), name);

    // Every name field of the line, and nothing else: the numbers stay as they are.
    const ReportLabels plain = labels();
    ReportLabels named = plain;
    // Changes six of the nine name fields, including the first and last row categories. Rows 2 and
    // 3 keep their plain names.
    for (QString *label : {&named.columnVariable, &named.rowVariable, &named.leftColumn,
                           &named.rightColumn, &named.rows[0], &named.rows[4]})
        *label = name;
    const QStringList plainFields = dataSetLine(plain).split(u',');
    const QString line = dataSetLine(named);
    QString expected = dataSetLine(plain);
    // Each name field is followed by a comma, because counts follow them. Replacing "field,"
    // therefore reaches the names and leaves the numbers alone.
    for (const QString &label : {plain.columnVariable, plain.rowVariable, plain.leftColumn,
                                 plain.rightColumn, plain.rows[0], plain.rows[4]})
        expected.replace(csvField(label) + QLatin1Char(','), field + QLatin1Char(','));
    QCOMPARE(line, expected);
    // The counts A to J and the six numbers after them.
    QVERIFY(line.endsWith(QLatin1Char(',') + plainFields.mid(plainFields.size() - 16).join(u',')));
}

void DataSetsCsvTest::failedWriteNamesFileAndReason()
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, so opening the file fails with ENOENT. The message
    // gives both the path and the system's reason.
    const QString path = dir.filePath(QStringLiteral("missing/data.csv"));
    QString error;
    QVERIFY(!writeDataSetsCsv(path, QStringLiteral("a\r\n"), &error));
    QCOMPARE(error, QStringLiteral("The data sets could not be exported as \"%1\": %2.")
                        .arg(path, qt_error_string(ENOENT)));
}

void DataSetsCsvTest::fullDiskKeepsTheEarlierFile()
{
    FullDisk disk;
    // The test is skipped when mount gives a non-empty reason.
    if (const QString why = disk.mount(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString path = disk.filePath(QStringLiteral("data.csv"));
    // The first file is written before the disk is filled, so the later failed write can be
    // checked against it.
    QVERIFY(writeDataSetsCsv(path, QStringLiteral("earlier\r\n")));
    QVERIFY(disk.fill() >= 0);
    QString error;
    QVERIFY(!writeDataSetsCsv(path, QString(FullDisk::kSize, u'x'), &error));
    QCOMPARE(error, QStringLiteral("The data sets could not be exported as \"%1\": %2.")
                        .arg(path, qt_error_string(ENOSPC)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier\r\n"));
    // Only data.csv remains, so the failed write left no other file behind.
    QCOMPARE(disk.entries(), QStringList{"data.csv"});
}

QTEST_GUILESS_MAIN(DataSetsCsvTest)
#include "tst_datasetscsv.moc"
