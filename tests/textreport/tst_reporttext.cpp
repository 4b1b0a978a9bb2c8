/*
 * Checks the text reportText builds from a style, the labels and the calculated data sets. The
 * file style starts with a title ending in the platform line end and indents cells with a tab, the
 * printed style has its own title and indents with ten spaces, and every later line ends with a
 * bare \r. wholeReport compares whole reports across label sets, table sizes and refused tables;
 * resultLines ties each block's result lines to the results list that calculateTables fills;
 * extremeNumbersInTheFile checks how very small and very large chi-square values are written.
 */
#include "reportdata.h"
#include "textreport/reporttext.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(ReportLabels)

namespace
{

// Lets data rows name a style; styleOf turns it into the ReportStyle that reportText takes.
enum class Style { File, Printed };

ReportStyle styleOf(Style style)
{
    return style == Style::File ? fileReportStyle() : printedReportStyle();
}

QString fileTitle()
{
    return QStringLiteral("ChiSquare analysis") + QString::fromLatin1(platformLineEnd());
}

// The printed title has a hyphen in Chi-Square and ends with \r, unlike the file title.
const QString kPrintedTitle = QStringLiteral("Chi-Square analysis\r");
const QString kTen = QStringLiteral("          ");

} // namespace

// Declared so Style can be a QTest column type; Q_DECLARE_METATYPE has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Style)

class ReportTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeReport_data();
    void wholeReport();
    void resultLines_data();
    void resultLines();
    void extremeNumbersInTheFile_data();
    void extremeNumbersInTheFile();
};

void ReportTextTest::wholeReport_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<ReportLabels>("labels");
    QTest::addColumn<Style>("style");
    QTest::addColumn<QString>("expected");

    const ReportLabels start = startLabels();

    QTest::newRow("one 2x2, file") << QStringList{"10 20 30 40"} << start << Style::File
                                   << fileTitle() + firstTableFileBlock();

    // The same data set as the file row above, with ten spaces where the file puts a tab.
    QTest::newRow("one 2x2, printed")
        << QStringList{"10 20 30 40"} << start << Style::Printed
        << kPrintedTitle + "Data set 1\r"
                           "Variable 2 Category 1:\r"
                           "          Variable 1: Category 1 = 10          Category 2 = 20\r"
                           "Variable 2 Category 2:\r"
                           "          Variable 1: Category 1 = 30          Category 2 = 40\r"
                           "Chi-Square = 0.44 (with 1 d.f.)\r"
                           "Phi        = 0.06\r"
                           "Probability > 0.1\r"
                           "\r";

    // The second block takes its result lines from rows 6, 7 and 8 of the list and shows
    // all five table rows, whatever size the window has selected now.
    QTest::newRow("2x2 then 2x5, file")
        << QStringList{"10 20 30 40", "10 20 15 15 20 10 12 18 14 16"} << start << Style::File
        << fileTitle() + firstTableFileBlock() +
               "Data set 2\r"
               "Variable 2 Category 1:\r"
               "\tVariable 1: Category 1 = 10\tCategory 2 = 20\r"
               "Variable 2 Category 2:\r"
               "\tVariable 1: Category 1 = 15\tCategory 2 = 15\r"
               "Variable 2 Category 3:\r"
               "\tVariable 1: Category 1 = 20\tCategory 2 = 10\r"
               "Variable 2 Category 4:\r"
               "\tVariable 1: Category 1 = 12\tCategory 2 = 18\r"
               "Variable 2 Category 5:\r"
               "\tVariable 1: Category 1 = 14\tCategory 2 = 16\r"
               "Chi-Square = 7.59 (with 4 d.f.)\r"
               "Phi        = 0.22\r"
               "Probability > 0.1\r"
               "\r";

    // Labels typed after the data were entered apply to every data set, including the
    // labels of rows 3 and 4, whose fields a 2x2 window keeps hidden.
    const ReportLabels renamed{"Smoker",
                               "yes",
                               "no",
                               "Age group",
                               {"under 30", "30 to 49", "50 to 69", "70 or more", "unused"}};
    // The first set has four rows and a probability below 0.001, shown with <; the second's
    // probability lies between the other two cases and is shown with = and its value.
    QTest::newRow("new labels, 2x4 then 2x2, printed")
        << QStringList{"20 10 15 25 30 20 10 30", "25 15 25 35"} << renamed << Style::Printed
        << kPrintedTitle + "Data set 1\r"
                           "Age group under 30:\r"
                           "          Smoker: yes = 20          no = 10\r"
                           "Age group 30 to 49:\r"
                           "          Smoker: yes = 15          no = 25\r"
                           "Age group 50 to 69:\r"
                           "          Smoker: yes = 30          no = 20\r"
                           "Age group 70 or more:\r"
                           "          Smoker: yes = 10          no = 30\r"
                           "Chi-Square = 17.2 (with 3 d.f.)\r"
                           "Phi        = 0.32\r"
                           "Probability < 0.001\r"
                           "\r"
                           "Data set 2\r"
                           "Age group under 30:\r"
                           "          Smoker: yes = 25          no = 15\r"
                           "Age group 30 to 49:\r"
                           "          Smoker: yes = 25          no = 35\r"
                           "Chi-Square = 3.37 (with 1 d.f.)\r"
                           "Phi        = 0.18\r"
                           "Probability = 0.065\r"
                           "\r";

    // Emptied variable labels leave their separators: the row heading starts with the
    // space, the cell line with the gap, ":" and a space.
    ReportLabels noVariables = start;
    // Only the two variable labels are cleared; the category labels of startLabels stay.
    noVariables.rowVariable.clear();
    noVariables.columnVariable.clear();
    QTest::newRow("both variable labels emptied, file")
        << QStringList{"10 20 30 40"} << noVariables << Style::File
        << fileTitle() + "Data set 1\r"
                         " Category 1:\r"
                         "\t: Category 1 = 10\tCategory 2 = 20\r"
                         " Category 2:\r"
                         "\t: Category 1 = 30\tCategory 2 = 40\r"
                         "Chi-Square = 0.44 (with 1 d.f.)\r"
                         "Phi        = 0.06\r"
                         "Probability > 0.1\r"
                         "\r";
    QTest::newRow("both variable labels emptied, printed")
        << QStringList{"10 20 30 40"} << noVariables << Style::Printed
        << kPrintedTitle + "Data set 1\r"
                           " Category 1:\r"
                           "          : Category 1 = 10          Category 2 = 20\r"
                           " Category 2:\r"
                           "          : Category 1 = 30          Category 2 = 40\r"
                           "Chi-Square = 0.44 (with 1 d.f.)\r"
                           "Phi        = 0.06\r"
                           "Probability > 0.1\r"
                           "\r";

    // Labels go in as the fields hold them: no trimming, whatever the characters.
    const ReportLabels untrimmed{" Größe ", "kurz\t", "", "", {"", "  ", "", "", ""}};
    // Fields run column variable, left column, right column, row variable, row names; with an
    // empty row variable a heading is a space, the row name and a colon, so row name "  " gives "
    // :".
    QTest::newRow("labels kept as typed, file")
        << QStringList{"5 5 15 15"} << untrimmed << Style::File
        << fileTitle() + "Data set 1\r"
                         " :\r"
                         "\t Größe : kurz\t = 5\t = 5\r"
                         "   :\r"
                         "\t Größe : kurz\t = 15\t = 15\r"
                         "Chi-Square = 0.13 (with 1 d.f.)\r"
                         "Phi        = 0.05\r"
                         "Probability > 0.1\r"
                         "\r";

    // With no data sets a report is its title alone, in either style.
    QTest::newRow("no data sets, file") << QStringList{} << start << Style::File << fileTitle();
    QTest::newRow("no data sets, printed")
        << QStringList{} << start << Style::Printed << kPrintedTitle;
    // A refused table adds no block, leaving just the title.
    QTest::newRow("only a refused table, file")
        << QStringList{"3 7 10 20"} << start << Style::File << fileTitle();

    // The refused table wrote its cells at index 2 before it was refused; the next
    // accepted table takes number 2 and its own cells must be the ones reported.
    const QString twoSets = firstTableFileBlock() +
                            "Data set 2\r"
                            "Variable 2 Category 1:\r"
                            "\tVariable 1: Category 1 = 12\tCategory 2 = 8\r"
                            "Variable 2 Category 2:\r"
                            "\tVariable 1: Category 1 = 9\tCategory 2 = 11\r"
                            "Variable 2 Category 3:\r"
                            "\tVariable 1: Category 1 = 7\tCategory 2 = 13\r"
                            "Chi-Square = 2.54 (with 2 d.f.)\r"
                            "Phi        = 0.20\r"
                            "Probability > 0.1\r"
                            "\r";
    // Nearly independent: chi-square 1.2e-7 and phi 8.7e-7, cut from their plain text.
    QTest::newRow("tiny chi-square, file")
        << QStringList{"94698 16 64160 10"} << start << Style::File
        << fileTitle() + "Data set 1\r"
                         "Variable 2 Category 1:\r"
                         "\tVariable 1: Category 1 = 94698\tCategory 2 = 16\r"
                         "Variable 2 Category 2:\r"
                         "\tVariable 1: Category 1 = 64160\tCategory 2 = 10\r"
                         "Chi-Square = 0.00 (with 1 d.f.)\r"
                         "Phi        = 0.00\r"
                         "Probability > 0.1\r"
                         "\r";
    // The middle table is refused, so the last one is reported as data set 2 with its own counts
    // 12, 8, 9, 11, 7 and 13.
    QTest::newRow("refused table between two accepted, file")
        << QStringList{"10 20 30 40", "1 2 3 4 50 60", "12 8 9 11 7 13"} << start << Style::File
        << fileTitle() + twoSets;
    // The same report comes out when the refused table comes last, so the refusal does not change
    // the blocks before it.
    QTest::newRow("refused table after two accepted, file")
        << QStringList{"10 20 30 40", "12 8 9 11 7 13", "3 7 10 20"} << start << Style::File
        << fileTitle() + twoSets;
}

void ReportTextTest::wholeReport()
{
    QFETCH(QStringList, tables);
    QFETCH(ReportLabels, labels);
    QFETCH(Style, style);
    QFETCH(QString, expected);

    QCOMPARE(reportText(styleOf(style), labels, calculateTables(tables)), expected);
}

void ReportTextTest::resultLines_data()
{
    QTest::addColumn<QStringList>("tables");

    QTest::newRow("two 2x2") << QStringList{"10 20 30 40", "25 15 25 35"};
    // Accepted tables of four, two and five rows with refused ones between, so numbering and row
    // offsets are checked across sizes.
    QTest::newRow("sizes mixed, refused tables between")
        << QStringList{"20 10 15 25 30 20 10 30", "3 7 10 20", "10 20 30 40", "1 2 3 4 50 60",
                       "10 20 15 15 20 10 12 18 14 16"};
}

// Each data set's result lines in the report are its chi-square, phi and probability rows
// as the results list shows them.
void ReportTextTest::resultLines()
{
    QFETCH(QStringList, tables);

    QStringList resultsList;
    const Analysis::DataSets dataSets = calculateTables(tables, &resultsList);
    const QStringList lines =
        reportText(printedReportStyle(), startLabels(), dataSets).split(QLatin1Char('\r'));
    for (qint64 number = 1; number <= dataSets.count(); ++number) {
        const qsizetype heading = lines.indexOf(QStringLiteral("Data set %1").arg(number));
        // The heading must exist and must not be the first line, which is the title.
        QVERIFY(heading > 0);
        // A block is its heading, then a heading line and a cell line per table row, then the
        // results; for a four-row table they start 9 lines after the heading.
        const qsizetype first = heading + 1 + 2 * dataSets.table(number).rows;
        // Each data set takes five entries of the results list, with its three result lines at
        // offsets 1 to 3: data set 2 reads entries 6, 7 and 8.
        QCOMPARE(lines.mid(first, 3), resultsList.mid(5 * (number - 1) + 1, 3));
    }
}

void ReportTextTest::extremeNumbersInTheFile_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("chi"); // with Yates' correction, in exact rational arithmetic
    QTest::addColumn<QString>("phiShown");

    // phiShown is escaped into the pattern, so the phi line right after chi-square must read
    // exactly this.
    QTest::newRow("1.2e-7") << "94698 16 64160 10" << 1.205340312134039e-07 << "0.00";
    QTest::newRow("6.7e13") << "200000000000000 100000000000000 100000000000000 200000000000000"
                            << 66666666666665.336 << "0.33";
    QTest::newRow("2e15") << "1000000000000000 5 5 1000000000000000" << 1999999999999966.0
                          << "0.99";
    QTest::newRow("3.3e18")
        << "10000000000000000000 5000000000000000000 5000000000000000000 10000000000000000000"
        << 3.3333333333333335e18 << "0.33";
}

// Chi-square is written in plain digits however small or large, never with an exponent
// and, from 10000 on, with its whole integer part.
void ReportTextTest::extremeNumbersInTheFile()
{
    QFETCH(QString, table);
    QFETCH(double, chi);
    QFETCH(QString, phiShown);

    const QString report = reportText(fileReportStyle(), startLabels(), calculateTables({table}));
    // The pattern holds the chi-square line between \r line ends with the phi line right after;
    // [0-9.]+ admits no sign or exponent, so a value in e-notation fails to match.
    const QRegularExpressionMatch line =
        QRegularExpression("\rChi-Square = ([0-9.]+) \\(with 1 d.f.\\)\rPhi        = " +
                           QRegularExpression::escape(phiShown) + "\r")
            .match(report);
    QVERIFY2(line.hasMatch(), qPrintable(report));
    const QString shown = line.captured(1);
    // Below 10000 the shown value is the first four characters of the plain form with 17 decimals:
    // 1.205340312134039e-07 gives 0.00.
    if (chi < 10000) {
        QCOMPARE(shown, QString::number(chi, 'f', 17).left(4));
    } else {
        // From 10000 on no decimal point is written at all.
        QVERIFY2(!shown.contains(QLatin1Char('.')), qPrintable(shown));
        // The integer shown may differ from the exact value by one plus 1e-12 of it, room for a
        // double of that size: at 3.3e18 that is about 3.3 million.
        QVERIFY2(std::fabs(shown.toDouble() - chi) <= 1 + 1e-12 * chi, qPrintable(shown));
    }
}

QTEST_GUILESS_MAIN(ReportTextTest)
#include "tst_reporttext.moc"
