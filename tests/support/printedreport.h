#pragma once

#include "datasets/calculate.h"
#include "modaldialogs.h"
#include "pdfreadback.h"
#include "reportdata.h"
#include "textreport/reporttext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The printed report of a few tables, written out independently of the program's own
// report builder, and the checks of a printed page that the printing tests share.

// One accepted table: its cell counts as the report prints them and its three result
// lines (chi-square, phi, probability) as the results list shows them.
struct DataSet {
    QStringList cells;
    QStringList results;
};

inline ReportLabels changedLabels()
{
    return {"Smoker", "Yes", "No", "Age", {"18-29", "30-44", "45-59", "60-74", "75+"}};
}

// Runs the tables through the analysis, as Calculate would, one after another.
inline QList<DataSet> analysed(const QList<QStringList> &tables)
{
    QList<DataSet> sets;
    Analysis::DataSets dataSets;
    for (const QStringList &cells : tables) {
        const Analysis::Outcome outcome =
            Analysis::calculate(cells, int(cells.size() / 2), dataSets);
        if (!outcome.accepted)
            return {};
        sets << DataSet{cells, outcome.rows.mid(1, 3)};
    }
    return sets;
}

// The lines of the printed report for these data sets, written out independently of the
// program's own report builder.
inline QStringList reportLines(const ReportLabels &labels, const QList<DataSet> &sets)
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

inline QString reportText(const QStringList &lines)
{
    return lines.join('\r') + '\r';
}

inline QStringList withoutTrailingEmptyLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

inline QDialogButtonBox *buttonsOf(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
}

// Answers the print dialog by choosing to print to `file` as PDF, then printing, or
// cancelling. When `overwriteQuestion` is given, the dialog's question whether to
// overwrite an existing file is answered Yes and its text kept.
inline ModalDialogs::Answer printToFile(const QString &file, bool print = true,
                                        QString *overwriteQuestion = nullptr)
{
    return [file, print, overwriteQuestion](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        QVERIFY2(dialog, "expected the print dialog");
        auto *printers = dialog->findChild<QComboBox *>("printers");
        auto *fileName = dialog->findChild<QLineEdit *>("filename");
        QVERIFY(printers && fileName && buttonsOf(dialog));
        const int toFile = printers->findText("Print to File (PDF)");
        QVERIFY(toFile >= 0);
        printers->setCurrentIndex(toFile);
        fileName->setText(file);
        if (overwriteQuestion)
            answerYesInside(dialog, overwriteQuestion);
        buttonsOf(dialog)->button(print ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    };
}

// The printable area of `layout` in points, from the top-left corner of the sheet.
inline QRectF printableArea(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point);
}

// Checks the first word of the page is `firstWord` and stands 50 points right of and
// below the top-left corner of `printable`.
inline void checkStartsAtInset(const QList<PdfReadback::Word> &words, const QRectF &printable,
                               const QString &firstWord = "Chi-Square")
{
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.constFirst().text, firstWord);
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
inline qreal fixedCharWidth(const QList<PdfReadback::Word> &words)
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
