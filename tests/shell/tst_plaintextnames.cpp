/*
 * Gives every name field of the main window markup, including an img tag whose source is a FIFO,
 * then opens each window that shows names and requires its labels, widget tool tips, item tool
 * tips and header tool tips to show that text plainly. init opens a new window and enters the
 * names; each test brings up one window and passes it to checkShownAsText, which raises every tool
 * tip through checkToolTip. One FIFO made in initTestCase serves all tests, and cleanup checks
 * after each one that it was never opened.
 */
#include "combine/combinewindow.h"
#include "details/detailswindow.h"
#include "fifotrap.h"
#include "mainwindowfixture.h"
#include "shell/app.h"
#include "shell/savebeforequitdialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

// Names are the user's text, whatever they hold. Every name field of the main window is
// given markup, a picture among it whose source is a FIFO that hangs whoever opens it to
// read, and then every window that shows names opens: nothing is taken as markup, no
// label, no tool tip; the FIFO is never opened; the names show character for character.
class PlainTextNamesTest : public MainWindowFixture
{
    Q_OBJECT

public:
    explicit PlainTextNamesTest(App &app) : m_app(app) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowShowsTheNamesAsTyped();
    void detailsWindowShowsTheNamesAsText();
    void combinedWindowShowsTheNamesAsText();
    void refusedTableWarningShowsTheNamesAsText();
    void otherWindowsTakeNothingAsMarkup_data();
    void otherWindowsTakeNothingAsMarkup();
    void savePromptTakesNothingAsMarkup();

private:
    void enterMarkupNames();
    void checkShownAsText(QWidget *window);
    void checkToolTip(QWidget *widget, const QPoint &position, const QString &text);

    App &m_app;
    // Holds the FIFO for the whole run; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_folder;
    // The FIFO named picture in m_folder; cleanup requires its opened() count to be 0.
    std::unique_ptr<FifoTrap> m_fifo;
    // The name of every field of the main window, by the field's object name.
    QList<std::pair<const char *, QString>> m_names;
};

void PlainTextNamesTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_fifo = std::make_unique<FifoTrap>(m_folder.filePath("picture"));
    QVERIFY(m_fifo->made());
    // picture is an img tag whose source is the FIFO's path, so text rendered as rich text would
    // try to load the image from it.
    const QString picture = QStringLiteral("<img src=\"%1\">").arg(m_fifo->path());
    // The indices used below are 1 for columnName0, 4 for rowName0 and 5 for rowName1; each
    // field's markup differs, so every name can be told apart.
    m_names = {
        {"columnVariable", "<b>x</b>"},     {"columnName0", "<h1>BIG</h1>" + picture + "Cough"},
        {"columnName1", "<i>No</i> cough"}, {"rowVariable", picture},
        {"rowName0", "<b>x</b> Treated"},   {"rowName1", picture + "<b>Control</b>"},
        {"rowName2", "<u>Third</u>"}};
}

void PlainTextNamesTest::init()
{
    openProgram(m_app);
    enterMarkupNames();
}

void PlainTextNamesTest::cleanup()
{
    // Every other top-level window is closed first, and deletions are processed so those windows
    // are gone before the main window closes.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != m_window)
            window->close();
    }
    processDeletions();
    closeWindow();
    // This check runs after every test, so any test whose windows opened the FIFO fails here.
    QCOMPARE(m_fifo->opened(), 0);
}

void PlainTextNamesTest::enterMarkupNames()
{
    // Fields are found by object name and set directly.
    for (const auto &[field, name] : m_names)
        m_window->findChild<QLineEdit *>(field)->setText(name);
}

// What a window shows is taken as plain text throughout: no label is set to rich text or
// left to guess it, and every tool tip, of a widget or of an item, shows its text as it is.
void PlainTextNamesTest::checkShownAsText(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const Qt::TextFormat format = label->textFormat();
        // AutoText counts as markup when Qt would guess the text is rich, so a label passes only
        // with plain text, or with AutoText on text that looks plain.
        const bool markup = format == Qt::RichText || format == Qt::MarkdownText ||
                            (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QVERIFY2(!markup, qPrintable(label->text()));
    }
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is added because findChildren does not include it.
    widgets << window;
    for (QWidget *widget : widgets) {
        // Hidden widgets are skipped; each visible widget's tool tip is raised at its centre.
        if (!widget->toolTip().isEmpty() && widget->isVisible())
            checkToolTip(widget, widget->rect().center(), widget->toolTip());
    }
    for (QComboBox *choice : window->findChildren<QComboBox *>()) {
        // The popup is shown so its view has a window and item rectangles to raise tool tips over.
        choice->showPopup();
        QAbstractItemView *view = choice->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        for (int row = 0; row < choice->count(); ++row) {
            const QString text = choice->itemData(row, Qt::ToolTipRole).toString();
            // The index is taken in the combo box's model column, so visualRect finds the cell
            // that is shown.
            const QModelIndex index = view->model()->index(row, choice->modelColumn());
            if (!text.isEmpty())
                checkToolTip(view->viewport(), view->visualRect(index).center(), text);
        }
        choice->hidePopup();
    }
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        // Hidden views and views without a model are skipped; header views are left to the loop
        // below, which finds sections by position.
        if (!view->isVisible() || !view->model() || qobject_cast<QHeaderView *>(view))
            continue;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QString text = index.data(Qt::ToolTipRole).toString();
                if (!text.isEmpty())
                    checkToolTip(view->viewport(), view->visualRect(index).center(), text);
            }
        }
    }
    for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (!header->isVisible() || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            const QString text = header->model()
                                     ->headerData(section, header->orientation(), Qt::ToolTipRole)
                                     .toString();
            // middle is the centre of the section along the header; the other coordinate is half
            // the header's height or width.
            const int middle =
                header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
            if (!text.isEmpty())
                checkToolTip(header->viewport(),
                             header->orientation() == Qt::Horizontal
                                 ? QPoint(middle, header->height() / 2)
                                 : QPoint(header->width() / 2, middle),
                             text);
        }
    }
}

// Raises the tool tip at `position` as the mouse resting there does, and checks that it
// shows `text` as written.
void PlainTextNamesTest::checkToolTip(QWidget *widget, const QPoint &position, const QString &text)
{
    // Any tip already showing is hidden first so that it cannot satisfy the comparison.
    QToolTip::hideText();
    // The event carries the position local to the widget and its global place, as a resting mouse
    // would.
    QHelpEvent event(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
    // What the tip shows, read as it renders it.
    const auto shown = [] {
        // With no tip shown, QToolTip::text() is empty, so the comparison keeps waiting; text that
        // looks rich is rendered to plain text, so a tip that took the name as markup would lose
        // its tags and fail to match.
        if (!QToolTip::isVisible() || !Qt::mightBeRichText(QToolTip::text()))
            return QToolTip::text().simplified();
        QTextDocument document;
        document.setHtml(QToolTip::text());
        return document.toPlainText().simplified();
    };
    // QTRY_COMPARE retries for a while because the tip may appear after the event; both sides have
    // their whitespace simplified.
    QTRY_COMPARE(shown(), text.simplified());
    QToolTip::hideText();
}

void PlainTextNamesTest::mainWindowShowsTheNamesAsTyped()
{
    // The calculation makes a data set, so the names reach the results list and its tool tips.
    calculate({"20", "10", "12", "25"});
    QCOMPARE(m_window->dataSets().count(), 1);
    for (const auto &[field, name] : m_names)
        QCOMPARE(m_window->findChild<QLineEdit *>(field)->text(), name);
    // The third count box is in the second row, so its accessible name carries rowName1's text as
    // typed.
    QVERIFY(m_window->countBox(2)->accessibleName().contains(m_names[5].second));
    checkShownAsText(m_window);
}

void PlainTextNamesTest::detailsWindowShowsTheNamesAsText()
{
    calculate({"20", "10", "12", "25"});
    // Emitting detailsRequested with 1 opens the details window, which is then found as a child of
    // the main window.
    Q_EMIT m_window->resultsList()->detailsRequested(1);
    auto *details = m_window->findChild<DetailsWindow *>();
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    // Waits for the computation to end so every label holds its final text.
    QTRY_VERIFY(!details->computing());
    checkShownAsText(details);

    // The headings hold the names as written, on a line of text each: no big heading, no
    // picture.
    const QString cough = "«\u2068" + m_names[1].second + "\u2069»";
    const QString control = "«\u2068" + m_names[5].second + "\u2069»";
    QStringList headings;
    for (const QLabel *label : details->findChildren<QLabel *>()) {
        headings << label->text();
        if (label->text().contains(cough) || label->text().contains(control)) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // One line at width 4000 shows that neither the h1 nor the picture was rendered.
            QVERIFY(label->heightForWidth(4000) < 2 * label->fontMetrics().height());
        }
    }
    QVERIFY2(headings.contains("Proportion of " + cough + " per row, with Wilson 95 % intervals"),
             qPrintable(headings.join('\n')));
    QVERIFY(headings.contains("Each row against the reference row " + control));
    // The choices show the names, and say them whole.
    const QList<QComboBox *> choices = details->findChildren<QComboBox *>();
    // The first choice carries columnName0's text as its first item's tool tip; the second's own
    // tool tip is rowName1's text.
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[0]->itemData(0, Qt::ToolTipRole).toString(), m_names[1].second);
    QCOMPARE(choices[1]->toolTip(), m_names[5].second);
    QVERIFY(details->copyText().contains("Reference row: " + control));
}

void PlainTextNamesTest::combinedWindowShowsTheNamesAsText()
{
    calculate({"20", "10", "12", "25"});
    calculate({"30", "15", "10", "22"});
    // Both data sets are selected so that Combine pools them as strata.
    m_window->resultsList()->selectAll();
    m_bar->findChild<QAction *>("AnalysisCombine")->trigger();
    auto *combined = m_window->findChild<CombineWindow *>();
    QVERIFY(combined);
    QVERIFY(QTest::qWaitForWindowExposed(combined));
    QTRY_VERIFY(!combined->computing());
    checkShownAsText(combined);
    const QString cough = "«\u2068" + m_names[1].second + "\u2069»";
    QStringList headings;
    for (const QLabel *label : combined->findChildren<QLabel *>()) {
        headings << label->text();
        if (label->text().contains(cough)) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->heightForWidth(4000) < 2 * label->fontMetrics().height());
        }
    }
    QVERIFY2(headings.join('\n').contains("Pooled over the strata: odds of " + cough),
             qPrintable(headings.join('\n')));
    QVERIFY(combined->copyText().contains("Event column: " + cough));
}

void PlainTextNamesTest::refusedTableWarningShowsTheNamesAsText()
{
    QString details;
    // The handler is registered before calculate raises the refusal box; it keeps the detailed
    // text, checks the box and rejects it.
    m_dialogs->expect([this, &details](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        // Waits until the detailed text includes the Fisher part before reading it.
        QTRY_VERIFY(box->detailedText().contains("Fisher"));
        details = box->detailedText();
        checkShownAsText(box);
        // The details as the box shows them, in a text field of plain text.
        const QTextEdit *shown = box->findChild<QTextEdit *>();
        QVERIFY(shown);
        QCOMPARE(shown->toPlainText(), details);
        box->reject();
    });
    calculate({"3", "7", "10", "20"}); // expected A = 13 x 10 / 40, below 5
    QVERIFY(m_dialogs->waitAnswered());
    // Box A is the first row's first column, so the text names rowName0 and columnName0, each
    // isolated.
    QVERIFY2(details.contains("Box A (row \"\u2068" + m_names[4].second +
                              "\u2069\", column \"\u2068" + m_names[1].second + "\u2069\"): 3.25"),
             qPrintable(details));
}

void PlainTextNamesTest::otherWindowsTakeNothingAsMarkup_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("about") << "AppleAbout";
    QTest::newRow("help") << "VeldranHelp";
    QTest::newRow("chi-square help") << "ChiAnalysisHelp";
}

// The windows that show no names yet: should they ever, the check here takes them in.
void PlainTextNamesTest::otherWindowsTakeNothingAsMarkup()
{
    QFETCH(QString, command);
    // The windows that already exist are noted, so the window the command opens is the new visible
    // one.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    m_bar->item(command)->trigger();
    QWidget *opened = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!before.contains(window) && window->isVisible())
            opened = window;
    }
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    checkShownAsText(opened);
}

void PlainTextNamesTest::savePromptTakesNothingAsMarkup()
{
    // With a data set present, Quit asks about saving first.
    calculate({"20", "10", "12", "25"});
    m_dialogs->expect([this](QWidget *w) {
        auto *prompt = qobject_cast<SaveBeforeQuitDialog *>(w);
        QVERIFY(prompt);
        checkShownAsText(prompt);
        prompt->reject(); // keep running
    });
    m_bar->item("FileQuit")->trigger();
    QVERIFY(m_dialogs->waitAnswered());
}

int main(int argc, char *argv[])
{
    // The App is made first and outlives the test object that refers to it.
    App app(argc, argv);
    PlainTextNamesTest test(app);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_plaintextnames.moc"
