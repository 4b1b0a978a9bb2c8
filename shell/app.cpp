#include "shell/app.h"

#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/savebeforequitdialog.h"
#include "widgets/plaintext.h"

#include <QAction>

const QString App::ShortVersion = QStringLiteral("Veldran " VELDRAN_VERSION);

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    // Tool tips show the user's names, which may look like markup.
    showToolTipsAsPlainText(this);
}

void App::setVersionData()
{
    setApplicationName(QStringLiteral("Veldran"));
    setApplicationVersion(QStringLiteral(VELDRAN_VERSION));
    setOrganizationDomain(QStringLiteral("example.org"));
}

void App::setMainWindow(MainWindow *window)
{
    m_mainWindow = window;
}

void App::updateCommandStates(MenuBar &bar)
{
    static const char *const kProgramItems[] = {
        "FileSaveAsText", "FileExportCSV", "FilePageSetUp",   "FilePrint",
        "FileQuit",       "VeldranHelp",   "ChiAnalysisHelp", "AppleAbout",
    };
    static const char *const kAlways[] = {"VeldranHelp", "ChiAnalysisHelp", "AppleAbout",
                                          "FileQuit"};
    // Export data sets as CSV is available exactly when Save as text is.
    static const char *const kWithData[] = {"FileSaveAsText", "FileExportCSV", "FilePrint",
                                            "FilePageSetUp"};

    const auto setEnabled = [&bar](const char *name, bool enabled) {
        if (QAction *action = bar.item(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    };
    for (const char *name : kProgramItems)
        setEnabled(name, false);
    for (const char *name : kAlways)
        setEnabled(name, true);
    if (m_mainWindow && !m_mainWindow->dataSets().isEmpty()) {
        for (const char *name : kWithData)
            setEnabled(name, true);
    }
}

void App::showAbout()
{
    m_informationWindows.showAbout();
}

void App::quitOfferingSave()
{
    MainWindow *window = m_mainWindow;
    if (window && !window->dataSets().isEmpty()) {
        const SaveBeforeQuitDialog::Answer answer = SaveBeforeQuitDialog::ask(window);
        if (answer == SaveBeforeQuitDialog::Answer::Cancel)
            return;
        // Only a report that was written lets the program end: after a failed save, or a
        // save dialog the user cancelled, it keeps running with its data.
        if (answer == SaveBeforeQuitDialog::Answer::Save &&
            window->saveReport() != SaveReportResult::Written)
            return;
    }
    requestQuit(0);
}

void App::requestQuit(int exitCode)
{
    exit(exitCode);
}

void App::showHelp()
{
    m_informationWindows.showHelp();
}

void App::showChiSquareHelp()
{
    m_informationWindows.showChiSquareHelp();
}
