#include "shell/combinewiring.h"

#include "combine/combinewindow.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "statstext/combinedsheet.h"
#include "widgets/programmessage.h"

#include <QAction>

namespace
{

void openWindow(MainWindow *main, const std::vector<qint64> &dataSets,
                const std::vector<Analysis::Table> &tables)
{
    bool created = false;
    CombineWindow *window =
        CombineWindow::showForStrata(main, main->resultsList(), main->exactTests(), dataSets,
                                     tables, main->tableLabels(), &created);
    if (created)
        QObject::connect(main, &MainWindow::labelsChanged, window,
                         [main, window] { window->setLabels(main->tableLabels()); });
}

// The data sets selected, refused with one message where fewer than two or of different
// sizes.
void combineSelected(MainWindow *main)
{
    const std::vector<qint64> dataSets = main->resultsList()->selectedDataSets();
    if (dataSets.size() < 2) {
        showProgramMessage(main, Analysis::combineTooFewText());
        return;
    }
    std::vector<Analysis::Table> tables;
    for (const qint64 dataSet : dataSets) {
        tables.push_back(main->dataSets().table(dataSet));
        if (tables.back().rows != tables.front().rows) {
            showProgramMessage(
                main, Analysis::combineDifferentSizesText(dataSets.front(), tables.front().rows,
                                                          dataSet, tables.back().rows));
            return;
        }
    }
    openWindow(main, dataSets, tables);
}

} // namespace

void wireCombineWindows(MainWindow *main, MenuBar *bar)
{
    QObject::connect(bar->item(QStringLiteral("AnalysisCombine")), &QAction::triggered, main,
                     [main] { combineSelected(main); });
    QObject::connect(bar->item(QStringLiteral("AnalysisStratified")), &QAction::triggered, main,
                     [main] { openWindow(main, {}, {}); });
    QObject::connect(main->resultsList(), &ResultsList::combineRequested, main,
                     [main] { combineSelected(main); });
}
