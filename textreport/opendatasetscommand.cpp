#include "textreport/opendatasetscommand.h"

#include "tableio/tablefile.h"
#include "widgets/programmessage.h"

#include <QApplication>
#include <QFileDialog>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("OpenDataSets", text);
}

void refuse(QWidget *parent, const QString &message)
{
    QApplication::beep();
    showProgramMessage(parent, message);
}

} // namespace

std::optional<OpenedFile> askForDataSetsFile(QWidget *parent)
{
    QFileDialog dialog(parent, tr("Open Data Sets"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("CSV files (*.csv)"), tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    TableText::FileText file = TableText::readExportedFile(path);
    if (!file.ok) {
        refuse(parent, file.error);
        return std::nullopt;
    }
    return OpenedFile{path, std::move(file.text)};
}

std::optional<DataSetsToOpen> dataSetsToOpenOrRefuse(QWidget *parent, const OpenedFile &file,
                                                     const Analysis::DataSets &present)
{
    DataSetsToOpen opened = dataSetsToOpen(file.path, file.text, present);
    if (!opened.error.isEmpty()) {
        refuse(parent, opened.error);
        return std::nullopt;
    }
    return opened;
}
