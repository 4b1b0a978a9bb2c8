#include "combine/combinewindow.h"
#include "combine/forestplot.h"
#include "details/detailswindow.h"
#include "details/proportionchart.h"
#include "infowindows/informationwindows.h"
#include "shell/mainwindow.h"
#include "shell/resultslist.h"
#include "shell/savebeforequitdialog.h"
#include "widgets/numberonlyeditfield.h"
#include "widgets/windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Every window of the program on the screen this test runs on. CTest runs it on screens
// of several sizes and scale factors (tests/CMakeLists.txt): each window keeps its own
// place where it fits the screen's usable part, and is moved onto it where it does not.

namespace
{

QScreen *screen()
{
    return QGuiApplication::primaryScreen();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowsOnScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowsStayOnScreen_data();
    void windowsStayOnScreen();
    void helpWindowsScrollWhereTheyDoNotFit_data();
    void helpWindowsScrollWhereTheyDoNotFit();
    void mainWindowScrollsWhereItDoesNotFit();
    void detailsWindowFitsTheScreen_data();
    void detailsWindowFitsTheScreen();
    void combinedWindowFitsTheScreen_data();
    void combinedWindowFitsTheScreen();

private:
    QWidget *open(const QString &kind);

    QPointer<MainWindow> m_main;
    QPointer<SaveBeforeQuitDialog> m_prompt;
    InformationWindows m_infoWindows;
};

// The offscreen platform cannot raise windows and says so on every show.
void WindowsOnScreenTest::initTestCase()
{
    static QtMessageHandler forward = nullptr;
    forward = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message != QLatin1String("This plugin does not support raise()"))
                forward(type, context, message);
        });
    qInfo("screen %s, usable %s, scale %g", qPrintable(describe(screen()->geometry())),
          qPrintable(describe(screen()->availableGeometry())), screen()->devicePixelRatio());
}

void WindowsOnScreenTest::cleanup()
{
    delete m_prompt;
    delete m_main;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *WindowsOnScreenTest::open(const QString &kind)
{
    if (kind == QLatin1String("main")) {
        m_main = new MainWindow;
        m_main->show();
        return m_main;
    }
    if (kind == QLatin1String("save prompt")) {
        m_prompt = new SaveBeforeQuitDialog;
        m_prompt->show(); // shown without waiting, so the test goes on
        return m_prompt;
    }
    if (kind == QLatin1String("about"))
        return m_infoWindows.showAbout();
    if (kind == QLatin1String("help"))
        return m_infoWindows.showHelp();
    return m_infoWindows.showChiSquareHelp();
}

void WindowsOnScreenTest::windowsStayOnScreen_data()
{
    using namespace Placement;
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("main") << "main" << kMainWindowA << kMainWindowB;
    QTest::newRow("save prompt") << "save prompt" << kSaveBeforeQuitA << kSaveBeforeQuitB;
    QTest::newRow("about") << "about" << kAboutWindowA << kAboutWindowB;
    QTest::newRow("help") << "help" << kHelpWindowA << kHelpWindowB;
    QTest::newRow("chi-square help") << "chi" << kChiSquareHelpWindowA << kChiSquareHelpWindowB;
}

void WindowsOnScreenTest::windowsStayOnScreen()
{
    QFETCH(QString, kind);
    QFETCH(int, a);
    QFETCH(int, b);

    QWidget *window = open(kind);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QPoint placed = placementTopLeft(screen()->geometry().size(), a, b);
    const QByteArray where = describe(frame).toLatin1() + " on " + describe(available).toLatin1();

    if (available.contains(QRect(placed, frame.size())))
        QCOMPARE(frame.topLeft(), placed);
    // No window is larger than the screen's usable part, and it lies wholly on it.
    QVERIFY2(available.contains(frame), where);

    if (m_main && window == m_main) {
        const QRect menuBar(m_main->menuBar()->mapToGlobal(QPoint(0, 0)),
                            m_main->menuBar()->size());
        QVERIFY2(available.contains(menuBar), qPrintable(describe(menuBar)));
    }
}

void WindowsOnScreenTest::helpWindowsScrollWhereTheyDoNotFit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("content");
    QTest::newRow("help") << "help" << QSize(863, 621);
    QTest::newRow("chi-square help") << "chi" << QSize(702, 656);
}

// The content keeps its size and layout; the window is no larger than the screen's usable
// part, and every text and picture can be scrolled fully into view.
void WindowsOnScreenTest::helpWindowsScrollWhereTheyDoNotFit()
{
    QFETCH(QString, kind);
    QFETCH(QSize, content);

    QWidget *window = open(kind);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize available = screen()->availableGeometry().size();
    auto *scrollArea = window->findChild<QScrollArea *>();
    QVERIFY(scrollArea);
    QCOMPARE(scrollArea->widget()->size(), content);
    QVERIFY(window->width() <= available.width() && window->height() <= available.height());

    const bool fits =
        content.width() <= available.width() && content.height() <= available.height();
    if (fits)
        QCOMPARE(window->size(), content);
    QCOMPARE(scrollArea->verticalScrollBar()->isVisible(),
             content.height() > scrollArea->viewport()->height());
    QCOMPARE(scrollArea->horizontalScrollBar()->isVisible(),
             content.width() > scrollArea->viewport()->width());

    const QRect viewport = scrollArea->viewport()->rect();
    const QList<QLabel *> controls = scrollArea->widget()->findChildren<QLabel *>();
    QVERIFY(controls.size() >= 3);
    for (QLabel *control : controls) {
        scrollArea->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(scrollArea->viewport(), QPoint(0, 0)), control->size());
        if (control->width() <= viewport.width() && control->height() <= viewport.height())
            QVERIFY2(viewport.contains(shown),
                     qPrintable(control->objectName() + " " + describe(shown) + " in " +
                                describe(viewport)));
    }
}

// Where the main window does not fit, at a large scale factor, its content scrolls and
// every control can be reached; where it fits, it has no scroll area at all.
void WindowsOnScreenTest::mainWindowScrollsWhereItDoesNotFit()
{
    QWidget *window = open(QStringLiteral("main"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize available = screen()->availableGeometry().size();
    auto *scrollArea = m_main->findChild<QScrollArea *>();
    const QSize content(460, 460);
    if (QRect(QPoint(0, 0), available)
            .contains(m_main->frameGeometry().translated(-m_main->frameGeometry().topLeft())) &&
        !scrollArea) {
        QCOMPARE(m_main->centralWidget()->size(), content);
        return;
    }
    QVERIFY(scrollArea);
    QCOMPARE(scrollArea->widget()->size(), content);
    QVERIFY(m_main->width() <= available.width() && m_main->height() <= available.height());

    const QRect viewport = scrollArea->viewport()->rect();
    for (QWidget *control :
         scrollArea->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(m_main))
            continue;
        // The whole control, not only a text field's cursor as ensureWidgetVisible() does.
        const QPoint centre = control->geometry().center();
        scrollArea->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                                  control->height() / 2 + 1);
        const QRect shown(control->mapTo(scrollArea->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(viewport.contains(shown),
                 qPrintable(control->objectName() + QLatin1Char(' ') + describe(shown)));
    }
    // The keyboard brings the control it reaches into view: Tab from box D reaches the
    // results list, at the bottom, third.
    scrollArea->ensureVisible(0, 0);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    m_main->countBox(3)->setFocus(Qt::TabFocusReason);
    for (int key = 0; key < 3; ++key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_main->resultsList());
    const QRect list(m_main->resultsList()->mapTo(scrollArea->viewport(), QPoint(0, 0)),
                     m_main->resultsList()->size());
    QVERIFY2(viewport.contains(list), qPrintable(describe(list)));
}

void WindowsOnScreenTest::detailsWindowFitsTheScreen_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::newRow("names as they come") << 0;
    QTest::newRow("names of 10,000 characters") << 10000;
}

// A data set's details window lies wholly on the screen's usable part with its Copy
// button, whatever the length of the names, beside the main window and clear of its
// results list; its chart shows 0 to 100 % in the width the window gives it.
void WindowsOnScreenTest::detailsWindowFitsTheScreen()
{
    QFETCH(int, nameLength);
    open(QStringLiteral("main"));
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    for (const auto &[box, count] : {std::pair{0, "20"}, {1, "10"}, {2, "12"}, {3, "25"}})
        m_main->countBox(box)->setText(QString::fromLatin1(count));
    m_main->calculateButton()->click();
    QCOMPARE(m_main->dataSets().count(), 1);
    if (nameLength > 0) {
        m_main->columnName(0)->setText(QString(nameLength, QLatin1Char('W')));
        m_main->rowName(1)->setText(QStringLiteral("Control ") +
                                    QString(nameLength, QLatin1Char('M')));
    }
    DetailsWindow *details =
        DetailsWindow::showForDataSet(m_main, m_main->resultsList(), m_main->exactTests(), 1,
                                      m_main->dataSets().table(1), m_main->tableLabels());
    QVERIFY(QTest::qWaitForWindowExposed(details));

    const QRect available = screen()->availableGeometry();
    const QRect frame = details->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
    auto *copy = details->findChild<QPushButton *>();
    QVERIFY(details->rect().contains(QRect(copy->mapTo(details, QPoint(0, 0)), copy->size())));
    for (const QComboBox *choice : details->findChildren<QComboBox *>())
        QVERIFY2(choice->width() <= 300, qPrintable(QString::number(choice->width())));

    auto *scrollArea = details->findChild<QScrollArea *>();
    const auto *chart = details->findChild<ProportionChart *>();
    QCOMPARE(scrollArea->horizontalScrollBar()->value(), 0);
    const QRect chartShown(chart->mapTo(scrollArea->viewport(), QPoint(0, 0)), chart->size());
    QVERIFY2(chartShown.left() >= 0 && chartShown.right() < scrollArea->viewport()->width(),
             qPrintable(describe(chartShown)));

    const QRect list(m_main->resultsList()->mapToGlobal(QPoint(0, 0)),
                     m_main->resultsList()->size());
    QVERIFY2(!frame.intersects(list), qPrintable(describe(frame) + " over " + describe(list)));
}

void WindowsOnScreenTest::combinedWindowFitsTheScreen_data()
{
    QTest::addColumn<int>("strata");
    QTest::addColumn<int>("nameLength");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("five strata") << 5 << 0;
    QTest::newRow("five strata, names of 10,000 characters") << 5 << 10000;
}

// A window of strata combined lies wholly on the screen's usable part with its Copy
// button, empty or with strata, whatever the length of the names, beside the main window
// and clear of its results list; its forest plot shows in the width the window gives it.
void WindowsOnScreenTest::combinedWindowFitsTheScreen()
{
    QFETCH(int, strata);
    QFETCH(int, nameLength);
    open(QStringLiteral("main"));
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    if (nameLength > 0) {
        m_main->columnName(0)->setText(QString(nameLength, QLatin1Char('W')));
        m_main->rowName(1)->setText(QStringLiteral("Control ") +
                                    QString(nameLength, QLatin1Char('M')));
    }
    std::vector<qint64> dataSets;
    std::vector<Analysis::Table> tables;
    for (int stratum = 0; stratum < strata; ++stratum) {
        dataSets.push_back(stratum + 1);
        tables.push_back(Analysis::Table{2, {{{20.0 + stratum, 10}, {12, 25.0 + 3 * stratum}}}});
    }
    CombineWindow *window =
        CombineWindow::showForStrata(m_main, m_main->resultsList(), m_main->exactTests(), dataSets,
                                     tables, m_main->tableLabels());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QRect available = screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
    auto *copy = window->findChild<QPushButton *>();
    QCOMPARE(copy->text(), QStringLiteral("&Copy"));
    QVERIFY(window->rect().contains(QRect(copy->mapTo(window, QPoint(0, 0)), copy->size())));
    for (const QComboBox *choice : window->findChildren<QComboBox *>())
        QVERIFY2(choice->width() <= 300, qPrintable(QString::number(choice->width())));

    auto *scrollArea = window->findChild<QScrollArea *>();
    const auto *forest = window->findChild<ForestPlot *>();
    QCOMPARE(forest->isVisibleTo(window), strata > 0);
    QCOMPARE(scrollArea->horizontalScrollBar()->value(), 0);
    if (strata > 0) {
        const QRect forestShown(forest->mapTo(scrollArea->viewport(), QPoint(0, 0)),
                                forest->size());
        QVERIFY2(forestShown.left() >= 0 && forestShown.right() < scrollArea->viewport()->width(),
                 qPrintable(describe(forestShown)));
    }

    const QRect list(m_main->resultsList()->mapToGlobal(QPoint(0, 0)),
                     m_main->resultsList()->size());
    QVERIFY2(!frame.intersects(list), qPrintable(describe(frame) + " over " + describe(list)));
}

QTEST_MAIN(WindowsOnScreenTest)
#include "tst_windowsonscreen.moc"
