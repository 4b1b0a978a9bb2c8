// The reading of a table file dropped on the main window: its encodings and its limits.

#include "tableio/tablefile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace TableText;

// Tests readTableFile against files of several encodings and sizes, and against paths that are
// missing or are not plain files. It also tests isTableFileName on file endings.
class TestTableFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileEncodings_data();
    void fileEncodings();
    void refusedFiles();
};

void TestTableFile::fileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The ö and ß are encoded differently in each encoding, so every row must be decoded correctly
    // to give back this same text.
    const QString text = QStringLiteral("Größe;1;2\nklein;3;4\n");
    QTest::newRow("UTF-8") << text.toUtf8();
    // EF BB BF is the UTF-8 byte order mark. The reader must drop it rather than keep it as a
    // character at the start of the text.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // The WriteBom flag makes the encoder put the UTF-16LE byte order mark before the first
    // character.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16LE with BOM") << QByteArray(utf16.encode(text));
    // Without a mark, UTF-16 shows by the zero bytes of its Latin letters and digits.
    QStringEncoder utf16le(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16LE without BOM") << QByteArray(utf16le.encode(text));
    QStringEncoder utf16be(QStringConverter::Utf16BE);
    // In big-endian order the zero byte comes before each Latin letter or digit rather than after
    // it, so both byte orders must be recognised without a mark.
    QTest::newRow("UTF-16BE without BOM") << QByteArray(utf16be.encode(text));
}

void TestTableFile::fileEncodings()
{
    QFETCH(QByteArray, bytes);
    // The temporary directory and the file written into it are removed when dir goes out of scope
    // at the end of each row.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Every encoding must decode to the same QString, compared in full, line ends included.
    const FileText read = readTableFile(path);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.text, QStringLiteral("Größe;1;2\nklein;3;4\n"));
}

void TestTableFile::refusedFiles()
{
    QTemporaryDir dir;
    // The lambda returns the file's path even when the file cannot be opened. The QFile is closed,
    // and its bytes written, when the lambda returns.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return file.fileName();
    };
    // 64 * 1024 = 65536 bytes is exactly the limit and is read. The next file, at 65537 bytes, is
    // refused by its size.
    const QString exactly64k = write(QStringLiteral("full.csv"), QByteArray(64 * 1024, '1'));
    QVERIFY(readTableFile(exactly64k).ok);
    const QString large = write(QStringLiteral("large.csv"), QByteArray(64 * 1024 + 1, '1'));
    QCOMPARE(
        readTableFile(large).error,
        QStringLiteral("The file \"%1\" is larger than 64 KB, too large for a table.").arg(large));
    // The bytes F6 and DF are not a valid UTF-8 sequence, and the file has no byte order mark, so
    // it is refused.
    const QString latin1 = write(QStringLiteral("latin1.txt"), QByteArray("Gr\xF6\xDF"
                                                                          "e 1 2\n"));
    QCOMPARE(readTableFile(latin1).error,
             QStringLiteral("The file \"%1\" is not UTF-8 text, nor has it a byte order mark "
                            "naming its encoding.")
                 .arg(latin1));
    // Zero bytes in no pattern of UTF-16 (here UTF-32 without its mark).
    QStringEncoder utf32(QStringConverter::Utf32LE);
    // UTF-32LE writes each ASCII character as one byte and three zero bytes. That fits neither
    // UTF-16 pattern of one zero byte every other byte, so the file is refused as holding zero
    // bytes.
    const QString zeros =
        write(QStringLiteral("utf32.csv"), utf32.encode(QStringLiteral("1,2\n3,4\n")));
    QCOMPARE(readTableFile(zeros).error,
             QStringLiteral("The file \"%1\" is not a text file: it holds zero bytes.").arg(zeros));
    // This path is never created, so the message must say that the file does not exist.
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    QCOMPARE(readTableFile(missing).error,
             QStringLiteral("The file \"%1\" could not be read: it does not exist.").arg(missing));
    // A pipe would block a plain read until a writer comes.
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    // mkfifo returns 0 when it creates the named pipe, here readable and writable by the owner
    // only. It needs sys/stat.h, so this test is tied to POSIX systems.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The message quotes the path and names the file as not a plain file, without saying anything
    // about its contents.
    QCOMPARE(
        readTableFile(pipe).error,
        QStringLiteral("\"%1\" is not a plain file; only a table file can be dropped.").arg(pipe));
    // ".CSV" passes, so the ending is matched without regard to case. ".tsv" is also taken, and
    // ".ods" is not.
    QVERIFY(isTableFileName(QStringLiteral("/a/b.CSV")));
    QVERIFY(isTableFileName(QStringLiteral("b.tsv")));
    QVERIFY(!isTableFileName(QStringLiteral("b.ods")));
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
