#include "textreport/filetypes.h"

#include <QTest>

class FileTypesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void declaredOnceWithItsCodes();
};

// Start-up declares the plain-text type before the application object exists; a second
// declaration must not add the type again.
void FileTypesTest::declaredOnceWithItsCodes()
{
    declareFileTypes();
    declareFileTypes();

    FileType text;
    text.name = QStringLiteral("text");
    text.macType = QStringLiteral("TEXT");
    text.macCreator = QStringLiteral("R*ch");
    text.imported = true;
    QCOMPARE(FileTypes.Text, text);
    QCOMPARE(FileTypes.all, QList<FileType>{text});
}

int main(int argc, char *argv[])
{
    // No application object: that is how start-up calls it.
    FileTypesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filetypes.moc"
