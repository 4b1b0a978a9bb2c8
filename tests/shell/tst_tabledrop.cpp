// A table file dropped on the main window, and whatever else may be dropped on it,
// through the real window.

#include "tableentryfixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

class TableDropTest : public TableEntryFixture
{
    Q_OBJECT

public:
    explicit TableDropTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void init() { openProgram(m_app); }
    void cleanup() { closeWindow(); }

    void droppedFileIsPasted();
    void droppedFileRefused();
    void droppedUtf16WithoutMarkIsRead_data();
    void droppedUtf16WithoutMarkIsRead();
    void dropsRefusedByName_data();
    void dropsRefusedByName();
    void droppedTextIsAPaste();

private:
    App &m_app;
};

void TableDropTest::droppedFileIsPasted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("counts.tsv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF\tja\tnein\nGruppe \xC3\xA4\t3\t4\nGruppe b\t5\t6\n");
    file.close();

    // The drop target is count box 1 (box B), yet the counts land from box A: the header line's
    // cells become column names, the first cell of each later line a row name, and only the
    // numbers go into the boxes.
    dropFile(m_window->countBox(1), path);
    // The 2x2 table fills boxes A to D row by row (3, 4, then 5, 6); boxes E to J keep the letters
    // they start with.
    QCOMPARE(boxes(), (QStringList{"3", "4", "5", "6", "E", "F", "G", "H", "I", "J"}));
    QCOMPARE(m_window->columnName(0)->text(), QStringLiteral("ja"));
    // The row name is compared with the UTF-8 reading of the bytes written above, so the file is
    // read as UTF-8 and its leading bytes do not reach the first name.
    QCOMPARE(m_window->rowName(0)->text(), QString::fromUtf8("Gruppe ä"));

    // Dropped on the window away from any field, and undone as a paste is.
    m_window->countBox(0)->setText(QStringLiteral("7"));
    // Box A is set to 7 first, so this second drop, aimed at the window itself, is seen to
    // overwrite a box it was not dropped on.
    dropFile(m_window, path);
    QCOMPARE(m_window->countBox(0)->text(), QStringLiteral("3"));
}

void TableDropTest::droppedFileRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 70000 bytes is more than the 65536 of 64 KB, so the drop is refused on size alone, whatever
    // the bytes hold.
    file.write(QByteArray(70000, '1'));
    file.close();
    QCOMPARE(
        messageOf([&] { dropFile(m_window->countBox(0), path); }),
        QStringLiteral("The file \"%1\" is larger than 64 KB, too large for a table.").arg(path));
    // A refused drop leaves the counts and names at the fixture's starting values.
    QCOMPARE(boxes(), kStartBoxes);
    QCOMPARE(names(), kStartNames);
}

void TableDropTest::droppedUtf16WithoutMarkIsRead_data()
{
    // The encoding travels through the data table as an int and is cast back with
    // QStringConverter::Encoding in the test.
    QTest::addColumn<int>("encoding");
    QTest::newRow("little endian") << int(QStringConverter::Utf16LE);
    QTest::newRow("big endian") << int(QStringConverter::Utf16BE);
}

// Some programs write UTF-16 without a byte order mark: every other byte of its digits is
// zero.
void TableDropTest::droppedUtf16WithoutMarkIsRead()
{
    QFETCH(int, encoding);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("counts.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringEncoder encoder{QStringConverter::Encoding(encoding)};
    // The file uses CRLF line endings, so the reader must also accept those once it has worked out
    // the byte order.
    file.write(encoder.encode(QStringLiteral("40\t60\r\n25\t55\r\n")));
    file.close();

    dropFile(m_window, path);
    // Both byte orders must give the same 2x2 table: 40, 60, 25, 55 in boxes A to D.
    QCOMPARE(boxes(), (QStringList{"40", "60", "25", "55", "E", "F", "G", "H", "I", "J"}));
}

void TableDropTest::dropsRefusedByName_data()
{
    // Files in the test's folder by name (or an address), and the message, with %1 for the
    // path of the first of them.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("message");
    QTest::newRow("two files") << QStringList{"a.csv", "b.csv"}
                               << "2 files were dropped at once; drop one table file at a time.";
    QTest::newRow("a web address")
        << QStringList{"https://example.org/counts.csv"}
        << "\"https://example.org/counts.csv\" is not a file on this computer; only a local "
           "table file can be dropped.";
    QTest::newRow("a file of another kind")
        << QStringList{"counts.ods"}
        << "The file \"%1\" is not a .csv, .tsv or .txt file; only a table file can be "
           "dropped.";
    QTest::newRow("a table file that holds no table")
        << QStringList{"a.csv"}
        << "The file \"%1\" is not a table the grid can take.\nLine 2 has 3 counts; each row "
           "of a table has 2.";
    QTest::newRow("a table file of one number")
        << QStringList{"one.txt"}
        << "The file \"%1\" is not a table the grid can take.\nA table has 2 to 5 rows of "
           "counts; the text has 0.";
}

// Whatever is dropped is taken, so that the drop arrives, and refused with a message that
// names what was dropped.
void TableDropTest::dropsRefusedByName()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Every row writes all four files, so each row's names point at files that exist; the files go
    // away with the temporary folder.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("a.csv"), "1\t2\n3\t4\t5\n");
    write(QStringLiteral("b.csv"), "1\t2\n3\t4\n");
    write(QStringLiteral("counts.ods"), "PK\x03\x04");
    // A single number on one line is not counted as a row of counts: the expected message says the
    // text has 0.
    write(QStringLiteral("one.txt"), "12\n");
    QList<QUrl> urls;
    for (const QString &name : dropped)
        urls << (name.contains(u':') ? QUrl(name) : QUrl::fromLocalFile(dir.filePath(name)));
    QMimeData data;
    data.setUrls(urls);
    data.setText(dropped.join(u' ')); // as a browser adds the address as text

    // The same data is offered to a count box, a name field and the window, and each must answer
    // alike.
    for (QWidget *target :
         {static_cast<QWidget *>(m_window->countBox(0)),
          static_cast<QWidget *>(m_window->rowName(0)), static_cast<QWidget *>(m_window)}) {
        bool taken = false;
        // Native separators make the expected path match the message on every platform; for the
        // web address the local path is empty, but that message has no %1.
        const QString path = QDir::toNativeSeparators(urls.constFirst().toLocalFile());
        QCOMPARE(messageOf([&] { taken = drop(target, data); }),
                 message.contains(QLatin1String("%1")) ? message.arg(path) : message);
        // The drop is accepted even when refused, so that the message is shown rather than the
        // drop being ignored.
        QVERIFY(taken);
        QCOMPARE(boxes(), kStartBoxes);
        QCOMPARE(names(), kStartNames);
    }
}

// Dropped text is a paste into the count box it lands on; elsewhere it is not taken.
void TableDropTest::droppedTextIsAPaste()
{
    QMimeData data;
    data.setText(QStringLiteral("\tMen\tWomen\nyoung\t1\t2\nold\t3\t4\n"));
    // Dropped on box C, the table still fills from box A, and its header cells become names.
    QVERIFY(drop(m_window->countBox(2), data));
    QCOMPARE(boxes(), (QStringList{"1", "2", "3", "4", "E", "F", "G", "H", "I", "J"}));
    QCOMPARE(m_window->columnName(0)->text(), QStringLiteral("Men"));

    data.setText(QStringLiteral("1\t2\n3\t4\t5\n"));
    // A bad table dropped as text is still taken, and its message speaks of pasted text.
    QCOMPARE(messageOf([&] { QVERIFY(drop(m_window->countBox(0), data)); }),
             QStringLiteral("The pasted text is not a table the grid can take.\nLine 2 has 3 "
                            "counts; each row of a table has 2."));
    // The Calculate button does not take text, so nothing changes: the boxes keep the first drop's
    // counts.
    QVERIFY(!drop(m_window->calculateButton(), data));
    QCOMPARE(boxes(), (QStringList{"1", "2", "3", "4", "E", "F", "G", "H", "I", "J"}));
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    TableDropTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabledrop.moc"
