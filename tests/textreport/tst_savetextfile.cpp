#include "mainwindowfixture.h"
#include "reportdata.h"
#include "savedialog.h"
#include "shell/app.h"
#include "shell/menubar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

// Save as text from the running program: the report reads the labels as they are at the
// moment of saving, hidden rows' names included, and the data sets as they were stored.
class SaveTextFileTest : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { openProgram(*qobject_cast<App *>(qApp)); }
    void cleanup() { closeWindow(); }

    void labelsChangedAfterTheData();
};

void SaveTextFileTest::labelsChangedAfterTheData()
{
    calculate({"10", "20", "30", "40"});
    m_window->tableSizeBox()->setCurrentIndex(3);
    Q_EMIT m_window->tableSizeBox()->activated(3);
    calculate({"10", "20", "15", "15", "20", "10", "25", "5", "5", "25"});
    // Back to 2x2, so rows 3 to 5 are hidden when the labels change and the report is made.
    m_window->tableSizeBox()->setCurrentIndex(0);
    Q_EMIT m_window->tableSizeBox()->activated(0);
    m_window->columnVariable()->setText("Outcome");
    m_window->columnName(0)->setText("Better");
    m_window->columnName(1)->setText("Worse");
    m_window->rowVariable()->clear();
    const char *const rows[] = {"18-29", "30-44", "45-59", "60-74", "75+"};
    QLineEdit *const rowFields[] = {m_window->rowName(0), m_window->rowName(1),
                                    m_window->rowName(2), m_window->rowName(3),
                                    m_window->rowName(4)};
    for (int i = 0; i < 5; ++i)
        rowFields[i]->setText(rows[i]);
    QVERIFY(!m_window->rowName(4)->isVisible());

    QTemporaryDir dir;
    const QString path = dir.filePath("report");
    const QByteArray expected = "ChiSquare analysis" + platformLineEnd() +
                                "Data set 1\r"
                                " 18-29:\r"
                                "\tOutcome: Better = 10\tWorse = 20\r"
                                " 30-44:\r"
                                "\tOutcome: Better = 30\tWorse = 40\r"
                                "Chi-Square = 0.44 (with 1 d.f.)\r"
                                "Phi        = 0.06\r"
                                "Probability > 0.1\r"
                                "\r"
                                "Data set 2\r"
                                " 18-29:\r"
                                "\tOutcome: Better = 10\tWorse = 20\r"
                                " 30-44:\r"
                                "\tOutcome: Better = 15\tWorse = 15\r"
                                " 45-59:\r"
                                "\tOutcome: Better = 20\tWorse = 10\r"
                                " 60-74:\r"
                                "\tOutcome: Better = 25\tWorse = 5\r"
                                " 75+:\r"
                                "\tOutcome: Better = 5\tWorse = 25\r"
                                "Chi-Square = 33.3 (with 4 d.f.)\r"
                                "Phi        = 0.47\r"
                                "Probability < 0.001\r"
                                "\r";

    m_dialogs->expect(saveDialogAnswer(path));
    QTest::keyClick(m_window->countBox(0), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_dialogs->waitAnswered());
    QCOMPARE(fileContents(path), expected);

    // A second save over the same file, after one more data set, replaces it whole.
    calculate({"25", "15", "25", "35"});
    QString question;
    m_dialogs->expect(saveDialogAnswer(path, &question));
    m_bar->item("FileSaveAsText")->trigger();
    QVERIFY(m_dialogs->waitAnswered());
    QVERIFY(!question.isEmpty());
    const QByteArray second = fileContents(path);
    QVERIFY(second.startsWith(expected));
    QVERIFY(second.endsWith("Data set 3\r"
                            " 18-29:\r"
                            "\tOutcome: Better = 25\tWorse = 15\r"
                            " 30-44:\r"
                            "\tOutcome: Better = 25\tWorse = 35\r"
                            "Chi-Square = 3.37 (with 1 d.f.)\r"
                            "Phi        = 0.18\r"
                            "Probability = 0.065\r"
                            "\r"));
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    SaveTextFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savetextfile.moc"
