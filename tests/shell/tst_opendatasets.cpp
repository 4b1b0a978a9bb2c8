// Open Data Sets from the File menu, through the real open dialog, and files of exported
// data sets dropped on the window.

#include "fifotrap.h"
#include "tableentryfixture.h"
#include "textreport/datasetscsv.h"
#include "textreport/reporttext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <optional>

namespace
{

using Counts = QList<qint64>;

// The CSV the export writes for these tables under these names (its Fisher columns, which
// the reading skips, left empty).
QByteArray exportedCsv(const ReportLabels &names, const QList<Counts> &tables)
{
    // Rows are numbered from 1 in the order of the tables.
    QList<DataSetCsvRow> rows;
    for (const Counts &counts : tables) {
        Analysis::Table table;
        // Counts run two to a row, so six counts make three rows; letter 2 goes to counts[1][0]
        // and letter 5 to counts[2][1].
        table.rows = int(counts.size() / 2);
        for (int letter = 0; letter < counts.size(); ++letter)
            table.counts[letter / 2][letter % 2] = double(counts[letter]);
        rows << DataSetCsvRow{rows.size() + 1, Analysis::evaluate(table), {}};
    }
    // dataSetsCsv returns text; the file bytes are its UTF-8.
    return dataSetsCsv(names, rows).toUtf8();
}

ReportLabels someNames()
{
    // All five row names are filled, so the same names serve tables of any row count used here.
    ReportLabels names;
    names.columnVariable = QStringLiteral("Outcome");
    names.rowVariable = QStringLiteral("Group");
    names.leftColumn = QStringLiteral("yes");
    names.rightColumn = QStringLiteral("no");
    names.rows = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                  QStringLiteral("d"), QStringLiteral("e")};
    return names;
}

QStringList namesList(const ReportLabels &names)
{
    // The order of the window's name fields as names() returns them: the two column names, the
    // five row names, then the column variable and the row variable.
    return {names.leftColumn, names.rightColumn,    names.rows[0],
            names.rows[1],    names.rows[2],        names.rows[3],
            names.rows[4],    names.columnVariable, names.rowVariable};
}

} // namespace

class OpenDataSetsTest : public TableEntryFixture
{
    Q_OBJECT

public:
    explicit OpenDataSetsTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void init()
    {
        // Each test gets a new temporary directory before its window opens, and cleanup drops it
        // after the window closes, along with the files written there.
        m_dir.emplace();
        openProgram(m_app);
    }
    void cleanup()
    {
        closeWindow();
        m_dir.reset();
    }

    void roundTrip_data();
    void roundTrip();
    void overFull_data();
    void overFull();
    void refused_data();
    void refused();
    void encodingsAreRead_data();
    void encodingsAreRead();
    void sameOrDifferentNames_data();
    void sameOrDifferentNames();
    void droppedExportIsOpened();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Ctrl+O, then the file chosen in the real open dialog as a user does: typed, Return.
    // With `message`, a message is expected next and answered.
    void openThroughDialog(const QString &path, bool message = false);
    // The text of the message that opening the file brings up.
    QString messageOfOpening(const QString &path);
    void exportThroughDialog(const QString &path);
    void calculateTables(const QList<Counts> &tables);
    QString report() const
    {
        return reportText(fileReportStyle(), m_window->reportLabels(), m_window->dataSets());
    }

    App &m_app;
    std::optional<QTemporaryDir> m_dir; // a new one for each test
};

QString OpenDataSetsTest::write(const QString &name, const QByteArray &bytes)
{
    // The file is put in this test's directory under `name`.
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // QVERIFY returns from the function it is in, and that function must return void, so it sits
    // in a lambda; a failed open ends only the lambda and records the failure, and write still
    // returns the path.
    [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
    file.write(bytes);
    return path;
}

void OpenDataSetsTest::openThroughDialog(const QString &path, bool message)
{
    // The handler is registered before Ctrl+O so it is ready when the dialog appears; it requires
    // an open dialog, types the path into the dialog's file name field and presses Return.
    m_dialogs->expect([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY2(dialog, "expected the open dialog");
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The message is expected after the dialog, the order in which the two appear.
    if (message)
        m_dialogs->expectMessage();
    // Ctrl+O goes to the first count box, a field of the main window, as a typed shortcut.
    QTest::keyClick(m_window->countBox(0), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_dialogs->waitAnswered());
}

QString OpenDataSetsTest::messageOfOpening(const QString &path)
{
    openThroughDialog(path, true);
    const QStringList messages = m_dialogs->takeMessages();
    // A single message is returned as it is; several are joined with | so a failed comparison
    // shows them all, and no message gives an empty string.
    return messages.size() == 1 ? messages.constFirst() : messages.join(u'|');
}

void OpenDataSetsTest::exportThroughDialog(const QString &path)
{
    m_dialogs->expect([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY2(dialog, "expected the save dialog");
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The menu states are prepared first because Export is enabled only with data sets, and a
    // disabled action ignores trigger().
    m_bar->prepareMenus();
    m_bar->item(QStringLiteral("FileExportCSV"))->trigger();
    QVERIFY(m_dialogs->waitAnswered());
}

void OpenDataSetsTest::calculateTables(const QList<Counts> &tables)
{
    for (const Counts &counts : tables) {
        // pickSize takes the number of rows less two: four counts are two rows, size 0; ten counts
        // are five rows, size 3.
        pickSize(int(counts.size() / 2) - 2);
        QStringList texts;
        for (const qint64 count : counts)
            texts << QString::number(count);
        // Each table is calculated on its own and adds one data set.
        calculate(texts);
    }
}

void OpenDataSetsTest::roundTrip_data()
{
    QTest::addColumn<QStringList>("typedNames"); // as namesList() orders them
    QTest::addColumn<QList<Counts>>("tables");
    // Three tables of three, two and five rows.
    QTest::newRow("plain") << QStringList{"Drug",       "Placebo", "better",
                                          "same",       "worse",   "Category 4",
                                          "Category 5", "Outcome", "Treatment"}
                           << QList<Counts>{{25, 15, 25, 35, 10, 30},
                                            {10, 20, 30, 40},
                                            {12, 8, 15, 25, 30, 10, 9, 11, 20, 20}};
    // Names a spreadsheet would run as formulas, markup, quotes and separators, a mark that
    // turns the text right to left, a name in the place of a message, and empty names.
    QTest::newRow("tricky names") << QStringList{"=HYPERLINK(\"x\")",
                                                 "+1",
                                                 "-2",
                                                 "@sum",
                                                 "'quoted",
                                                 "<b>bold</b> &amp;",
                                                 QString::fromUtf8("\u202Eright to left"),
                                                 "a, \"b\"; c\td",
                                                 "%1 %2"}
                                  << QList<Counts>{{10, 20, 30, 40},
                                                   {7, 9, 11, 13, 15, 17, 19, 21}};
    // Fourteen-digit counts must keep their exact values through export and opening; all nine
    // names are empty.
    QTest::newRow("largest counts")
        << QStringList{"", "", "", "", "", "", "", "", ""}
        << QList<Counts>{{99999999999999, 99999999999998, 99999999999997, 99999999999999},
                         {99999999999999, 5, 99999999999999, 99999999999999, 7, 99999999999990}};
}

// Export, open in a new window, export again: the same bytes, and the same list, report
// and names as in the window that exported them.
void OpenDataSetsTest::roundTrip()
{
    QFETCH(QStringList, typedNames);
    QFETCH(QList<Counts>, tables);
    // Names are typed in the order of nameFields(), which the row's typedNames follow.
    const QList<QLineEdit *> fields = nameFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(typedNames[i]);
    calculateTables(tables);
    // Every table was accepted, so the export below covers them all.
    QCOMPARE(m_window->dataSets().count(), tables.size());
    const QString first = m_dir->filePath(QStringLiteral("first.csv"));
    exportThroughDialog(first);
    const QStringList rows = listRows();
    const QString reportBefore = report();
    const QStringList namesBefore = names(); // a name field takes a tab as a space

    // The window is closed and a new one opened, so everything checked next comes from the file
    // alone.
    closeWindow();
    openProgram(m_app);
    openThroughDialog(first);
    QCOMPARE(m_window->dataSets().count(), tables.size());
    QCOMPARE(names(), namesBefore);
    QCOMPARE(listRows(), rows);
    QCOMPARE(report(), reportBefore);

    const QString second = m_dir->filePath(QStringLiteral("second.csv"));
    exportThroughDialog(second);
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    // Exporting what was opened gives the same bytes as the first export.
    QCOMPARE(b.readAll(), a.readAll());
}

void OpenDataSetsTest::overFull_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("inFile");
    QTest::addColumn<QString>("message");
    const QString rest = QStringLiteral(
        "(it keeps at most 100). None were opened.\nThe command-line program veldran-batch "
        "reads this file as it is and analyses any number of tables.");
    // 98 present leave room for 2 of the 100; the file's 3 are one too many.
    QTest::newRow("one too many") << 98 << 3
                                  << "The file \"%1\" holds 3 data sets, and this run has room "
                                     "for 2 more " +
                                         rest;
    // A full run has room for none, so even one data set is too many.
    QTest::newRow("a full run") << 100 << 1
                                << "The file \"%1\" holds 1 data set, and this run has room for "
                                   "0 more " +
                                       rest;
    // An empty run has room for 100, one fewer than the file holds.
    QTest::newRow("more than a run") << 0 << 101
                                     << "The file \"%1\" holds 101 data sets, and this run has "
                                        "room for 100 more " +
                                            rest;
}

// A file with more data sets than the run has places for opens none of them.
void OpenDataSetsTest::overFull()
{
    QFETCH(int, present);
    QFETCH(int, inFile);
    QFETCH(QString, message);
    // present copies of one table fill the run first; the file holds inFile copies of another
    // table.
    calculateTables(QList<Counts>(present, Counts{10, 20, 30, 40}));
    const QString path = write(QStringLiteral("many.csv"),
                               exportedCsv(someNames(), QList<Counts>(inFile, {5, 6, 7, 8})));
    const QStringList rows = listRows();
    // %1 in the expected text is replaced with the file's path.
    QCOMPARE(messageOfOpening(path), message.arg(path));
    // Nothing has changed: the data set count and the list rows are those from before, and the
    // names are still the fixture's start names.
    QCOMPARE(m_window->dataSets().count(), present);
    QCOMPARE(listRows(), rows);
    QCOMPARE(names(), kStartNames);
}

void OpenDataSetsTest::refused_data()
{
    // The file's bytes ("fifo": a named pipe), and the message with %1 for its path.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = exportedCsv(someNames(), {{10, 20, 30, 40}, {5, 6, 7, 8}});
    const QByteArray heading = good.left(good.indexOf("\r\n") + 2);
    const QString notExported = QStringLiteral("The file \"%1\" is not a file of exported data "
                                               "sets.\n");
    const QString refusedLine =
        QStringLiteral("The data sets in \"%1\" were not opened: Calculate refuses the table "
                       "on line %2.\n");

    // Tab-separated table text is not an export, so it fails on its first line.
    QTest::newRow("a table block")
        << QByteArray("\tyes\tno\na\t10\t20\nb\t30\t40\n")
        << notExported + "Line 1 is not the heading of exported data sets, which begins with "
                         "\"Data set\" and \"Rows\" and names the counts A to J.";
    // Thirteen fields and no line end.
    QTest::newRow("a truncated line")
        << heading + "1,2,O,G,y,n,a,b,c,d,e,10,20"
        << notExported + "Line 2 has 13 fields; the lines of an exported file have 21.";
    QTest::newRow("a bad count")
        << heading + "1,2,O,G,y,n,a,b,c,d,e,10,2x0,30,40\r\n"
        << notExported + "Line 2 has 2x0; counts are written in digits alone, with no sign, "
                         "decimal point or exponent.";
    QTest::newRow("a count past its rows")
        << heading + "1,2,O,G,y,n,a,b,c,d,e,10,20,30,40,50\r\n"
        << notExported + "Line 2 has a count in column E, past its 2 rows.";
    QTest::newRow("an expected count below 5")
        << good + "3,2,O,G,y,n,a,b,c,d,e,1,2,3,4\r\n"
        << refusedLine.arg(QLatin1String("%1"), QLatin1String("4")) +
               "WARNING!!!\nExpected cell frequencies less than 5\nChi Square analysis not "
               "valid!";
    QTest::newRow("a count of 0")
        << heading + "1,2,O,G,y,n,a,b,c,d,e,10,0,30,40\r\n"
        << refusedLine.arg(QLatin1String("%1"), QLatin1String("2")) +
               "A count is 0; Calculate takes a table only when every count is above 0.";
    QTest::newRow("only the heading")
        << heading
        << "The file \"%1\" holds no data sets: it has the heading of exported data sets and "
           "nothing after it.";
    QTest::newRow("empty") << QByteArray() << notExported + "The file is empty.";
    // The data lines of good are appended until the file is past 1 MB, 1024 × 1024 bytes.
    QByteArray large = heading;
    while (large.size() <= 1024 * 1024)
        large += good.mid(heading.size());
    QTest::newRow("too large")
        << large
        << "The file \"%1\" is larger than 1 MB, too large to open in the window, which holds "
           "at most 100 data sets. The command-line program veldran-batch reads files of any "
           "size.";
    // The name field holds bytes that do not form valid UTF-8, and there is no byte order mark.
    QTest::newRow("not UTF-8")
        << heading + "1,2,O,G,y,n,\xe9t\xe9,b,c,d,e,10,20,30,40\r\n"
        << "The file \"%1\" is not UTF-8 text, nor has it a byte order mark naming its "
           "encoding.";
    // The marker fifo makes refused() create a named pipe at the path and write no file.
    QTest::newRow("a named pipe")
        << QByteArray("fifo")
        << "\"%1\" is not a plain file; only a file of exported data sets can be opened.";
}

// A file that is not a whole export the window takes is refused with one message that says
// what is wrong and where; nothing of it is opened.
void OpenDataSetsTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // One data set exists beforehand, so the checks can show that it and its list rows stay as
    // they were.
    calculateTables({{10, 20, 30, 40}});
    const QStringList rows = listRows();
    // The file name has a space, and that space appears in the path the message quotes.
    const QString path = m_dir->filePath(QStringLiteral("data sets.csv"));
    std::optional<FifoTrap> fifo;
    // For the pipe row a FifoTrap is made at the path; the check at the end requires that it was
    // refused without ever being opened.
    if (bytes == "fifo") {
        fifo.emplace(path);
        QVERIFY(fifo->made());
    } else {
        write(QStringLiteral("data sets.csv"), bytes);
    }
    QCOMPARE(messageOfOpening(path), message.arg(path));
    QCOMPARE(m_window->dataSets().count(), 1);
    QCOMPARE(listRows(), rows);
    QCOMPARE(names(), kStartNames);
    if (fifo)
        QCOMPARE(fifo->opened(), 0);
}

void OpenDataSetsTest::encodingsAreRead_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("mark");
    // Encodings travel as int and are cast back to QStringConverter::Encoding.
    QTest::newRow("UTF-8 with a mark") << int(QStringConverter::Utf8) << true;
    QTest::newRow("UTF-16 little endian with a mark") << int(QStringConverter::Utf16LE) << true;
    QTest::newRow("UTF-16 big endian without") << int(QStringConverter::Utf16BE) << false;
}

// A spreadsheet may save the file again in another encoding.
void OpenDataSetsTest::encodingsAreRead()
{
    QFETCH(int, encoding);
    QFETCH(bool, mark);
    ReportLabels fileNames = someNames();
    // A non-ASCII row name shows whether characters survive the change of encoding.
    fileNames.rows[0] = QString::fromUtf8("Gruppe ä");
    // The exported UTF-8 is decoded to text, then encoded again with or without a byte order mark.
    const QString text = QString::fromUtf8(exportedCsv(fileNames, {{10, 20, 30, 40}}));
    QStringEncoder encoder{QStringConverter::Encoding(encoding),
                           mark ? QStringConverter::Flag::WriteBom
                                : QStringConverter::Flag::Default};
    // The file is opened with no message expected.
    openThroughDialog(write(QStringLiteral("encoded.csv"), encoder.encode(text)));
    QCOMPARE(m_window->dataSets().count(), 1);
    QCOMPARE(names(), namesList(fileNames));
}

void OpenDataSetsTest::sameOrDifferentNames_data()
{
    QTest::addColumn<bool>("differ");
    QTest::newRow("all the same") << false;
    QTest::newRow("one differs") << true;
}

// The window has one set of names: the file's, or its first data set's when they differ,
// which the user is told once.
void OpenDataSetsTest::sameOrDifferentNames()
{
    QFETCH(bool, differ);
    // One data set exists beforehand, so the three from the file make four.
    calculateTables({{10, 20, 30, 40}});
    const ReportLabels fileNames = someNames();
    QByteArray bytes =
        exportedCsv(fileNames, {{10, 20, 30, 40}, {11, 21, 31, 41}, {12, 22, 32, 42}});
    if (differ) { // the second data set, on line 3, names its second row "B"
        // After splitting on LF, index 2 is the file's third line; each line keeps its CR, and
        // joining with LF restores the rest.
        QList<QByteArray> lines = bytes.split('\n');
        lines[2].replace(",a,b,", ",a,B,");
        bytes = lines.join('\n');
    }
    const QString path = write(QStringLiteral("named.csv"), bytes);
    if (differ)
        QCOMPARE(messageOfOpening(path),
                 QStringLiteral("The data sets in \"%1\" do not all have the same names of "
                                "variables, columns and rows (line 3 differs from the first "
                                "data set). The window has one set of names for all its data "
                                "sets; it took those of the first data set.")
                     .arg(path));
    else
        openThroughDialog(path);
    QCOMPARE(m_window->dataSets().count(), 4);
    // Five list rows for each of the four data sets.
    QCOMPARE(listRows().size(), 4 * 5);
    QCOMPARE(names(), namesList(fileNames));
}

// A dropped export is opened as Open Data Sets opens it; a dropped table block still fills
// the grid and calculates nothing.
void OpenDataSetsTest::droppedExportIsOpened()
{
    const QString exported =
        write(QStringLiteral("export.csv"), exportedCsv(someNames(), {{10, 20, 30, 40}}));
    // The table text has a heading line that starts with a tab and two rows, and is not an export.
    const QString table = write(QStringLiteral("table.csv"), "\tyes\tno\na\t11\t21\nb\t31\t41\n");

    // Dropped on the window, the export adds its one data set and its names and leaves the count
    // boxes as they began.
    dropFile(m_window, exported);
    QCOMPARE(m_window->dataSets().count(), 1);
    QCOMPARE(names(), namesList(someNames()));
    QCOMPARE(boxes(), kStartBoxes);

    // Dropped on the fourth count box, the table fills the first four boxes with its counts, the
    // other six hold E to J, and no data set is added.
    dropFile(m_window->countBox(3), table);
    QCOMPARE(m_window->dataSets().count(), 1);
    QCOMPARE(boxes(), (QStringList{"11", "21", "31", "41", "E", "F", "G", "H", "I", "J"}));
}

int main(int argc, char *argv[])
{
    // The App is made first and outlives the test object that refers to it.
    App app(argc, argv);
    OpenDataSetsTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_opendatasets.moc"
