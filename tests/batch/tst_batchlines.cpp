/*
 * Checks that the batch line parser's quick reading and its slow reading agree on every line: the
 * same kind, name and error, and the same rows and counts when the line is not an error. A fixed
 * list of edge cases covers separators, quoting, padding, trailing separators, signs, fractions,
 * exponents, empty cells and the largest count and one past it. A seeded random run then builds
 * lines from the pieces that matter most to cutting and counting.
 */
#include "batch/lineparser.h"

#include <QTest>

#include <random>

// The quick reading of a line gives what the table reader gives, on every line it takes.
class TestBatchLines : public QObject
{
    Q_OBJECT

private slots:
    void quickAsSlow_data();
    void quickAsSlow();
    void quickAsSlowOnRandomLines();
};

namespace
{

// Both readings of `line`, compared; a failure names the line.
bool sameReading(const std::string &line, QByteArray &why)
{
    Batch::ParsedLine quick;
    Batch::ParsedLine slow;
    // Both readings get the same line number and the same default argument, so any difference
    // comes from the line alone.
    Batch::parseLine(line, 7, {}, quick);
    Batch::parseLineSlowly(line, 7, {}, slow);
    // The table is compared only for lines that are not errors, since an error reading's table
    // need not match.
    const bool same =
        quick.kind == slow.kind && quick.name == slow.name && quick.error == slow.error &&
        (quick.kind == Batch::ParsedLine::Kind::Error ||
         (quick.table.rows == slow.table.rows && quick.table.counts == slow.table.counts));
    if (!same)
        why = "the readings differ on: " + QByteArray::fromStdString(line) +
              " (quick: " + QByteArray::fromStdString(quick.name + " / " + quick.error) +
              ", slow: " + QByteArray::fromStdString(slow.name + " / " + slow.error) + ")";
    return same;
}

} // namespace

void TestBatchLines::quickAsSlow_data()
{
    QTest::addColumn<QByteArray>("line");
    // Each line is also its data row's name, so a failure in the log shows the line itself.
    for (const char *line : {"1,2,3,4",
                             "a,1,2,3,4",
                             "a b,1,2,3,4",
                             "\"a, b\",1,2,3,4",
                             "a;1;2;3;4",
                             "a\t1\t2\t3\t4",
                             "a 1 2 3 4",
                             "  a   1  2   3 4  ",
                             "1,2,3,4,",
                             "a,1,2,3,4,,",
                             "\"\",1,2,3,4",
                             ",1,2,3,4",
                             "a,01,002,3,4",
                             "a,99999999999999,1,2,3",
                             "a,100000000000000,1,2,3",
                             "a,1,2,3",
                             "a,0,0,0,0",
                             "-a,1,2,3,4",
                             "+1,1,2,3,4",
                             ".5,1,2,3,4",
                             "a,1.0,2,3,4",
                             "a,1e3,2,3,4",
                             "a,1,2,3,4,5,6,7,8,9,10",
                             "a,1,2,3,4,5,6,7,8,9,10,11,12",
                             "\"a\"\"b\",1,2,3,4",
                             "\"a\" x,1,2,3,4",
                             "\"open,1,2,3,4",
                             "a,\"1\",2,3,4",
                             "a, 1 , 2 ,3,4",
                             "=cmd,1,2,3,4",
                             "a,1;2,3;4",
                             "x\"y,1,2,3,4",
                             "1 2 3 4 5 6",
                             "a,1,,3,4"})
        QTest::newRow(line) << QByteArray(line);
}

void TestBatchLines::quickAsSlow()
{
    QFETCH(QByteArray, line);
    QByteArray why;
    QVERIFY2(sameReading(line.toStdString(), why), why.constData());
}

void TestBatchLines::quickAsSlowOnRandomLines()
{
    // Lines of the characters that matter to the cutting and the counts, in any order.
    std::mt19937 random(26);
    // The pieces include the largest allowed count, so lines reach the limit and large totals,
    // along with quotes, every separator, signs, points and an exponent letter.
    const std::string pieces[] = {"1",   "0",     "12", "a", " ", ",",
                                  ";",   "\t",    "\"", "-", ".", "99999999999999",
                                  "x y", "\"q\"", "e"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    // Each line joins 1 to 16 pieces; for example "a", ",", "12" give a,12.
    std::uniform_int_distribution<int> length(1, 16);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (int n = length(random); n > 0; --n)
            line += pieces[piece(random)];
        QByteArray why;
        // The first line on which the readings differ stops the test and is named in the message.
        QVERIFY2(sameReading(line, why), why.constData());
    }
}

QTEST_GUILESS_MAIN(TestBatchLines)
#include "tst_batchlines.moc"
