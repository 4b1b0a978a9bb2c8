/*
 * Checks the about, help and chi-square windows as top-level windows, along with the pictures they
 * use. The window tests show a window by kind through the fixture and check its title, fixed size,
 * flags and position from placementTopLeft. They also check that showing it again returns the same
 * widget without moving it, that a closed window is deleted and replaced at the placed position,
 * and that all three can be open together. The picture tests check that Pictures gives one shared
 * pixmap per file and that a PictureCache tries a missing file again. They also check that a
 * loaded picture outlives its file and that the about window paints exactly the splash.
 */
#include "infowindows/pictures.h"
#include "infowindowsfixture.h"
#include "pixelcompare.h"
#include "widgets/windowplacement.h"

#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

// The information windows as windows: their properties, their one instance each and
// their pictures. CTest runs this on a screen of 1280 x 800, where they all fit.

namespace
{

// Expected positions come from the primary screen's size, so the rows follow whatever screen the
// test runs on.
QPoint placedAt(int a, int b)
{
    return placementTopLeft(QGuiApplication::primaryScreen()->geometry().size(), a, b);
}

} // namespace

class InfoWindowsTest : public InfoWindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { silenceRaiseWarnings(); }
    void init() { watchDialogs(); }
    void cleanup() { closeAll(); }

    void windowProperties_data();
    void windowProperties();
    void showingAgainRaisesTheSameWindowInPlace_data();
    void showingAgainRaisesTheSameWindowInPlace();
    void closedWindowIsReplacedByANewPlacedOne_data();
    void closedWindowIsReplacedByANewPlacedOne();
    void allThreeOpenTogether();

    void picturesLoadFromResources_data();
    void picturesLoadFromResources();
    void missingPictureIsTriedAgain();
    void aboutWindowPaintsSplash();
};

void InfoWindowsTest::windowProperties_data()
{
    using namespace Placement;
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");

    // The about window's size equals the splash picture's, 284 x 174, checked in
    // picturesLoadFromResources.
    QTest::newRow("about") << "about"
                           << "About Veldran" << QSize(284, 174)
                           << placedAt(kAboutWindowA, kAboutWindowB);
    QTest::newRow("help") << "help"
                          << "Using Veldran" << QSize(863, 621)
                          << placedAt(kHelpWindowA, kHelpWindowB);
    QTest::newRow("chi-square") << "chi"
                                << "Chi-square analysis" << QSize(702, 656)
                                << placedAt(kChiSquareHelpWindowA, kChiSquareHelpWindowB);
}

void InfoWindowsTest::windowProperties()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);

    QWidget *w = showWindow(kind);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), title);
    QVERIFY(w->isWindow());
    // Equal minimum and maximum sizes leave the window no room to be resized.
    QCOMPARE(w->size(), size);
    QCOMPARE(w->minimumSize(), size);
    QCOMPARE(w->maximumSize(), size);
    QCOMPARE(w->pos(), position);

    const Qt::WindowFlags flags = w->windowFlags();
    // With CustomizeWindowHint, only the hints set explicitly are shown, so close must be the only
    // title-bar button.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));

    // The window must not block the others, yet showing it must make it the active window.
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::activeWindow(), w);
}

void InfoWindowsTest::showingAgainRaisesTheSameWindowInPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("other");
    // Each row shows a second kind in between, so the first window is no longer active when it is
    // shown again. The three rows cycle through every kind.
    QTest::newRow("about") << "about"
                           << "help";
    QTest::newRow("help") << "help"
                          << "chi";
    QTest::newRow("chi-square") << "chi"
                                << "about";
}

void InfoWindowsTest::showingAgainRaisesTheSameWindowInPlace()
{
    QFETCH(QString, kind);
    QFETCH(QString, other);

    QWidget *first = showWindow(kind);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // Moving the window away from its placed position shows that showing it again does not place
    // it anew.
    first->move(first->pos() + QPoint(31, 17)); // the user moved it
    const QPoint moved = first->pos();
    QWidget *inFront = showWindow(other);
    // QTRY_COMPARE waits, because activation arrives through window-system events.
    QTRY_COMPARE(QApplication::activeWindow(), inFront);

    QWidget *again = showWindow(kind);
    QCOMPARE(again, first);
    QCOMPARE(again->pos(), moved);
    QTRY_COMPARE(QApplication::activeWindow(), again);
    // Only the window for kind and the one for other; a duplicate instance would make three.
    QCOMPARE(visibleWindows().size(), 2);
}

void InfoWindowsTest::closedWindowIsReplacedByANewPlacedOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("deletedBeforeShowing");
    for (const char *kind : {"about", "help", "chi"}) {
        QTest::addRow("%s, deleted before showing again", kind) << kind << true;
        QTest::addRow("%s, shown again at once after closing", kind) << kind << false;
    }
}

void InfoWindowsTest::closedWindowIsReplacedByANewPlacedOne()
{
    QFETCH(QString, kind);
    QFETCH(bool, deletedBeforeShowing);

    QPointer<QWidget> first = showWindow(kind);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const QPoint placed = first->pos();
    first->move(placed + QPoint(40, 40));
    QVERIFY(first->close());
    // The first case waits until the old window is deleted. The second shows the window again
    // while that deletion is still pending, and must still get a new window rather than the
    // closing one.
    if (deletedBeforeShowing) {
        processDeletions();
        QVERIFY(first.isNull());
    }

    QPointer<QWidget> second = showWindow(kind);
    QVERIFY(second != first);
    processDeletions();
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QVERIFY(second->isVisible());
    // The new window appears at the placed position, not where the old one was moved.
    QCOMPARE(second->pos(), placed);
    QCOMPARE(visibleWindows().size(), 1);
    QCOMPARE(showWindow(kind), second.data());
}

void InfoWindowsTest::allThreeOpenTogether()
{
    QPointer<QWidget> about = showWindow("about");
    QPointer<QWidget> help = showWindow("help");
    QPointer<QWidget> chi = showWindow("chi");
    QCOMPARE(visibleWindows().size(), 3);

    // Closing one window deletes only that window; the other two stay open.
    help->close();
    processDeletions();
    QVERIFY(help.isNull());
    QVERIFY(about && about->isVisible());
    QVERIFY(chi && chi->isVisible());
}

void InfoWindowsTest::picturesLoadFromResources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("namedKey");

    // namedKey comes from the named accessor. An equal key shows that picture(file) and the
    // accessor hand out one shared pixmap.
    QTest::newRow("splash") << "splash.jpg" << QSize(284, 174) << Pictures::splash().cacheKey();
    QTest::newRow("contingency table")
        << "contingency_table.jpg" << QSize(434, 96) << Pictures::contingencytable().cacheKey();
    QTest::newRow("chi") << "chi.jpg" << QSize(122, 59) << Pictures::chi().cacheKey();
    QTest::newRow("easy formula") << "easyformula.jpg" << QSize(288, 64)
                                  << Pictures::easyformula().cacheKey();
}

// Each picture is loaded once and every later use gets the same one.
void InfoWindowsTest::picturesLoadFromResources()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(qint64, namedKey);

    const QPixmap picture = Pictures::picture(file);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.cacheKey(), namedKey);
    QCOMPARE(Pictures::picture(file).cacheKey(), picture.cacheKey());
}

void InfoWindowsTest::missingPictureIsTriedAgain()
{
    QVERIFY(Pictures::picture(QStringLiteral("missing.jpg")).isNull());
    QVERIFY(Pictures::picture(QStringLiteral("missing.jpg")).isNull());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A cache over its own empty folder, so a file can appear after the first lookup has failed.
    PictureCache cache(dir.path());
    QVERIFY(cache.picture(QStringLiteral("late.jpg")).isNull());

    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    // The file is saved after the failed lookup. Loading it on the next call shows the failure was
    // not remembered.
    QVERIFY(image.save(dir.filePath(QStringLiteral("late.jpg")), "JPG"));
    const QPixmap loaded = cache.picture(QStringLiteral("late.jpg"));
    QCOMPARE(loaded.size(), QSize(20, 10));

    // Once held, the picture no longer depends on the file.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("late.jpg"))));
    QCOMPARE(cache.picture(QStringLiteral("late.jpg")).cacheKey(), loaded.cacheKey());
}

void InfoWindowsTest::aboutWindowPaintsSplash()
{
    auto *about = m_windows.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(255, 251, 241));
    QCOMPARE(about->backdrop().cacheKey(), Pictures::splash().cacheKey());

    // Both images are converted to RGB32 before comparing; an empty difference string means the
    // grabbed window matches the splash.
    const QImage shown = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage splash = Pictures::splash().toImage().convertToFormat(QImage::Format_RGB32);
    const QString difference = pixelDifference(shown, splash);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(InfoWindowsTest)
#include "tst_infowindows.moc"
