/*
 * Checks pure window-placement arithmetic against fixed screens, with no windows shown.
 * placementTopLeft gives a centred top-left for a screen size and two per-window constants.
 * fittedTopLeft then moves that point so a window of a given size stays inside the available area.
 * scrolledWindowSize shrinks content to the area and adds room for the scroll bars it needs.
 * besideOwner places a details window beside its owner and keeps a list clear where it can. The
 * fitting rows chain placementTopLeft into fittedTopLeft, as a window would be placed.
 */
#include "widgets/windowplacement.h"

#include <QTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void fitting_data();
    void fitting();
    void scrolledSize_data();
    void scrolledSize();
    void besideOwner_data();
    void besideOwner();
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
    // A screen narrower than the window yields negative coordinates; placementTopLeft does not
    // clamp, and fittedTopLeft does that later.
    QTest::newRow("main, narrow screen is negative")
        << QSize(400, 300) << kMainWindowA << kMainWindowB << QPoint(-30, -80);
    QTest::newRow("save prompt, 1440x900")
        << QSize(1440, 900) << kSaveBeforeQuitA << kSaveBeforeQuitB << QPoint(570, 220);
    QTest::newRow("save prompt, 1281x768")
        << QSize(1281, 768) << kSaveBeforeQuitA << kSaveBeforeQuitB << QPoint(490, 154);
    QTest::newRow("about, 1280x800")
        << QSize(1280, 800) << kAboutWindowA << kAboutWindowB << QPoint(506, 350);
    // Pairs of rows one pixel apart fix the rounding: an odd leftover loses its half, and a
    // negative one is cut toward zero, not floored.
    QTest::newRow("about, 1279 wide")
        << QSize(1279, 800) << kAboutWindowA << kAboutWindowB << QPoint(505, 350);
    QTest::newRow("help, 1280x800")
        << QSize(1280, 800) << kHelpWindowA << kHelpWindowB << QPoint(212, 57);
    QTest::newRow("help, 600 high cuts toward zero")
        << QSize(1280, 600) << kHelpWindowA << kHelpWindowB << QPoint(212, -42);
    QTest::newRow("chi-square help, 1280x800")
        << QSize(1280, 800) << kChiSquareHelpWindowA << kChiSquareHelpWindowB << QPoint(290, 100);
}

void WindowPlacementTest::placement()
{
    QFETCH(QSize, screen);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QPoint, topLeft);
    QCOMPARE(placementTopLeft(screen, a, b), topLeft);
}

// Screens are given in the sizes the windows see: a screen of 1280 x 800 pixels at scale
// factor 2 offers 640 x 400. The main window's 490 is its 460 and a menu bar.
void WindowPlacementTest::fitting_data()
{
    using namespace Placement;
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("topLeft");

    const QRect whole1280(0, 0, 1280, 800), whole1024(0, 0, 1024, 600), whole800(0, 0, 800, 600);
    const QRect scaled(0, 0, 640, 400);
    QTest::newRow("help fits 1280x800") << whole1280.size() << whole1280 << kHelpWindowA
                                        << kHelpWindowB << QSize(863, 621) << QPoint(212, 57);
    QTest::newRow("chi-square help fits 1280x800")
        << whole1280.size() << whole1280 << kChiSquareHelpWindowA << kChiSquareHelpWindowB
        << QSize(702, 656) << QPoint(290, 100);
    QTest::newRow("main fits 1024x600") << whole1024.size() << whole1024 << kMainWindowA
                                        << kMainWindowB << QSize(460, 490) << QPoint(282, 70);
    QTest::newRow("help at 1024x600, capped to the height")
        << whole1024.size() << whole1024 << kHelpWindowA << kHelpWindowB << QSize(878, 600)
        << QPoint(84, 0);
    QTest::newRow("chi-square help at 1024x600")
        << whole1024.size() << whole1024 << kChiSquareHelpWindowA << kChiSquareHelpWindowB
        << QSize(717, 600) << QPoint(162, 0);
    QTest::newRow("help at 800x600, capped to the screen")
        << whole800.size() << whole800 << kHelpWindowA << kHelpWindowB << QSize(800, 600)
        << QPoint(0, 0);
    QTest::newRow("chi-square help at 800x600")
        << whole800.size() << whole800 << kChiSquareHelpWindowA << kChiSquareHelpWindowB
        << QSize(717, 600) << QPoint(50, 0);
    // The 490-high window is taller than the 400-high area, so the top is pinned to 0 and the menu
    // bar stays in view.
    QTest::newRow("main at scale 2, taller than the screen")
        << scaled.size() << scaled << kMainWindowA << kMainWindowB << QSize(460, 490)
        << QPoint(90, 0);
    QTest::newRow("save prompt at scale 2")
        << scaled.size() << scaled << kSaveBeforeQuitA << kSaveBeforeQuitB << QSize(300, 170)
        << QPoint(170, 0);
    QTest::newRow("about fits at scale 2") << scaled.size() << scaled << kAboutWindowA
                                           << kAboutWindowB << QSize(284, 174) << QPoint(186, 150);
    // The available area starts at y 30, so a centred point above it is moved down to 30.
    QTest::newRow("top panel pushes the help window down")
        << QSize(1366, 700) << QRect(0, 30, 1366, 670) << kHelpWindowA << kHelpWindowB
        << QSize(863, 621) << QPoint(255, 30);
    // The centred top of 41 is already below the panel's 32 and the bottom of 662 fits, so the
    // point is kept.
    QTest::newRow("top panel, help window clear of it")
        << QSize(1024, 768) << QRect(0, 32, 1024, 736) << kHelpWindowA << kHelpWindowB
        << QSize(863, 621) << QPoint(84, 41);
    // The available area ends at 660, so the 656-high window is lifted to 660 − 656 = 4.
    QTest::newRow("bottom panel lifts the chi-square help")
        << QSize(1280, 700) << QRect(0, 0, 1280, 660) << kChiSquareHelpWindowA << kChiSquareHelpWindowB
        << QSize(702, 656) << QPoint(290, 4);
    // The centred left of 84 is already right of the dock's 64, and 84 + 863 = 947 fits, so
    // nothing moves.
    QTest::newRow("dock on the left") << QSize(1024, 768) << QRect(64, 0, 960, 768) << kHelpWindowA
                                      << kHelpWindowB << QSize(863, 621) << QPoint(84, 41);
    // The area ends at x 900, so the 863-wide window moves left to 900 − 863 = 37.
    QTest::newRow("dock on the right") << QSize(1024, 768) << QRect(0, 0, 900, 768) << kHelpWindowA
                                       << kHelpWindowB << QSize(863, 621) << QPoint(37, 41);
}

void WindowPlacementTest::fitting()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, available);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QSize, window);
    QFETCH(QPoint, topLeft);
    // Placement is computed from the whole screen, but fitting uses the available area, which
    // panels and docks can shrink.
    QCOMPARE(fittedTopLeft(placementTopLeft(screen, a, b), window, available), topLeft);
}

void WindowPlacementTest::scrolledSize_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("window");

    // Scroll bars 15 wide.
    QTest::newRow("help fits 1280x800") << QSize(863, 621) << QSize(1280, 800) << QSize(863, 621);
    QTest::newRow("help exactly fills the area")
        << QSize(863, 621) << QSize(863, 621) << QSize(863, 621);
    // 621 exceeds 600, so the height is capped and a 15-wide vertical bar widens the window to 863
    // + 15 = 878, which still fits in 1024.
    QTest::newRow("help at 1024x600: a vertical bar beside it")
        << QSize(863, 621) << QSize(1024, 600) << QSize(878, 600);
    QTest::newRow("chi-square help at 1024x600")
        << QSize(702, 656) << QSize(1024, 600) << QSize(717, 600);
    QTest::newRow("help at 800x600: both bars")
        << QSize(863, 621) << QSize(800, 600) << QSize(800, 600);
    // 790 fits alone, but 790 + 15 = 805 exceeds 800, so the width is capped too and a horizontal
    // bar is needed as well.
    QTest::newRow("the vertical bar leaves too little width")
        << QSize(790, 621) << QSize(800, 600) << QSize(800, 600);
    // Only the width overflows: it is capped to 800, and the horizontal bar adds 15 to the height,
    // 400 + 15 = 415.
    QTest::newRow("only too wide") << QSize(863, 400) << QSize(800, 600) << QSize(800, 415);
    QTest::newRow("chi-square help at scale 2")
        << QSize(702, 656) << QSize(640, 400) << QSize(640, 400);
}

void WindowPlacementTest::scrolledSize()
{
    QFETCH(QSize, content);
    QFETCH(QSize, available);
    QFETCH(QSize, window);
    // Scroll bars are taken as 15 pixels wide in every row.
    QCOMPARE(scrolledWindowSize(content, available, 15), window);
}

// A details window beside the main window. The main window's frame is 460 x 490 at its
// centred place; its results list stands at 105, 321 in its content, 30 below the frame's
// top (the menu bar), 266 x 100.
void WindowPlacementTest::besideOwner_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    const QSize minimum(400, 200);
    const QSize large(1116, 1000);
    const auto listOf = [](const QRect &owner) {
        // The list rectangle, in screen coordinates, sits at the owner's top-left plus the content
        // offset, the 30 of the menu bar and the list's own place.
        return QRect(owner.left() + 105, owner.top() + 30 + 321, 266, 100);
    };
    const QRect main1920(730, 295, 460, 490);
    // The owner's right edge is 730 + 460 = 1190, and 1190 + 700 = 1890 fits in 1920, so the
    // window sits there, top-aligned with the owner.
    QTest::newRow("room on the right") << QSize(700, 700) << minimum << main1920 << listOf(main1920)
                                       << QRect(0, 0, 1920, 1080) << QRect(1190, 295, 700, 700);
    const QRect mainRight(1000, 100, 460, 490);
    // On the right, 1460 + 700 would pass 1920, so the window takes the left side at 1000 − 700 =
    // 300.
    QTest::newRow("room on the left only")
        << QSize(700, 700) << minimum << mainRight << listOf(mainRight) << QRect(0, 0, 1920, 1080)
        << QRect(300, 100, 700, 700);
    const QRect mainTop(410, 0, 460, 490);
    // The window goes under the owner at y 490, and is moved left to 1280 − 1100 = 180 so it ends
    // at the screen's right edge.
    QTest::newRow("room below only") << QSize(1100, 500) << minimum << mainTop << listOf(mainTop)
                                     << QRect(0, 0, 1280, 1024) << QRect(180, 490, 1100, 500);
    // Beside the window no room takes it: the largest room clear of the list is above
    // it, 521 high, where all of the window's width shows.
    const QRect main1280(410, 170, 460, 490);
    // The list's top is 170 + 30 + 321 = 521, so the room above it is 521 high, and the 1116-wide
    // window is right-aligned at 1280 − 1116 = 164.
    QTest::newRow("1280x800: above the list") << large << minimum << main1280 << listOf(main1280)
                                              << QRect(0, 0, 1280, 800) << QRect(164, 0, 1116, 521);
    const QRect main1024(282, 70, 460, 490);
    // Here the list's top is 70 + 351 = 421, and the width is capped at the screen's 1024.
    QTest::newRow("1024x600: above the list") << large << minimum << main1024 << listOf(main1024)
                                              << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 421);
    // The list moves down to 536, but the area starts at 30, so the room above is 536 − 30 = 506
    // high.
    QTest::newRow("a panel on top")
        << large << minimum << main1280.translated(0, 15) << listOf(main1280.translated(0, 15))
        << QRect(0, 30, 1280, 770) << QRect(164, 30, 1116, 506);
    // No room clear of the list takes even the minimum: over the main window.
    const QRect mainScaled(90, 0, 460, 490);
    const QRect listHigh(195, 30, 266, 100);
    // Above the list is 30 high and below it 270, both under the minimum height of 300. Left of it
    // is 195 wide and right of it 179, both under 400. So the window takes the whole area.
    QTest::newRow("no room: capped to the screen")
        << large << QSize(400, 300) << mainScaled << listHigh << QRect(0, 0, 640, 400)
        << QRect(0, 0, 640, 400);
    // With an empty list only the screen limits the window. It keeps the owner's top of 170 and is
    // right-aligned at 1280 − 700 = 580.
    QTest::newRow("nothing to keep clear") << QSize(700, 300) << minimum << main1280 << QRect()
                                           << QRect(0, 0, 1280, 800) << QRect(580, 170, 700, 300);
}

void WindowPlacementTest::besideOwner()
{
    QFETCH(QSize, window);
    QFETCH(QSize, minimum);
    QFETCH(QRect, owner);
    QFETCH(QRect, list);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    // The global qualifier picks the free function, since this slot has the same name.
    const QRect frame = ::besideOwner(window, minimum, owner, list, available);
    QCOMPARE(frame, placed);
    QVERIFY(available.contains(frame));
    // The list stays in view wherever a room clear of it takes the window.
    if (!list.isEmpty() && frame != available)
        QVERIFY(!frame.intersects(list));
}

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
