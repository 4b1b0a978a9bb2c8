#include "pdfreadback.h"
#include "printedreport.h"
#include "printing/pagesetupcodec.h"
#include "printing/printcommands.h"
#include "printing/reportpainter.h"

#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace
{

// The report of `count` 2x2 data sets under the changed labels.
QStringList manyDataSetLines(int count)
{
    QList<QStringList> tables;
    for (int i = 0; i < count; ++i)
        tables << QStringList{QString::number(30 + i), "10", "20", "40"};
    return reportLines(changedLabels(), analysed(tables));
}

// Prints on a PDF printer of that mode and layout, writing `file`.
bool printToPdf(const QString &file, QPrinter::PrinterMode mode, const QPageLayout &layout,
                const QString &text)
{
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return printer.setPageLayout(layout) && printReport(printer, text);
}

} // namespace

class PrintedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reportFontIsFixedPitch();
    void printedReport_data();
    void printedReport();
    void printUsesPageSetup_data();
    void printUsesPageSetup();
    void pdfFileHoldsThePrintersPage_data();
    void pdfFileHoldsThePrintersPage();
    void pagesBreakBetweenBlocks_data();
    void pagesBreakBetweenBlocks();
    void longReportGoesOnFurtherPages_data();
    void longReportGoesOnFurtherPages();
    void extremeNumbersOnThePage();

private:
    void requirePopplerTools();
    QString outputPath(const QString &name) const { return m_dir->filePath(name); }

    ModalDialogs *m_dialogs = nullptr;
    QTemporaryDir *m_dir = nullptr;
};

void PrintedPageTest::init()
{
    m_dialogs = new ModalDialogs;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void PrintedPageTest::cleanup()
{
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join("; ")));
    QCOMPARE(m_dialogs->pending(), 0);
    delete m_dialogs;
    delete m_dir;
}

void PrintedPageTest::requirePopplerTools()
{
    if (!PdfReadback::toolsInstalled())
        QSKIP("poppler-utils (pdftotext, pdfinfo, pdffonts) is not installed");
}

void PrintedPageTest::reportFontIsFixedPitch()
{
    const QFontInfo face(reportFont(QFont()));
    QVERIFY2(face.fixedPitch(), qPrintable(face.family()));
}

void PrintedPageTest::printedReport_data()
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

void PrintedPageTest::printedReport()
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

void PrintedPageTest::printUsesPageSetup_data()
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

void PrintedPageTest::printUsesPageSetup()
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

void PrintedPageTest::pdfFileHoldsThePrintersPage_data()
{
    QTest::addColumn<QPrinter::PrinterMode>("mode");
    QTest::addColumn<QPageLayout>("layout");

    QTest::newRow("printer's defaults")
        << QPrinter::HighResolution << QPrinter(QPrinter::HighResolution).pageLayout();
    QTest::newRow("A5 landscape, screen resolution")
        << QPrinter::ScreenResolution
        << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 15, 10, 5),
                       QPageLayout::Millimeter);
    QPageLayout wholeSheet(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(),
                           QPageLayout::Point);
    wholeSheet.setMode(QPageLayout::FullPageMode);
    QTest::newRow("whole sheet") << QPrinter::HighResolution << wholeSheet;
}

// A PDF file is made in memory and then written, not painted on the printer's own PDF
// output: the page must come out as the printer draws it, word for word and in place.
void PrintedPageTest::pdfFileHoldsThePrintersPage()
{
    QFETCH(QPrinter::PrinterMode, mode);
    QFETCH(QPageLayout, layout);
    requirePopplerTools();

    const QString text = reportText(manyDataSetLines(3));
    const QString file = outputPath("file.pdf");
    QVERIFY(printToPdf(file, mode, layout, text));

    const QString direct = outputPath("direct.pdf");
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(direct);
    QVERIFY(printer.setPageLayout(layout));
    QPainter painter;
    QVERIFY(painter.begin(&printer));
    QVERIFY(drawReport(painter, QRectF(0, 0, printer.width(), printer.height()), text,
                       [] { return false; }));
    QVERIFY(painter.end());

    QCOMPARE(PdfReadback::pageCount(file), 1);
    QCOMPARE(PdfReadback::pageSize(file), PdfReadback::pageSize(direct));
    const QList<PdfReadback::Word> fileWords = PdfReadback::words(file);
    const QList<PdfReadback::Word> directWords = PdfReadback::words(direct);
    QCOMPARE(fileWords.size(), directWords.size());
    for (qsizetype i = 0; i < fileWords.size(); ++i) {
        QCOMPARE(fileWords[i].text, directWords[i].text);
        const QRectF a = fileWords[i].box;
        const QRectF b = directWords[i].box;
        QVERIFY2(qAbs(a.left() - b.left()) < 0.01 && qAbs(a.top() - b.top()) < 0.01 &&
                     qAbs(a.right() - b.right()) < 0.01 && qAbs(a.bottom() - b.bottom()) < 0.01,
                 qPrintable(fileWords[i].text));
    }
}

void PrintedPageTest::pagesBreakBetweenBlocks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("linesPerPage");
    QTest::addColumn<QList<QStringList>>("pages");

    // A title, two blocks and the empty piece after the text's last carriage return.
    const QStringList report{"T", "a1", "a2", "", "b1", "b2", "", ""};
    QTest::newRow("all on one page") << report << qsizetype(10) << QList<QStringList>{report};
    QTest::newRow("exactly one page") << report << qsizetype(6) << QList<QStringList>{report};
    QTest::newRow("second block on a new page")
        << report << qsizetype(5)
        << QList<QStringList>{{"T", "a1", "a2", ""}, {"b1", "b2", "", ""}};
    QTest::newRow("empty line past the bottom stays")
        << report << qsizetype(3)
        << QList<QStringList>{{"T", "a1", "a2", ""}, {"b1", "b2", "", ""}};
    QTest::newRow("block longer than a page")
        << report << qsizetype(2)
        << QList<QStringList>{{"T", "a1"}, {"a2", ""}, {"b1", "b2", "", ""}};
    QTest::newRow("no room for a line") << QStringList{"T", "a", "", "b", ""} << qsizetype(0)
                                        << QList<QStringList>{{"T"}, {"a", ""}, {"b", ""}};
    QTest::newRow("title alone") << QStringList{"T", ""} << qsizetype(1)
                                 << QList<QStringList>{{"T", ""}};
}

void PrintedPageTest::pagesBreakBetweenBlocks()
{
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, linesPerPage);
    QFETCH(QList<QStringList>, pages);

    QCOMPARE(reportPages(lines, linesPerPage), pages);
}

void PrintedPageTest::longReportGoesOnFurtherPages_data()
{
    QTest::addColumn<QPrinter::PrinterMode>("mode");
    QTest::addColumn<QPageLayout>("layout");

    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                         QMarginsF(20, 15, 10, 25), QPageLayout::Millimeter);
    // A screen-resolution printer counts in far fewer, larger dots than a high-resolution
    // one; the pages must look the same on both.
    QTest::newRow("A4, high resolution") << QPrinter::HighResolution << a4;
    QTest::newRow("A4, screen resolution") << QPrinter::ScreenResolution << a4;
    QTest::newRow("A5 landscape, high resolution") << QPrinter::HighResolution << a5;
}

// All 100 data sets of a full run are printed, each whole on one page: the pages break
// between data sets only, and every page starts at the same inset.
void PrintedPageTest::longReportGoesOnFurtherPages()
{
    QFETCH(QPrinter::PrinterMode, mode);
    QFETCH(QPageLayout, layout);
    requirePopplerTools();

    const QStringList lines = manyDataSetLines(Analysis::DataSets::kMaxCount);
    QCOMPARE(lines.size(), 1 + 9 * Analysis::DataSets::kMaxCount);
    const QString file = outputPath("long.pdf");
    QVERIFY(printToPdf(file, mode, layout, reportText(lines)));

    const QRectF printable = printableArea(layout);
    const int pageCount = PdfReadback::pageCount(file);
    QVERIFY(pageCount > 1);
    QStringList printed;
    for (int page = 1; page <= pageCount; ++page) {
        const QList<PdfReadback::Word> words = PdfReadback::words(file, page);
        checkStartsAtInset(words, printable, page == 1 ? "Chi-Square" : "Data");
        const qreal charWidth = fixedCharWidth(words);
        QVERIFY(charWidth > 0);
        QStringList pageLines = PdfReadback::fixedPitchLines(file, charWidth, page);

        // The page ends with the last result line of a data set, and only the first page
        // has the title.
        const qsizetype firstBlock = page == 1 ? 1 : 0;
        QVERIFY2(pageLines.size() > firstBlock && (pageLines.size() - firstBlock + 1) % 9 == 0,
                 qPrintable(QString("page %1 has %2 lines").arg(page).arg(pageLines.size())));
        QVERIFY(pageLines.constLast().startsWith("Probability"));
        QCOMPARE(pageLines.count("Chi-Square analysis"), page == 1 ? 1 : 0);

        // Nothing reaches below the printable area, and the next data set, 9 lines
        // further down, would have.
        qreal firstTop = words.constFirst().box.top();
        qreal lastTop = firstTop;
        qreal lowest = 0;
        for (const PdfReadback::Word &word : words) {
            firstTop = qMin(firstTop, word.box.top());
            lastTop = qMax(lastTop, word.box.top());
            lowest = qMax(lowest, word.box.bottom());
        }
        QVERIFY2(lowest <= printable.bottom() + 0.5, qPrintable(QString::number(lowest)));
        if (page < pageCount) {
            const qreal pitch = (lastTop - firstTop) / (pageLines.size() - 1);
            QVERIFY2(lowest + 9 * pitch > printable.bottom() - 0.5,
                     qPrintable(QString("page %1 leaves room for another data set").arg(page)));
            pageLines << QString(); // the separator at the foot of the page
        }
        printed += pageLines;
    }
    QCOMPARE(printed, withoutTrailingEmptyLines(lines));
}

void PrintedPageTest::extremeNumbersOnThePage()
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

QTEST_MAIN(PrintedPageTest)
#include "tst_printedpage.moc"
