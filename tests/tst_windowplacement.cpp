#include "widgets/windowplacement.h"

#include <QTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
};

void WindowPlacementTest::placement_data()
{
    using namespace Placement;
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("main, 1280x800")
        << QSize(1280, 800) << kMainWindowA << kMainWindowB << QPoint(410, 170);
    QTest::newRow("main, odd width drops the half")
        << QSize(1441, 460) << kMainWindowA << kMainWindowB << QPoint(490, 0);
    QTest::newRow("main, narrow screen is negative")
        << QSize(400, 300) << kMainWindowA << kMainWindowB << QPoint(-30, -80);
    QTest::newRow("save prompt, 1440x900")
        << QSize(1440, 900) << kSaveCheckA << kSaveCheckB << QPoint(570, 220);
    QTest::newRow("save prompt, 1281x768")
        << QSize(1281, 768) << kSaveCheckA << kSaveCheckB << QPoint(490, 154);
    QTest::newRow("about, 1280x800")
        << QSize(1280, 800) << kAboutWindowA << kAboutWindowB << QPoint(506, 350);
    QTest::newRow("about, 1279 wide")
        << QSize(1279, 800) << kAboutWindowA << kAboutWindowB << QPoint(505, 350);
    QTest::newRow("help, 1280x800")
        << QSize(1280, 800) << kHelpWindowA << kHelpWindowB << QPoint(212, 57);
    QTest::newRow("help, 600 high cuts toward zero")
        << QSize(1280, 600) << kHelpWindowA << kHelpWindowB << QPoint(212, -42);
    QTest::newRow("chi-square help, 1280x800")
        << QSize(1280, 800) << kChiSquareAnalysisA << kChiSquareAnalysisB << QPoint(290, 100);
}

void WindowPlacementTest::placement()
{
    QFETCH(QSize, screen);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QPoint, topLeft);
    QCOMPARE(placementTopLeft(screen, a, b), topLeft);
}

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
