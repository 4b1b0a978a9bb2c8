#include "accessibletree.h"
#include "combine/combinewindow.h"
#include "combine/forestplot.h"
#include "infowindows/aboutwindow.h"
#include "infowindows/chisquarehelpwindow.h"
#include "infowindows/helpwindow.h"
#include "mainwindowfixture.h"
#include "shell/menubar.h"
#include "shell/savebeforequitdialog.h"
#include "widgets/numberonlyeditfield.h"

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// What a screen reader says: every control, results row, menu item and window named.
class AccessibilityTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void everyControlOfTheMainWindowIsNamed();
    void controlNamesAndRoles_data();
    void controlNamesAndRoles();
    void countBoxNamesFollowTheLabels();
    void resultRowsReadAsShownWithTheExactProbability();
    void hiddenMenuItemsAreNotExposed();
    void otherWindowsAreNamed_data();
    void otherWindowsAreNamed();
    void savePromptIsNamed();
    void combinedWindowIsReadWhole();
};

void AccessibilityTest::everyControlOfTheMainWindowIsNamed()
{
    const QList<Element> elements = checkAllNamed(m_window);
    QVERIFY(!elements.isEmpty());
    QStringList countBoxes;
    for (const Element &e : elements) {
        if (qobject_cast<NumberOnlyEditField *>(e.object))
            countBoxes << e.name;
    }
    QCOMPARE(countBoxes.size(), 10); // hidden boxes too, for when their rows show
    QCOMPARE(QSet<QString>(countBoxes.begin(), countBoxes.end()).size(), 10);
}

void AccessibilityTest::controlNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const auto add = [](const char *control, QAccessible::Role role, const char *name) {
        QTest::newRow(control) << control << role << name;
    };
    add("countBox0", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 1\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 1\u2069 (box A)");
    add("countBox1", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 1\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 2\u2069 (box B)");
    add("countBox2", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 2\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 1\u2069 (box C)");
    add("countBox3", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 2\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 2\u2069 (box D)");
    add("countBox4", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 3\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 1\u2069 (box E)");
    add("countBox9", QAccessible::EditableText,
        "Count for \u2068Variable 2\u2069 \u2068Category 5\u2069, \u2068Variable 1\u2069 "
        "\u2068Category 2\u2069 (box J)");
    add("resultsList", QAccessible::List, "ChiSquare results");
    add("calculateButton", QAccessible::PushButton, "Calculate");
    add("resultsHeading", QAccessible::StaticText, "ChiSquare results");
    add("tableShapeHeading", QAccessible::StaticText, "2 X n");
    add("tableSizeBox", QAccessible::ComboBox, "Table size");
    add("columnVariable", QAccessible::EditableText, "Name of the column variable");
    add("columnName0", QAccessible::EditableText, "Name of column 1");
    add("columnName1", QAccessible::EditableText, "Name of column 2");
    add("rowVariable", QAccessible::EditableText, "Name of the row variable");
    add("rowName0", QAccessible::EditableText, "Name of row 1");
    add("rowName4", QAccessible::EditableText, "Name of row 5");
}

void AccessibilityTest::controlNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    auto *widget = m_window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(node->role(), role);
    QCOMPARE(node->text(QAccessible::Name), name);
    if (role != QAccessible::StaticText)
        QVERIFY2(!node->text(QAccessible::Description).isEmpty(), qPrintable(control));
}

void AccessibilityTest::countBoxNamesFollowTheLabels()
{
    m_window->columnVariable()->setText("Smoker");
    QTest::keyClicks(m_window->columnName(1), " (no)");
    m_window->rowVariable()->setText("Age");
    m_window->rowName(1)->setText("30-44");
    QCOMPARE(nameOf(m_window->countBox(3)),
             "Count for \u2068Age\u2069 \u206830-44\u2069, \u2068Smoker\u2069 \u2068Category 2 "
             "(no)\u2069 (box D)");
    QCOMPARE(nameOf(m_window->countBox(0)), "Count for \u2068Age\u2069 \u2068Category 1\u2069, "
                                            "\u2068Smoker\u2069 \u2068Category 1\u2069 (box A)");
    // Texts that look like placeholders stay as typed.
    m_window->columnName(0)->setText("%2 & <b>");
    QCOMPARE(nameOf(m_window->countBox(2)), "Count for \u2068Age\u2069 \u206830-44\u2069, "
                                            "\u2068Smoker\u2069 \u2068%2 & <b>\u2069 (box C)");
}

void AccessibilityTest::resultRowsReadAsShownWithTheExactProbability()
{
    calculate({"10", "20", "30", "40"});
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_window->resultsList());
    QStringList names, descriptions;
    for (int i = 0; i < list->childCount(); ++i) {
        names << list->child(i)->text(QAccessible::Name);
        descriptions << list->child(i)->text(QAccessible::Description);
    }
    QCOMPARE(names, (QStringList{"1******", "Chi-Square = 0.44 (with 1 d.f.)", "Phi        = 0.06",
                                 "Probability > 0.1", "End of data set 1"}));
    // 25/56 with 1 d.f.: erfc(sqrt(25/112)) = 0.50404.
    const QString exact =
        "Exact upper-tail probability of chi-square 0.4464 with 1 d.f.: p = 0.504";
    QCOMPARE(descriptions, QStringList(5, exact));
}

void AccessibilityTest::hiddenMenuItemsAreNotExposed()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_bar);
    QStringList menus;
    for (int i = 0; i < bar->childCount(); ++i)
        menus << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(menus, (QStringList{"File", "Edit", "Info", "Analysis"}));

    const QList<QPair<QString, QStringList>> expected = {
        {"FileMenu",
         {"Save as text", "Export data sets as CSV…", "Page Setup", "Print", "Quit", "",
          "Open Data Sets…"}},
        {"EditMenu", {"Undo", "", "Cut", "Copy", "Paste", "Clear"}},
        {"Infomenu", {"Using Veldran", "Chi Squared analysis", "About Veldran"}},
        {"AnalysisMenu", {"Combine Data Sets…", "Stratified Analysis…"}},
    };
    for (const auto &[menuName, items] : expected) {
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m_bar->menu(menuName));
        QStringList names;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface *item = menu->child(i);
            names << item->text(QAccessible::Name);
            if (item->text(QAccessible::Name).isEmpty())
                QCOMPARE(item->role(), QAccessible::Separator);
        }
        QCOMPARE(names, items);
    }
}

void AccessibilityTest::otherWindowsAreNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("about") << "about" << QStringList{};
    QTest::newRow("help") << "help" << QStringList{};
    QTest::newRow("chi-square analysis")
        << "analysis"
        << QStringList{
               "Formula: chi-square is the sum over all cells of (O \u2212 E) squared over E",
               "A 2x2 contingency table: a and b in row 1, c and d in row 2, with the row "
               "and column totals and the grand total",
               "Formula: chi-square equals N times (ad \u2212 bc) squared, divided by "
               "(a + b)(c + d)(a + c)(b + d)"};
}

void AccessibilityTest::otherWindowsAreNamed()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, pictures);

    QWidget *window = kind == "about"  ? static_cast<QWidget *>(m_infoWindows.showAbout())
                      : kind == "help" ? static_cast<QWidget *>(m_infoWindows.showHelp())
                                       : m_infoWindows.showChiSquareHelp();
    const QList<Element> elements = checkAllNamed(window);
    QVERIFY(!elements.isEmpty());
    QVERIFY(!elements.first().name.isEmpty()); // the window, by its title
    QStringList graphics;
    for (const Element &e : elements) {
        if (e.role == QAccessible::Graphic)
            graphics << e.name;
    }
    QCOMPARE(graphics, pictures);
    if (kind == "about")
        QVERIFY(elements.first().description.contains("version 1.1"));
    window->close();
    processDeletions();
}

// The window of strata combined: every control named, every cell of its tables read as
// shown (an empty one as "empty"), the forest plot with its numbers in words.
void AccessibilityTest::combinedWindowIsReadWhole()
{
    CombineWindow *window = CombineWindow::showForStrata(
        m_window, m_window->resultsList(), m_window->exactTests(), {}, {}, m_window->tableLabels());
    QVERIFY(window->pasteStrata("Rabbit 1,Cured,Not\nP,0,0\nN,6,5\n\n3 0\n3 6\n"));
    QTRY_VERIFY(!window->computing());
    const QList<Element> elements = checkAllNamed(window);
    QCOMPARE(elements.first().role, QAccessible::Window);
    QCOMPARE(elements.first().name, "Stratified analysis");
    QStringList tables;
    for (const Element &e : elements) {
        if (e.role == QAccessible::Table)
            tables << e.name;
    }
    QCOMPARE(tables.first(), "Strata");
    QVERIFY(tables.contains("Each stratum"));
    QVERIFY(tables.contains("Tests over the strata"));
    QAccessibleInterface *eachStratum = nullptr;
    for (const Element &e : elements) {
        if (e.role == QAccessible::Table && e.name == "Each stratum")
            eachStratum = QAccessible::queryAccessibleInterface(e.object);
    }
    QVERIFY(eachStratum && eachStratum->tableInterface());
    QAccessibleTableInterface *cells = eachStratum->tableInterface();
    // Rabbit 1 has an empty row: no odds ratio, and its empty interval read as "empty".
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), "Rabbit 1");
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), "none");
    QCOMPARE(cells->cellAt(0, 2)->text(QAccessible::Name), "empty");
    bool plot = false;
    for (const Element &e : elements) {
        if (qobject_cast<ForestPlot *>(e.object)) {
            plot = true;
            QVERIFY2(e.description.startsWith("«\u2068Rabbit 1\u2069»: no odds ratio (an empty "
                                              "row or column); «\u2068Stratum 2\u2069»: 13.0"),
                     qPrintable(e.description));
        }
    }
    QVERIFY(plot);
    window->close();
    processDeletions();
}

void AccessibilityTest::savePromptIsNamed()
{
    SaveBeforeQuitDialog prompt(m_window);
    prompt.show();
    const QList<Element> elements = checkAllNamed(&prompt);
    QVERIFY(!elements.isEmpty());
    QCOMPARE(elements.first().name, "Save before quitting");
    QCOMPARE(elements.first().description,
             "Do you want to save your data and analyses as a text file?");
    QCOMPARE(nameOf(prompt.yesButton()), "Yes");
    QCOMPARE(nameOf(prompt.noButton()), "No");
    prompt.hide();
}
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
