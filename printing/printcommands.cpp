#include "printing/printcommands.h"

#include "fileio/checkedwrite.h"
#include "printing/pagesetupcodec.h"
#include "printing/reportpainter.h"
#include "printing/reportpdf.h"

#include "widgets/programmessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{

// Names the print job, and titles the PDF when printing to a file.
const QString kDocumentName = QStringLiteral("Chi-Square analysis");

// A printer with the stored page setup. Where no printer is installed it writes PDF,
// which Qt's dialogs offer as "Print to File (PDF)".
void setUpPrinter(QPrinter &printer, const QString &pageSetup)
{
    if (printer.outputFormat() != QPrinter::PdfFormat &&
        QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    if (pageSetup.isEmpty())
        return;
    const QPageLayout layout = fromSetupString(pageSetup);
    if (layout.isValid())
        printer.setPageLayout(layout);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintCommands", text);
}

QString fileFailure(const QString &path, const QString &reason)
{
    return tr("The report could not be printed to \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A PDF printer without a file to write has no name to give.
QString printerFailure(const QString &printerName, const QString &reason)
{
    if (printerName.isEmpty())
        return tr("The report could not be printed: %1.").arg(reason);
    return tr("The report could not be printed on \"%1\": %2.").arg(printerName, reason);
}

bool printToPdfFile(const QPrinter &printer, const QString &reportText, QString *error)
{
    const QString path = printer.outputFileName();
    const QByteArray pdf = reportPdf(printer, reportText);
    QString reason;
    if (pdf.isEmpty())
        reason = tr("the PDF document could not be made");
    else if (writeFileChecked(path, pdf, &reason))
        return true;
    if (error)
        *error = fileFailure(path, reason);
    return false;
}

} // namespace

bool runPageSetup(QString &pageSetup, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pageSetup);
    // Qt's page-setup widget lists only standard sizes when it is handed a page: a custom
    // size stored earlier shows as its first entry, and confirming keeps what it shows.
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pageSetup = toSetupString(printer.pageLayout());
    return true;
}

bool runPrint(const QString &pageSetup, const QString &reportText, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pageSetup);
    printer.setDocName(kDocumentName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString error;
    if (printReport(printer, reportText, &error))
        return true;
    showProgramWarning(parent, error);
    return false;
}

bool printReport(QPrinter &printer, const QString &reportText, QString *error)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToPdfFile(printer, reportText, error);

    QString reason;
    QPainter painter;
    if (!painter.begin(&printer)) {
        reason = tr("the printer could not be started");
    } else {
        // The painter's origin is the top-left corner of the printer's printable area.
        const bool drawn = drawReport(painter, QRectF(0, 0, printer.width(), printer.height()),
                                      reportText, [&printer] { return printer.newPage(); });
        if (!painter.end() || !drawn)
            reason = tr("the printer did not take the whole report");
    }
    if (reason.isEmpty())
        return true;
    if (error)
        *error = printerFailure(printer.printerName(), reason);
    return false;
}
