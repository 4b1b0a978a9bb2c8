#include "textreport/savereportcommand.h"

#include "textreport/reportfile.h"

#include "widgets/programmessage.h"

#include <QFileDialog>
#include <QMessageBox>

namespace
{

const QString kProposedName = QStringLiteral("ChiSquare analysis");

// The chosen file, or an empty text when the user cancels.
QString askForFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(kProposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

SaveReportResult saveReportInteractively(QWidget *parent, const Analysis::DataSets &dataSets,
                                         const ReportLabels &labels)
{
    const QString path = askForFile(parent);
    if (path.isEmpty())
        return SaveReportResult::Cancelled;

    // Built only now, so the report shows the data and labels as they are when written.
    const QString text = reportText(fileReportStyle(), labels, dataSets);
    QString error;
    if (writeReportFile(path, text, &error))
        return SaveReportResult::Written;
    showProgramWarning(parent, error);
    return SaveReportResult::Failed;
}
