#include "analysis/chisquare.h"
#include "analysis/datastore.h"
#include "modaldialogs.h"
#include "pdfreadback.h"
#include "printing/pagesetupcodec.h"
#include "printing/printcommands.h"
#include "printing/reportpainter.h"
#include "textreport/reporttext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// One accepted table: its cell counts as the report prints them and its three result
// lines (chi-square, phi, probability) as the results list shows them.
struct DataSet {
    QStringList cells;
    QStringList results;
};

ReportLabels startLabels()
{
    return {"Variable 1",
            "Category 1",
            "Category 2",
            "Variable 2",
            {"Category 1", "Category 2", "Category 3", "Category 4", "Category 5"}};
}

ReportLabels changedLabels()
{
    return {"Smoker", "Yes", "No", "Age", {"18-29", "30-44", "45-59", "60-74", "75+"}};
}

// Runs the tables through the analysis, as Calculate would, one after another.
QList<DataSet> analysed(const QList<QStringList> &tables)
{
    QList<DataSet> sets;
    for (const QStringList &cells : tables) {
        Module1::gNFlag = cells.size() / 2;
        const Analysis::Outcome outcome = Analysis::calculate(cells);
        if (!outcome.accepted)
            return {};
        sets << DataSet{cells, outcome.rows.mid(1, 3)};
    }
    return sets;
}

// The lines of the printed report for these data sets, written out independently of the
// program's own report builder.
QStringList reportLines(const ReportLabels &labels, const QList<DataSet> &sets)
{
    const QString gap(10, ' ');
    QStringList lines{"Chi-Square analysis"};
    for (qsizetype j = 0; j < sets.size(); ++j) {
        lines << QString("Data set %1").arg(j + 1);
        const QStringList &cells = sets[j].cells;
        for (qsizetype row = 0; row < cells.size() / 2; ++row) {
            lines << labels.rowVariable + ' ' + labels.rows[row] + ':';
            lines << gap + labels.columnVariable + ": " + labels.leftColumn + " = " +
                         cells[2 * row] + gap + labels.rightColumn + " = " + cells[2 * row + 1];
        }
        lines << sets[j].results << QString();
    }
    return lines;
}

QString reportText(const QStringList &lines)
{
    return lines.join('\r') + '\r';
}

QStringList withoutTrailingEmptyLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QDialogButtonBox *buttonsOf(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
}

// Answers the print dialog by choosing to print to `file` as PDF, then printing, or
// cancelling.
ModalDialogs::Answer printToFile(const QString &file, bool print = true)
{
    return [file, print](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        QVERIFY2(dialog, "expected the print dialog");
        auto *printers = dialog->findChild<QComboBox *>("printers");
        auto *fileName = dialog->findChild<QLineEdit *>("filename");
        QVERIFY(printers && fileName && buttonsOf(dialog));
        const int toFile = printers->findText("Print to File (PDF)");
        QVERIFY(toFile >= 0);
        printers->setCurrentIndex(toFile);
        fileName->setText(file);
        buttonsOf(dialog)->button(print ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    };
}

// What the page-setup dialog shows.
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

// The printable area of `layout` in points, from the top-left corner of the sheet.
QRectF printableArea(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point);
}

// Checks the first word of the page stands 50 points right of and below the top-left
// corner of `printable`.
void checkStartsAtInset(const QList<PdfReadback::Word> &words, const QRectF &printable)
{
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.constFirst().text, QString("Chi-Square"));
    const QPointF start = words.constFirst().box.topLeft();
    const QPointF expected = printable.topLeft() + QPointF(50, 50);
    QVERIFY2(qAbs(start.x() - expected.x()) < 1.5 && qAbs(start.y() - expected.y()) < 1.5,
             qPrintable(QString("first word at (%1, %2), expected (%3, %4)")
                            .arg(start.x())
                            .arg(start.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

// The width of one character of the page's text, checking that every word on the page
// takes that much per character: the face is fixed-pitch.
qreal fixedCharWidth(const QList<PdfReadback::Word> &words)
{
    if (words.isEmpty())
        return 0;
    const auto perChar = [](const PdfReadback::Word &w) { return w.box.width() / w.text.size(); };
    const qreal width = perChar(words.constFirst());
    for (const PdfReadback::Word &word : words) {
        if (qAbs(perChar(word) - width) > width / 100)
            return 0;
    }
    return width;
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reportFontIsFixedPitch();
    void pageSetupConfirmedStoresChoice();
    void pageSetupCancelledKeepsEarlierText();
    void pageSetupReopensStoredLayout_data();
    void pageSetupReopensStoredLayout();
    void printCancelledPrintsNothing();
    void printedReport_data();
    void printedReport();
    void printUsesPageSetup_data();
    void printUsesPageSetup();
    void longReportIsCutAtPageBottom_data();
    void longReportIsCutAtPageBottom();
    void extremeNumbersOnThePage();

private:
    void requirePopplerTools();
    QString outputPath(const QString &name) const { return m_dir->filePath(name); }

    ModalDialogs *m_dialogs = nullptr;
    QTemporaryDir *m_dir = nullptr;
};

void PrintingTest::init()
{
    Module1::resetStore();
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

void PrintingTest::requirePopplerTools()
{
    if (!PdfReadback::toolsInstalled())
        QSKIP("poppler-utils (pdftotext, pdfinfo, pdffonts) is not installed");
}

void PrintingTest::reportFontIsFixedPitch()
{
    const QFontInfo face(reportFont(QFont()));
    QVERIFY2(face.fixedPitch(), qPrintable(face.family()));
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

void PrintingTest::printedReport_data()
{
    QTest::addColumn<ReportLabels>("labels");
    QTest::addColumn<QList<QStringList>>("tables");

    const QStringList twoByTwo{"30", "10", "20", "40"};
    const QStringList twoByFive{"12", "18", "25", "15", "30", "20", "14", "26", "19", "21"};

    QTest::newRow("2x2 then 2x5, changed labels")
        << changedLabels() << QList<QStringList>{twoByTwo, twoByFive};
    QTest::newRow("2x2, labels at start") << startLabels() << QList<QStringList>{twoByTwo};

    ReportLabels noRowVariable = changedLabels();
    noRowVariable.rowVariable.clear();
    noRowVariable.leftColumn = QString::fromUtf8("Männer");
    QTest::newRow("emptied row variable, accented label")
        << noRowVariable << QList<QStringList>{twoByFive, twoByTwo};
}

void PrintingTest::printedReport()
{
    QFETCH(ReportLabels, labels);
    QFETCH(QList<QStringList>, tables);
    requirePopplerTools();

    const QList<DataSet> sets = analysed(tables);
    QCOMPARE(sets.size(), tables.size());
    const QStringList lines = reportLines(labels, sets);
    const QString file = outputPath("report.pdf");
    m_dialogs->expect(printToFile(file));

    QVERIFY(runPrint(QString(), reportText(lines)));

    QCOMPARE(PdfReadback::pageCount(file), 1);
    const QList<PdfReadback::Word> words = PdfReadback::words(file);
    const qreal charWidth = fixedCharWidth(words);
    QVERIFY2(charWidth > 0, "the words on the page are not all of one pitch");
    QCOMPARE(PdfReadback::fixedPitchLines(file, charWidth), withoutTrailingEmptyLines(lines));

    const QString family = QFontInfo(reportFont(QFont())).family().remove(' ');
    QCOMPARE(PdfReadback::fonts(file), QStringList{family});
    // With no page setup the printer's own defaults apply.
    checkStartsAtInset(words, printableArea(QPrinter(QPrinter::HighResolution).pageLayout()));
}

void PrintingTest::printUsesPageSetup_data()
{
    QTest::addColumn<QString>("pageSetup");
    QTest::addColumn<QPageLayout>("expected");

    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 15, 10, 5),
                         QPageLayout::Millimeter);
    QTest::newRow("A5 landscape") << toSetupString(a5) << a5;
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(1, 0.5, 1, 0.75), QPageLayout::Inch);
    QTest::newRow("Letter, inch margins") << toSetupString(letter) << letter;
    QPageLayout wholeSheet(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                           QPageLayout::Point);
    wholeSheet.setMode(QPageLayout::FullPageMode);
    QTest::newRow("whole sheet") << toSetupString(wholeSheet) << wholeSheet;
    QTest::newRow("unreadable text gives the defaults")
        << "veldran-page-setup 1\npage A5" << QPrinter(QPrinter::HighResolution).pageLayout();
}

void PrintingTest::printUsesPageSetup()
{
    QFETCH(QString, pageSetup);
    QFETCH(QPageLayout, expected);
    requirePopplerTools();

    const QString file = outputPath("setup.pdf");
    m_dialogs->expect(printToFile(file));
    QVERIFY(runPrint(pageSetup,
                     reportText(reportLines(startLabels(), analysed({{"30", "10", "20", "40"}})))));

    const QSizeF sheet = expected.fullRect(QPageLayout::Point).size();
    const QSizeF printed = PdfReadback::pageSize(file);
    QVERIFY2(
        qAbs(printed.width() - sheet.width()) < 1 && qAbs(printed.height() - sheet.height()) < 1,
        qPrintable(QString("page of %1 x %2 points").arg(printed.width()).arg(printed.height())));
    checkStartsAtInset(PdfReadback::words(file), printableArea(expected));
}

void PrintingTest::longReportIsCutAtPageBottom_data()
{
    QTest::addColumn<QPrinter::PrinterMode>("mode");
    QTest::addColumn<QPageLayout>("layout");

    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                         QMarginsF(20, 15, 10, 25), QPageLayout::Millimeter);
    // A screen-resolution printer counts in far fewer, larger dots than a high-resolution
    // one; the page must look the same on both.
    QTest::newRow("A4, high resolution") << QPrinter::HighResolution << a4;
    QTest::newRow("A4, screen resolution") << QPrinter::ScreenResolution << a4;
    QTest::newRow("A5 landscape, high resolution") << QPrinter::HighResolution << a5;
}

void PrintingTest::longReportIsCutAtPageBottom()
{
    QFETCH(QPrinter::PrinterMode, mode);
    QFETCH(QPageLayout, layout);
    requirePopplerTools();

    QList<QStringList> tables;
    for (int i = 0; i < Module1::kMaxDataSets; ++i)
        tables << QStringList{QString::number(30 + i), "10", "20", "40"};
    const QList<DataSet> sets = analysed(tables);
    QCOMPARE(sets.size(), tables.size());
    const QStringList lines = reportLines(changedLabels(), sets);

    const QString file = outputPath("long.pdf");
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QVERIFY(printer.setPageLayout(layout));
    QVERIFY(printReport(printer, reportText(lines)));

    QCOMPARE(PdfReadback::pageCount(file), 1);
    const QList<PdfReadback::Word> words = PdfReadback::words(file);
    const QRectF printable = printableArea(layout);
    checkStartsAtInset(words, printable);

    // The page holds the report's first lines, whole and in order, and no more.
    const qreal charWidth = fixedCharWidth(words);
    QVERIFY(charWidth > 0);
    const QStringList printed = PdfReadback::fixedPitchLines(file, charWidth);
    QVERIFY(printed.size() > 20 && printed.size() < lines.size());
    QCOMPARE(printed, lines.mid(0, printed.size()));

    // Nothing reaches below the printable area, and the first line left out would have.
    qreal lowest = 0;
    for (const PdfReadback::Word &word : words)
        lowest = qMax(lowest, word.box.bottom());
    QVERIFY2(lowest <= printable.bottom() + 0.5, qPrintable(QString::number(lowest)));
    const qreal top = words.constFirst().box.top();
    const qreal lineHeight = words.constFirst().box.height();
    qsizetype next = printed.size();
    while (lines[next].isEmpty())
        ++next;
    QVERIFY(top + (next + 1) * lineHeight > printable.bottom() - 0.5);
}

void PrintingTest::extremeNumbersOnThePage()
{
    requirePopplerTools();
    // Nearly independent (chi-square 1.2e-7) and fully associated with counts of 1e20
    // (chi-square about 2e20): both rows show plain digits, never an exponent.
    const QList<DataSet> sets =
        analysed({{"94698", "16", "64160", "10"},
                  {"100000000000000000000", "5", "5", "100000000000000000000"}});
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets[0].results.mid(0, 2),
             (QStringList{"Chi-Square = 0.00 (with 1 d.f.)", "Phi        = 0.00"}));
    const QRegularExpression hugeChi(R"(^Chi-Square = (\d{21}) \(with 1 d\.f\.\)$)");
    const QRegularExpressionMatch match = hugeChi.match(sets[1].results[0]);
    QVERIFY2(match.hasMatch(), qPrintable(sets[1].results[0]));
    QVERIFY(std::fabs(match.captured(1).toDouble() / 2e20 - 1) < 1e-12);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = outputPath("extremes.pdf");
    printer.setOutputFileName(file);
    QVERIFY(printReport(printer, reportText(reportLines(startLabels(), sets))));
    const QStringList page =
        PdfReadback::fixedPitchLines(file, fixedCharWidth(PdfReadback::words(file)));
    QVERIFY(page.contains("Chi-Square = 0.00 (with 1 d.f.)"));
    QVERIFY(page.contains("Phi        = 0.00"));
    QVERIFY(page.contains(sets[1].results[0]));
    const QRegularExpression plainChi(R"(^Chi-Square = [0-9.]+ \(with 1 d\.f\.\)$)");
    for (const QString &line : page)
        QVERIFY2(!line.startsWith("Chi-Square = ") || plainChi.match(line).hasMatch(),
                 qPrintable(line));
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
