/*
 * Checks TableText::readTableBlocks, which reads a text holding several tables into a list of
 * TableBlock records, or refuses the whole text with one message. read_data pairs each text with
 * the rows asked for and whether that size is fixed, and gives one flat vector holding each
 * table's rows, first count and last count; read builds the same vector from the reading.
 * refused_data and refused check that a refused text gives ok false, no tables and that exact
 * message.
 */
#include "tableio/tableblocks.h"

#include <QTest>

using TableText::readTableBlocks;

// std::vector<int> must be a registered metatype before QTest::addColumn and QFETCH can carry it
// as a column.
Q_DECLARE_METATYPE(std::vector<int>)

// Several tables in one text: how the parts between empty lines are read, cut into tables
// of the size asked for, and refused.
class TableBlocksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void refused_data();
    void refused();
};

void TableBlocksTest::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("sizeFixed");
    // Per table its rows, then its first and last count.
    QTest::addColumn<std::vector<int>>("expected");
    // The empty line ends the first part. "1 2\n3 4" then gives rows 2, first count 1 and last
    // count 4, and "5 6\n7 8" gives 2, 5, 8.
    QTest::newRow("between empty lines") << "1 2\n3 4\n\n5 6\n7 8\n"
                                         << 2 << false << std::vector<int>{2, 1, 4, 2, 5, 8};
    // There is no empty line, so the six lines are cut every two rows into three tables, starting
    // at 1, 5 and 9 and ending at 4, 8 and 12.
    QTest::newRow("one after another, cut by the size")
        << "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n"
        << 2 << false << std::vector<int>{2, 1, 4, 2, 5, 8, 2, 9, 12};
    // The five lines stay one 5-row table, because the size is not fixed and a table may have 2 to
    // 5 rows.
    QTest::newRow("a part of five lines is one table") << "1 2\n3 4\n5 6\n7 8\n9 10\n"
                                                       << 2 << false << std::vector<int>{5, 1, 10};
    // With sizeFixed the same kind of text is cut into tables of two rows, so four lines give two
    // tables.
    QTest::newRow("the same cut where the size is fixed")
        << "1 2\n3 4\n5 6\n7 8\n"
        << 2 << true << std::vector<int>{2, 1, 4, 2, 5, 8};
    // The first part has three rows, so the second part is read as three rows too, not cut by the
    // 2 that is asked. The result is {3, 1, 6} and {3, 7, 12}.
    QTest::newRow("the first table sets the size")
        << "1 2\n3 4\n5 6\n\n7 8\n9 10\n11 12\n"
        << 2 << false << std::vector<int>{3, 1, 6, 3, 7, 12};
    // Each heading line starts a new table. Its cells are names and are left out of the counts, so
    // only the four count lines make up the two tables.
    QTest::newRow("headings one after another") << "S1,a,b\nx,1,2\ny,3,4\nS2,a,b\nx,5,6\ny,7,8\n"
                                                << 2 << false << std::vector<int>{2, 1, 4, 2, 5, 8};
    // A line of spaces counts as an empty line and separates tables, and the carriage returns of
    // CRLF line ends are not read as cells.
    QTest::newRow("CRLF and spaces on empty lines")
        << "1 2\r\n3 4\r\n  \r\n5 6\r\n7 8\r\n"
        << 2 << true << std::vector<int>{2, 1, 4, 2, 5, 8};
}

void TableBlocksTest::read()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(bool, sizeFixed);
    QFETCH(std::vector<int>, expected);
    const TableText::TableBlocksReading reading = readTableBlocks(text, rows, sizeFixed);
    QVERIFY2(reading.ok, qPrintable(reading.error));
    std::vector<int> actual;
    // For each table the last count is column 1 of row rows - 1, so a 2-row table "1 2 / 3 4"
    // gives 4.
    for (const TableText::TableBlock &table : reading.tables) {
        actual.push_back(table.rows);
        actual.push_back(int(table.counts[0][0]));
        actual.push_back(int(table.counts[table.rows - 1][1]));
    }
    QCOMPARE(actual, expected);
}

void TableBlocksTest::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sizeFixed");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << " \n\n" << false << "The text holds no table.";
    QTest::newRow("a line numbered as in the whole text")
        << "1 2\n3 4\n\n5 6 7\n7 8\n"
        << false << "Line 4 has 3 counts; each row of a table has 2.";
    // Three rows cannot be cut into tables of two while the size is fixed, so the text is refused
    // instead of being read as one 3-row table.
    QTest::newRow("a table of another size") << "1 2\n3 4\n5 6\n"
                                             << true
                                             << "The table from line 1 has 3 rows; the tables "
                                                "here have 2.";
    // Seven lines are more than the 5 rows of one table, and they cannot be cut evenly into tables
    // of two, so the whole text is refused.
    QTest::newRow("seven lines do not cut into tables of two")
        << "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n"
        << false << "A table has 2 to 5 rows of counts; the text has 7.";
    // 65537 characters is one more than the 65536 allowed, so the length alone refuses the text.
    QTest::newRow("longer than a table file") << QString(65537, '1') << false
                                              << "The text has 65537 characters; the tables "
                                                 "pasted at once have at most 65536.";
    // Each repeat is one 2-row table, so 501 repeats go one table past the limit of 500.
    QTest::newRow("more than 500 tables")
        << QString("1 2\n3 4\n\n").repeated(501) << false << "The text holds more than 500 tables.";
}

void TableBlocksTest::refused()
{
    QFETCH(QString, text);
    QFETCH(bool, sizeFixed);
    QFETCH(QString, error);
    // Every refused row is read with 2 rows asked, so the messages speak of tables of 2.
    const TableText::TableBlocksReading reading = readTableBlocks(text, 2, sizeFixed);
    QVERIFY(!reading.ok);
    QVERIFY(reading.tables.empty());
    QCOMPARE(reading.error, error);
}

QTEST_GUILESS_MAIN(TableBlocksTest)
#include "tst_tableblocks.moc"
