#include "pixelcompare.h"
#include "resources/programicon.h"
#include "shell/desktopidentity.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

// The installed desktop files live in the source tree, under resources/.
const QString kResources = QStringLiteral(VELDRAN_SOURCE_DIR "/resources/");

class DesktopIdentityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedIconsAreTheProgramsDrawing_data();
    void installedIconsAreTheProgramsDrawing();
    void iconOffersTheWindowManagersSizes();
    void desktopFilesCarryTheApplicationId();
    void programTakesItsDesktopIdentity();
};

void DesktopIdentityTest::installedIconsAreTheProgramsDrawing_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

// The window icon is drawn at run time; the desktop shows the committed files. They must
// be the same picture, so a change to the drawing needs the files drawn again. The
// drawing's antialiased edges vary a little between processors.
void DesktopIdentityTest::installedIconsAreTheProgramsDrawing()
{
    QFETCH(int, side);
    const QString path = kResources + QStringLiteral("icons/hicolor/%1x%1/apps/").arg(side) +
                         kApplicationId + QStringLiteral(".png");
    const QImage installed(path);
    QVERIFY2(!installed.isNull(), qPrintable(path));
    const QImage drawn = programIcon().pixmap(QSize(side, side)).toImage();
    QCOMPARE(drawn.size(), QSize(side, side));
    const QString difference = pixelDifference(drawn, installed);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void DesktopIdentityTest::iconOffersTheWindowManagersSizes()
{
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    // Other sizes are drawn when asked for, square.
    QCOMPARE(icon.pixmap(QSize(20, 40)).size(), QSize(20, 20));
    QVERIFY(icon.pixmap(QSize(22, 22)).toImage() != icon.pixmap(QSize(24, 24)).toImage());
}

void DesktopIdentityTest::desktopFilesCarryTheApplicationId()
{
    QCOMPARE(kApplicationId, QStringLiteral("org.example.Veldran"));

    QFile entry(kResources + QStringLiteral("desktop/") + kApplicationId +
                QStringLiteral(".desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QByteArray entryText = entry.readAll();
    QVERIFY(entryText.contains("\nIcon=" + kApplicationId.toUtf8() + '\n'));
    // X11 desktops match the window to its entry by the class Qt gives it: the
    // application name set at start-up.
    QVERIFY(entryText.contains("\nStartupWMClass=Veldran\n"));

    QFile metainfo(kResources + QStringLiteral("desktop/") + kApplicationId +
                   QStringLiteral(".metainfo.xml.in"));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    const QByteArray metainfoText = metainfo.readAll();
    QVERIFY(metainfoText.contains("<id>" + kApplicationId.toUtf8() + "</id>"));
    QVERIFY(metainfoText.contains("<launchable type=\"desktop-id\">" + kApplicationId.toUtf8() +
                                  ".desktop</launchable>"));
}

// What start-up tells the platform: the desktop entry's name at once, and the icon for
// every window once the event loop runs, after the main window is shown.
void DesktopIdentityTest::programTakesItsDesktopIdentity()
{
    QWidget window;
    applyDesktopIdentity();
    QCOMPARE(QGuiApplication::desktopFileName(), kApplicationId);
    QVERIFY(window.windowIcon().isNull());
    QTRY_VERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowIcon().pixmap(QSize(32, 32)).toImage(),
             programIcon().pixmap(QSize(32, 32)).toImage());
}

QTEST_MAIN(DesktopIdentityTest)
#include "tst_desktopidentity.moc"
