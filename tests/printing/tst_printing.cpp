#include "fulldisk.h"
#include "modaldialogs.h"
#include "pdfreadback.h"
#include "printedreport.h"
#include "printing/pagesetupcodec.h"
#include "printing/printcommands.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace
{

struct PageSetupView {
    QString pageSize;
    bool landscape = false;
    QMarginsF margins;
    QPageLayout::Unit unit = QPageLayout::Point;
};

PageSetupView viewOf(QWidget *dialog)
{
    auto value = [dialog](const char *name) {
        auto *box = dialog->findChild<QDoubleSpinBox *>(name);
        return box ? box->value() : -1;
    };
    PageSetupView view;
    if (auto *sizes = dialog->findChild<QComboBox *>("pageSizeCombo"))
        view.pageSize = sizes->currentText();
    if (auto *landscape = dialog->findChild<QRadioButton *>("landscape"))
        view.landscape = landscape->isChecked();
    view.margins = QMarginsF(value("leftMargin"), value("topMargin"), value("rightMargin"),
                             value("bottomMargin"));
    if (auto *units = dialog->findChild<QComboBox *>("unitCombo"))
        view.unit = units->currentData().value<QPageLayout::Unit>();
    return view;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pageSetupConfirmedStoresChoice();
    void pageSetupCancelledKeepsEarlierText();
    void pageSetupReopensStoredLayout_data();
    void pageSetupReopensStoredLayout();
    void printCancelledPrintsNothing();
    void elevenDataSetsOnTwoPages();
    void printToFullDisk_data();
    void printToFullDisk();
    void printerThatCannotStart();

private:
    QString outputPath(const QString &name) const { return m_dir->filePath(name); }

    ModalDialogs *m_dialogs = nullptr;
    QTemporaryDir *m_dir = nullptr;
};

void PrintingTest::init()
{
    m_dialogs = new ModalDialogs;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void PrintingTest::cleanup()
{
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_dialogs;
    delete m_dir;
}

void PrintingTest::pageSetupConfirmedStoresChoice()
{
    m_dialogs->expect([](QWidget *w) {
        QVERIFY(qobject_cast<QPageSetupDialog *>(w));
        auto *sizes = w->findChild<QComboBox *>("pageSizeCombo");
        auto *landscape = w->findChild<QRadioButton *>("landscape");
        auto *leftMargin = w->findChild<QDoubleSpinBox *>("leftMargin");
        QVERIFY(sizes && landscape && leftMargin && buttonsOf(w));
        sizes->setCurrentIndex(sizes->findText("A5"));
        landscape->click();
        leftMargin->setValue(25);
        buttonsOf(w)->button(QDialogButtonBox::Ok)->click();
    });

    QString pageSetup;
    QVERIFY(runPageSetup(pageSetup));

    bool ok = false;
    const QPageLayout layout = fromSetupString(pageSetup, &ok);
    QVERIFY2(ok, qPrintable(pageSetup));
    QCOMPARE(layout.pageSize().id(), QPageSize::A5);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.margins().left(), 25.0);
}

void PrintingTest::pageSetupCancelledKeepsEarlierText()
{
    const QString earlier =
        toSetupString(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                  QMarginsF(1, 1, 1, 1), QPageLayout::Inch));
    m_dialogs->expect([](QWidget *w) {
        auto *sizes = w->findChild<QComboBox *>("pageSizeCombo");
        QVERIFY(sizes && buttonsOf(w));
        sizes->setCurrentIndex(sizes->findText("A3"));
        buttonsOf(w)->button(QDialogButtonBox::Cancel)->click();
    });

    QString pageSetup = earlier;
    QVERIFY(!runPageSetup(pageSetup));
    QCOMPARE(pageSetup, earlier);
}

void PrintingTest::pageSetupReopensStoredLayout_data()
{
    QTest::addColumn<QPageLayout>("stored");
    QTest::addColumn<QString>("shownSize");

    QTest::newRow("A5 landscape, millimetres")
        << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 15, 10, 5),
                       QPageLayout::Millimeter)
        << "A5";
    QTest::newRow("Letter portrait, inches")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(1, 0.5, 1, 0.75), QPageLayout::Inch)
        << "Letter / ANSI A";
    QTest::newRow("B5 landscape, wide left margin")
        << QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Landscape, QMarginsF(40, 10, 10, 10),
                       QPageLayout::Millimeter)
        << "B5";
}

void PrintingTest::pageSetupReopensStoredLayout()
{
    QFETCH(QPageLayout, stored);
    QFETCH(QString, shownSize);

    PageSetupView shown;
    m_dialogs->expect([&shown](QWidget *w) {
        shown = viewOf(w);
        QVERIFY(buttonsOf(w));
        buttonsOf(w)->button(QDialogButtonBox::Ok)->click();
    });

    const QString storedText = toSetupString(stored);
    QString pageSetup = storedText;
    QVERIFY(runPageSetup(pageSetup));
    QVERIFY(m_dialogs->waitAnswered());

    QCOMPARE(shown.pageSize, shownSize);
    QCOMPARE(shown.landscape, stored.orientation() == QPageLayout::Landscape);
    QCOMPARE(shown.unit, stored.units());
    QCOMPARE(shown.margins, stored.margins());
    // Confirmed unchanged, the dialog hands back what it was given.
    QCOMPARE(pageSetup, storedText);
}

void PrintingTest::printCancelledPrintsNothing()
{
    const QString file = outputPath("cancelled.pdf");
    m_dialogs->expect(printToFile(file, false));

    const QString lines =
        reportText(reportLines(startLabels(), analysed({{"30", "10", "20", "40"}})));
    QVERIFY(!runPrint(QString(), lines));
    QVERIFY(!QFile::exists(file));
}

// Eleven data sets do not fit on the first page of the printer's default paper: the
// report goes on to a second page, and no data set is left out.
void PrintingTest::elevenDataSetsOnTwoPages()
{
    if (!PdfReadback::toolsInstalled())
        QSKIP("poppler-utils (pdftotext, pdfinfo, pdffonts) is not installed");
    QList<QStringList> tables;
    for (int i = 0; i < 11; ++i)
        tables << QStringList{QString::number(30 + i), "10", "20", "40"};
    const QStringList lines = reportLines(startLabels(), analysed(tables));
    const QString file = outputPath("eleven.pdf");
    m_dialogs->expect(printToFile(file));

    QVERIFY(runPrint(QString(), reportText(lines)));

    QCOMPARE(PdfReadback::pageCount(file), 2);
    QStringList printed;
    for (int page = 1; page <= 2; ++page) {
        const QList<PdfReadback::Word> words = PdfReadback::words(file, page);
        printed += PdfReadback::fixedPitchLines(file, fixedCharWidth(words), page);
        printed << QString(); // the separator at the foot of the page
    }
    QCOMPARE(printed, withoutTrailingEmptyLines(lines) << QString());
}

void PrintingTest::printToFullDisk_data()
{
    QTest::addColumn<bool>("earlierFile");

    QTest::newRow("no earlier file") << false;
    QTest::newRow("over an earlier PDF") << true;
}

// A PDF printed to a full disk is a failed save: the user is told, and no cut-off file
// is left where an earlier one stays as it was.
void PrintingTest::printToFullDisk()
{
    QFETCH(bool, earlierFile);

    FullDisk disk;
    if (const QString reason = disk.mount(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    const QByteArray earlier = "%PDF-1.4 an earlier report\n%%EOF\n";
    if (earlierFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    // Room for the start of the report's PDF, not for all of it.
    QCOMPARE(disk.fill(4096), qint64(4096));
    QString overwriteQuestion;
    m_dialogs->expect(printToFile(path, true, earlierFile ? &overwriteQuestion : nullptr));
    m_dialogs->expectMessage();

    const QString text =
        reportText(reportLines(startLabels(), analysed({{"30", "10", "20", "40"}})));
    QVERIFY(!runPrint(QString(), text));
    QVERIFY(m_dialogs->waitAnswered());

    QCOMPARE(m_dialogs->takeMessages(),
             QStringList{QString("The report could not be printed to \"%1\": %2.")
                             .arg(QDir::toNativeSeparators(path), qt_error_string(ENOSPC))});
    if (earlierFile) {
        QVERIFY2(overwriteQuestion.contains(path), qPrintable(overwriteQuestion));
        QCOMPARE(contents(path), earlier);
        QCOMPARE(disk.entries(), QStringList{"report.pdf"});
    } else {
        QCOMPARE(disk.entries(), QStringList{});
    }
}

// A printer whose job cannot start (here a PDF printer with no file to write) is reported,
// not passed over as printed.
void PrintingTest::printerThatCannotStart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString error;
    QVERIFY(!printReport(printer, reportText(reportLines(startLabels(), {})), &error));
    QCOMPARE(error, QString("The report could not be printed: the printer could not be started."));
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
