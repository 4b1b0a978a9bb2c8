// The reader of a pasted or dropped table and CSV quoting.

#include "tableio/csvfield.h"
#include "tableio/tablereader.h"

#include <QTest>

using namespace TableText;

using Counts = QList<qint64>;

// Checks readTableBlock on single tables that are accepted, refused or of unclear shape. It also
// checks isSingleValue, csvField, and a table written by tableBlockCsv and read back.
class TestTableReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedTables_data();
    void acceptedTables();
    void refusedTables_data();
    void refusedTables();
    void blockShapes_data();
    void blockShapes();
    void singleValues_data();
    void singleValues();
    void csvFields_data();
    void csvFields();
    void tableWrittenAsCsvReadsBack();
    void longTextRefused();
};

// The read table against its counts (row by row, left first) and its names (row variable,
// the two columns, then the five rows).
static void compareTable(const TableBlock &table, const Counts &counts, const QStringList &names)
{
    // Every table has two columns, so a list of counts holds twice as many entries as the table
    // has rows.
    QCOMPARE(table.rows, counts.size() / 2);
    Counts read;
    for (int row = 0; row < table.rows; ++row)
        read << table.counts[row][0] << table.counts[row][1];
    QCOMPARE(read, counts);
    // The names are gathered in the same order as the data columns list them: row variable, the
    // two columns, then one entry for each row slot up to kMaxRows, including the unused ones.
    QStringList readNames{table.rowVariable, table.columns[0], table.columns[1]};
    for (int row = 0; row < kMaxRows; ++row)
        readNames << table.rowNames[row];
    QCOMPARE(readNames, names);
}

void TestTableReader::acceptedTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QStringList>("names"); // row variable, two columns, then the rows

    // Eight empty strings: no row variable, no column names and no row names were read.
    const QStringList none(8);
    QTest::newRow("tabs, as a spreadsheet copies") << "10\t20\n30\t40\n"
                                                   << Counts{10, 20, 30, 40} << none;
    // The CR of each CRLF is dropped, and the last line is still read although no line end follows
    // it. That gives three rows.
    QTest::newRow("commas, CRLF, no final line end")
        << "1,2\r\n3,4\r\n5,6" << Counts{1, 2, 3, 4, 5, 6} << none;
    // The spaces around each semicolon are trimmed from the cells.
    QTest::newRow("semicolons, spaces around") << " 7 ; 8 \n 9 ; 10 \n"
                                               << Counts{7, 8, 9, 10} << none;
    // A run of spaces is one separator, and the leading zero of "010" is dropped, so it reads as
    // 10.
    QTest::newRow("runs of spaces, leading zeros")
        << "  010    20\n30 40\n50   60\n70 80\n90 100\n"
        << Counts{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << none;
    // Empty lines, and lines of spaces, before or after the table are skipped. Compare "empty line
    // inside", which is refused.
    QTest::newRow("empty lines around the table") << "\n\n1 2\n3 4\n\n  \n"
                                                  << Counts{1, 2, 3, 4} << none;
    // Fourteen nines is the largest count taken. "beyond the largest count" below is one more and
    // is refused.
    QTest::newRow("zeros and the largest count")
        << "0\t99999999999999\n0\t1" << Counts{0, 99999999999999, 0, 1} << none;
    // A first cell that is a word makes it a row name, so the names go to row slots 0 and 1
    // (positions 3 and 4 of the list).
    QTest::newRow("row names") << "Smoker\t12\t30\nNon-smoker\t5\t50\n"
                               << Counts{12, 30, 5, 50}
                               << QStringList{"", "", "", "Smoker", "Non-smoker", "", "", ""};
    // A first line of two non-numeric cells over lines of two counts is a heading that names the
    // two columns.
    QTest::newRow("column names") << "Men,Women\n1,2\n3,4\n"
                                  << Counts{1, 2, 3, 4}
                                  << QStringList{"", "Men", "Women", "", "", "", "", ""};
    // The heading's empty first cell is the corner above the row names, so it names no row
    // variable.
    QTest::newRow("spreadsheet block with an empty corner")
        << "\tMen\tWomen\nYoung adults\t12\t30\nOld\t5\t50\n"
        << Counts{12, 30, 5, 50}
        << QStringList{"", "Men", "Women", "Young adults", "Old", "", "", ""};
    // When the corner cell holds text, that text becomes the row variable.
    QTest::newRow("corner names the row variable")
        << "Age;Men;Women\nyoung;1;2\nold;3;4" << Counts{1, 2, 3, 4}
        << QStringList{"Age", "Men", "Women", "young", "old", "", "", ""};
    // The heading has three cells while the count lines have two, so its first cell is taken as
    // the row variable.
    QTest::newRow("one more heading cell than the counts")
        << "Age,Men,Women\n1,2\n3,4" << Counts{1, 2, 3, 4}
        << QStringList{"Age", "Men", "Women", "", "", "", "", ""};
    // Doubled quotes inside a quoted cell read as one quote, and a comma inside quotes does not
    // separate cells.
    QTest::newRow("quoted names with commas and quotes")
        << "\"Group, \"\"A\"\"\",\"x\"\n\"a,b\",1,2\nc,3,4\n"
        << Counts{1, 2, 3, 4} << QStringList{"", "Group, \"A\"", "x", "a,b", "c", "", "", ""};
    // The comma is chosen as the separator, because the only semicolon is inside quotes.
    QTest::newRow("a quoted semicolon does not separate")
        << "\"a;b\",1,2\nc,3,4" << Counts{1, 2, 3, 4}
        << QStringList{"", "", "", "a;b", "c", "", "", ""};
    QTest::newRow("names in other scripts")
        << "Ålder\tМужчины\tFrauen\n若い\t1\t2\nälter\t3\t4" << Counts{1, 2, 3, 4}
        << QStringList{"Ålder", "Мужчины", "Frauen", "若い", "älter", "", "", ""};
}

void TestTableReader::acceptedTables()
{
    QFETCH(QString, text);
    QFETCH(Counts, counts);
    QFETCH(QStringList, names);

    const TableReading reading = readTableBlock(text);
    QVERIFY2(reading.ok, qPrintable(reading.error));
    compareTable(reading.table, counts, names);
}

// Each message cites lines counted from 1 across the whole text, and quotes the cell at fault as
// it was written.
void TestTableReader::refusedTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("three counts") << "1\t2\n3\t4\t5\n6\t7"
                                  << "Line 2 has 3 counts; each row of a table has 2.";
    // With one count the message says "1 count", in the singular.
    QTest::newRow("one count") << "1 2\n3\n"
                               << "Line 2 has 1 count; each row of a table has 2.";
    QTest::newRow("negative") << "1,2\n3,-4"
                              << "Line 2 has a negative number, -4; counts are whole numbers "
                                 "from 0 up.";
    // With semicolons separating the cells, "2,5" is one cell, and it is refused as not a whole
    // number rather than split at the comma.
    QTest::newRow("fractional") << "1;2,5\n3;4"
                                << "Line 1 has 2,5, which is not a whole number; counts are "
                                   "whole numbers from 0 up.";
    QTest::newRow("exponent") << "1 2\n3 1e3"
                              << "Line 2 has 1e3; counts are written in digits alone, with no "
                                 "sign, decimal point or exponent.";
    QTest::newRow("six rows") << "1 2\n3 4\n5 6\n7 8\n9 10\n11 12"
                              << "A table has 2 to 5 rows of counts; the text has 6.";
    // The heading is not a row of counts, so only one row remains, below the 2 a table needs.
    QTest::newRow("one row under a heading") << "a b\n1 2"
                                             << "A table has 2 to 5 rows of counts; the text "
                                                "has 1.";
    QTest::newRow("beyond the largest count")
        << "1\t2\n3\t100000000000000"
        << "Line 2 has 100000000000000, larger than the largest count the boxes take, "
           "99999999999999.";
    QTest::newRow("a word among counts") << "1,2\n3,four\n"
                                         << "Line 2: \"four\" is not a count.";
    // The tab after the 3 is reported as an empty cell where a count belongs, not as a line of one
    // count.
    QTest::newRow("an empty cell") << "1\t2\n3\t\n"
                                   << "Line 2 has an empty cell where a count "
                                      "belongs.";
    QTest::newRow("empty line inside") << "1 2\n\n3 4"
                                       << "Line 2 is empty; a table has no "
                                          "empty lines.";
    QTest::newRow("names on some rows only") << "a,1,2\n3,4\n"
                                             << "Line 2 has no row name, unlike line 1.";
    // A line of one cell can be neither a row nor a heading.
    QTest::newRow("a title over the table") << "Smoking\n1 2\n3 4"
                                            << "Line 1 has 1 cell; a heading line names the "
                                               "two columns, and may name the row variable "
                                               "before them.";
    // Four cells are one more than a heading of row variable and two columns can hold.
    QTest::newRow("heading too wide") << "a,b,c,d\n1,2\n3,4"
                                      << "Line 1 has 4 cells; a heading line names the two "
                                         "columns, and may name the row variable before "
                                         "them.";
    QTest::newRow("quote not closed") << "\"a,1,2\nb,3,4"
                                      << "Line 1 has a quote that is not "
                                         "closed.";
    QTest::newRow("text after a quote") << "\"a\"x,1,2\nb,3,4"
                                        << "Line 1 has text after the closing quote of a cell.";
    // A 100-character cell is cut short in the message and ends in an ellipsis.
    QTest::newRow("long cell shortened")
        << "1,2\n3," + QString(100, u'x')
        << QString::fromUtf8("Line 2: \"xxxxxxxxxxxxxxxxxxxxxxxx…\" is not a count.");
    // Whitespace and tabs alone give no cells, so there is no table to read.
    QTest::newRow("nothing") << " \n\t\n"
                             << "The text holds no table.";
}

void TestTableReader::refusedTables()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const TableReading reading = readTableBlock(text);
    QVERIFY(!reading.ok);
    QCOMPARE(reading.error, error);
}

// Blocks whose shape (a heading line, a column of row names) shows only from all their
// lines together, and counts written in ways the boxes do not take: each block gives
// its grid, names and size, or the one message it must give.
void TestTableReader::blockShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QStringList>("names"); // row variable, two columns, then the rows
    QTest::addColumn<QString>("error");     // empty: the block is read

    // years and menWomen are what every accepted row below with a numeric heading must give.
    const QStringList none(8);
    const QStringList years{"", "2019", "2020", "Men", "Women", "", "", ""};
    const Counts menWomen{10, 20, 30, 40};
    const QString ambiguous = QStringLiteral(
        "Line 1 could be a heading or a row of counts with no name. Name every row below "
        "it to make it a heading, or name it to make it a row.");
    const QString numericNames = QStringLiteral(
        "Line 2 has 3 counts; each row of a table has 2. A first column of numbers is read "
        "as counts; to name the rows, begin each name with a letter.");

    // A first line with no name in the first place, above lines that all have one, is a
    // heading, whatever it holds.
    QTest::newRow("numeric headings over a corner cell")
        << "\t2019\t2020\nMen\t10\t20\nWomen\t30\t40" << menWomen << years << "";
    // Here the heading has two cells over rows of three, and is still a heading, because the rows
    // below are named.
    QTest::newRow("numeric headings without the corner cell")
        << "2019\t2020\nMen\t10\t20\nWomen\t30\t40" << menWomen << years << "";
    // The quoted empty corner counts as empty, and the quoted years are names, not counts.
    QTest::newRow("numeric headings in quoted CSV")
        << "\"\",\"2019\",\"2020\"\r\n\"Men\",10,20\r\n\"Women\",30,40\r\n"
        << menWomen << years << "";
    QTest::newRow("numeric headings and a trailing tab on every line")
        << "\t2019\t2020\t\nMen\t10\t20\t\nWomen\t30\t40\t\n"
        << menWomen << years << "";
    // Lines of numbers alone are counts, as many as there are.
    QTest::newRow("numbers alone are counts")
        << "2019\t2020\n10\t20\n30\t40" << Counts{2019, 2020, 10, 20, 30, 40} << none << "";
    // An empty first cell names nothing: the line is counts like the lines without one.
    QTest::newRow("an empty first cell on every line")
        << "\t10\t20\n\t30\t40" << Counts{10, 20, 30, 40} << none << "";
    QTest::newRow("an empty first cell on line 1 alone")
        << "\t10\t20\n30\t40" << Counts{10, 20, 30, 40} << none << "";
    // A named row and a row with an empty first cell can stand together, and the unnamed row's
    // slot stays empty.
    QTest::newRow("a named table with one row unnamed")
        << "Men\t10\t20\n\t30\t40" << Counts{10, 20, 30, 40}
        << QStringList{"", "", "", "Men", "", "", "", ""} << "";
    // A trailing separator leaves no cell, on any line.
    QTest::newRow("a trailing tab on line 1")
        << "40\t60\t\n25\t55\n15\t85" << Counts{40, 60, 25, 55, 15, 85} << none << "";
    QTest::newRow("a trailing tab on every line") << "10\t20\t\n30\t40\t\n"
                                                  << Counts{10, 20, 30, 40} << none << "";
    // The two trailing commas on each line leave no cells, so "Men,Women" is a two-cell heading.
    QTest::newRow("trailing commas and two empty columns")
        << "Men,Women,,\n1,2,,\n3,4,," << Counts{1, 2, 3, 4}
        << QStringList{"", "Men", "Women", "", "", "", "", ""} << "";
    QTest::newRow("a trailing tab under a spreadsheet's heading")
        << "\tMen\tWomen\t\nyoung\t1\t2\t\nold\t3\t4\t\n"
        << Counts{1, 2, 3, 4} << QStringList{"", "Men", "Women", "young", "old", "", "", ""} << "";
    // Read in two ways: refused, with the line and how to make it clear.
    QTest::newRow("an unnamed row below, corner empty")
        << "\t2019\t2020\nMen\t10\t20\n\t30\t40" << Counts{} << none << ambiguous;
    QTest::newRow("an unnamed row below, no corner")
        << "2019\t2020\nMen\t10\t20\n\t30\t40" << Counts{} << none << ambiguous;
    QTest::newRow("a heading over one row")
        << "\t2019\t2020\nMen\t10\t20" << Counts{} << none
        << "Line 1 is read as a heading, as it has no row name and the lines below it have "
           "one; a table has 2 to 5 rows of counts, and the text has 1 below it.";
    // Numbers where the row names belong.
    QTest::newRow("numeric row names under a heading")
        << "Age\tMen\tWomen\n18\t10\t20\n30\t30\t40" << Counts{} << none << numericNames;
    QTest::newRow("numeric row names under a corner cell")
        << "\tMen\tWomen\n18\t10\t20\n30\t30\t40" << Counts{} << none << numericNames;
    QTest::newRow("numeric row names, no heading")
        << "18\t10\t20\n30\t30\t40" << Counts{} << none
        << "Line 1 has 3 counts; each row of a table has 2. A first column of numbers is "
           "read as counts; to name the rows, begin each name with a letter.";

    // Counts written as the boxes do not take them.
    const QString thousands =
        QStringLiteral("Line 1 has %1; counts are written without thousands separators.");
    // In a tab-separated line, "1,234" is one cell, which is reported as using a thousands
    // separator.
    QTest::newRow("thousands comma")
        << "1,234\t5\n6\t7" << Counts{} << none << thousands.arg("1,234");
    QTest::newRow("one number with a thousands separator")
        << " 12,500\r\n"
        << Counts{} << none << thousands.arg("12,500");
    // The trailing tabs leave one cell, so this title line is refused as a heading that is too
    // short.
    QTest::newRow("a title with a separator after it")
        << "Smoking\t\t\n1\t2\n3\t4" << Counts{} << none
        << "Line 1 has 1 cell; a heading line names the two columns, and may name the row "
           "variable before them.";
    QTest::newRow("thousands comma, quoted CSV")
        << "\"1,234\",5\n6,7" << Counts{} << none << thousands.arg("1,234");
    QTest::newRow("thousands points")
        << "1.234.567;5\n6;7" << Counts{} << none << thousands.arg("1.234.567");
    QTest::newRow("thousands no-break space")
        << QString::fromUtf8("1\u00A0234\t5\n6\t7") << Counts{} << none
        << thousands.arg(QString::fromUtf8("1\u00A0234"));
    QTest::newRow("thousands apostrophe")
        << "1'000\t5\n6\t7" << Counts{} << none << thousands.arg("1'000");
    // The message names the first digit outside 0 to 9 and gives its code point.
    QTest::newRow("full-width digits")
        << QString::fromUtf8("１０\t２０\n３０\t４０") << Counts{} << none
        << QString::fromUtf8("Line 1 has １０; counts are written with the digits 0 to 9, "
                             "and \"１\" (U+FF11) is not one.");
    QTest::newRow("Arabic-Indic digits")
        << QString::fromUtf8("12\t٣٤\n30\t40") << Counts{} << none
        << QString::fromUtf8("Line 1 has ٣٤; counts are written with the digits 0 to 9, "
                             "and \"٣\" (U+0663) is not one.");
    // The digit lies outside the Basic Multilingual Plane and is stored as two UTF-16 code units,
    // yet the message shows it whole, with its single code point.
    QTest::newRow("a digit beyond the first plane")
        << QString::fromUtf8("12\t3𝟒\n30\t40") << Counts{} << none
        << QString::fromUtf8("Line 1 has 3𝟒; counts are written with the digits 0 to 9, "
                             "and \"𝟒\" (U+1D7D2) is not one.");
    // U+2212, the minus sign, is treated as a sign for a negative number, like the hyphen-minus.
    QTest::newRow("minus sign") << QString::fromUtf8("10\t20\n\u22125\t40") << Counts{} << none
                                << QString::fromUtf8("Line 2 has a negative number, \u22125; "
                                                     "counts are whole numbers from 0 up.");
    QTest::newRow("no-break spaces between counts")
        << QString::fromUtf8("10\u00A020\n30\u00A0\u00A040\n") << Counts{10, 20, 30, 40} << none
        << "";
    QTest::newRow("narrow no-break space between counts")
        << QString::fromUtf8("10\u202F20\n30 40") << Counts{10, 20, 30, 40} << none << "";
}

void TestTableReader::blockShapes()
{
    QFETCH(QString, text);
    QFETCH(Counts, counts);
    QFETCH(QStringList, names);
    QFETCH(QString, error);

    const TableReading reading = readTableBlock(text);
    // The message is compared first, so a wrong reading shows its text in the failure. ok must
    // then agree with whether a message was expected.
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.ok, error.isEmpty());
    if (!reading.ok)
        return;
    compareTable(reading.table, counts, names);
}

// isSingleValue is true for text that is at most one cell, even an empty, word or fractional one,
// and false once a separator or a second line gives two cells.
void TestTableReader::singleValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("single");
    QTest::newRow("number") << "12" << true;
    QTest::newRow("number and line end") << " 12\r\n" << true;
    QTest::newRow("word") << "abc" << true;
    QTest::newRow("fraction") << "2.5" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("two numbers") << "1 2" << false;
    // The comma splits "1,000" into two cells here, so the text is not a single value.
    QTest::newRow("thousands comma") << "1,000" << false;
    QTest::newRow("two lines") << "1\n2" << false;
    QTest::newRow("tab") << "1\t2" << false;
}

void TestTableReader::singleValues()
{
    QFETCH(QString, text);
    QFETCH(bool, single);
    QCOMPARE(isSingleValue(text), single);
}

// csvField puts quotes around a field that holds a comma, semicolon, tab, quote, line break or
// leading space, and doubles any quote inside it. Other text, inner spaces included, is left as it
// is.
void TestTableReader::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Men"
                           << "Men";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("inner space") << "Non smoker"
                                 << "Non smoker";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quotes doubled") << "say \"hi\""
                                    << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("semicolon") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("tab") << "a\tb"
                         << "\"a\tb\"";
    QTest::newRow("leading space") << " a"
                                   << "\" a\"";
}

void TestTableReader::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

// A table whose names need quoting, and which holds the largest count, is written as CSV and then
// read back.
void TestTableReader::tableWrittenAsCsvReadsBack()
{
    TableBlock table;
    table.rows = 3;
    table.counts = {{{1, 2}, {0, 99999999999999}, {5, 6}}};
    table.columns = {QStringLiteral("a\tb"), QStringLiteral(" c")};
    table.rowNames = {QStringLiteral("x;y"), QString(), QStringLiteral("\"z\"")};
    const QString csv = tableBlockCsv(table);
    // The empty row variable leaves the corner cell empty, the empty row name leaves a line
    // starting with a comma, and every line ends in CRLF.
    QCOMPARE(csv, QStringLiteral(",\"a\tb\",\" c\"\r\n\"x;y\",1,2\r\n,0,99999999999999\r\n"
                                 "\"\"\"z\"\"\",5,6\r\n"));
    // The read-back names must match exactly, so the leading space of " c" and the quotes around z
    // must survive the quoting.
    const TableReading back = readTableBlock(csv);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.table.counts, table.counts);
    QCOMPARE(back.table.columns, table.columns);
    QCOMPARE(back.table.rowNames, table.rowNames);
}

// The reader takes a text as long as a table file may be, and refuses a longer one at once.
void TestTableReader::longTextRefused()
{
    // The text is 8 characters long, and 65528 newlines bring it to 65536, the largest length
    // taken. The trailing empty lines are skipped when reading.
    QString text = QStringLiteral("1\t2\n3\t4\n");
    text += QString(64 * 1024 - text.size(), u'\n');
    QVERIFY(readTableBlock(text).ok);
    // One more character makes 65537, so the text is refused by its length alone. The message here
    // speaks of "a table", where readTableBlocks speaks of the tables pasted at once.
    text += u' ';
    QCOMPARE(readTableBlock(text).error,
             QStringLiteral("The text has 65537 characters; a table has at most 65536."));
}

QTEST_GUILESS_MAIN(TestTableReader)
#include "tst_tablereader.moc"
