#include "printing/printcommands.h"

#include "printing/pagesetupcodec.h"
#include "printing/reportpainter.h"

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
    return printReport(printer, reportText);
}

bool printReport(QPrinter &printer, const QString &reportText)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the top-left corner of the printer's printable area.
    drawReport(painter, QRectF(0, 0, printer.width(), printer.height()), reportText);
    return painter.end();
}
