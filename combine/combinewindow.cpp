/*
 * Runs the stratified analysis window: a StrataTable of editable strata, the choices of table
 * size, event column and reference row, and sections filled from a CombinedSheet. Every edit of
 * the strata and every change of choice goes through strataChanged, which reads the table into
 * m_input, hands it to the StrataWorker with the current choices and redraws through showTexts.
 * When the worker's exact result arrives, showTexts runs again and exactTestShown is emitted.
 * showForStrata reuses a window already open for the same data sets, found by its object name, and
 * otherwise builds, fills and places a new one.
 */
#include "combine/combinewindow.h"

#include "combine/forestplot.h"
#include "combine/stratatable.h"
#include "combine/strataworker.h"
#include "details/detailstableview.h"
#include "stats/counttable.h"
#include "tableio/tableblocks.h"
#include "widgets/namechoice.h"
#include "widgets/plaintext.h"
#include "widgets/programmessage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The lookup name of a window of these data sets, e.g. data sets 3 and 7 give "CombineWindow:3,7";
// the same data sets in another order give another name and so another window.
QString combineWindowName(const std::vector<qint64> &dataSets)
{
    QStringList numbers;
    for (const qint64 dataSet : dataSets)
        numbers << QString::number(dataSet);
    return QStringLiteral("CombineWindow:") + numbers.join(QLatin1Char(','));
}

// Room for the results of a few strata even where the window opens empty.
constexpr QSize kLeastWanted(760, 640);

} // namespace

CombineWindow *CombineWindow::showForStrata(QWidget *owner, const QWidget *keepInView,
                                            QThreadPool &pool, const std::vector<qint64> &dataSets,
                                            const std::vector<Analysis::Table> &tables,
                                            const Analysis::TableLabels &labels, bool *created)
{
    // With no data sets no lookup is made, so each such call opens a new, empty window.
    CombineWindow *window =
        dataSets.empty() ? nullptr : shownChild<CombineWindow>(owner, combineWindowName(dataSets));
    // `created` may be null; when given it says whether a new window was made.
    if (created)
        *created = !window;
    if (!window) {
        const QString title = dataSets.empty() ? Analysis::stratifiedAnalysisTitle()
                                               : Analysis::combinedTitle(dataSets);
        window = new CombineWindow(title, labels, pool, owner);
        if (!dataSets.empty()) {
            // Only windows of data sets get the lookup name; an empty one keeps the constructor's
            // generic name and is never found again.
            window->setObjectName(combineWindowName(dataSets));
            QStringList names;
            for (const qint64 dataSet : dataSets)
                names << tr("Data set %1").arg(dataSet);
            // The window starts empty, so appendStrata lets these first tables set the table size.
            window->appendStrata(names, tables);
        }
        window->placeBesideOwner(owner, keepInView, kLeastWanted);
        window->show();
        // Ready for a paste of strata, or for typing over the first count.
        window->m_strata->setFocus(Qt::OtherFocusReason);
    }
    // Raised whether it was found or just made.
    window->bringToFront();
    return window;
}

CombineWindow::CombineWindow(const QString &title, const Analysis::TableLabels &labels,
                             QThreadPool &pool, QWidget *owner)
    : SheetWindow(owner), m_title(title), m_labels(labels)
{
    setObjectName(QStringLiteral("CombineWindow"));
    setWindowTitle(title);
    m_worker = new StrataWorker(pool, this);
    buildControls();
    m_strata->setLabels(shownLabels(m_labels));
    // The choices are filled before the connections below, so filling them triggers no analysis
    // yet.
    fillChoices();
    connect(m_strata, &StrataTable::strataChanged, this, &CombineWindow::strataChanged);
    connect(m_strata, &StrataTable::pasteRequested, this, &CombineWindow::pasteFromClipboard);
    connect(m_size, &QComboBox::currentIndexChanged, this, &CombineWindow::sizeChosen);
    connect(m_eventColumn, &QComboBox::currentIndexChanged, this, &CombineWindow::strataChanged);
    connect(m_referenceRow, &QComboBox::currentIndexChanged, this, &CombineWindow::strataChanged);
    connect(m_worker, &StrataWorker::exactArrived, this, [this] {
        showTexts();
        Q_EMIT exactTestShown();
    });
    // The first analysis, of the still empty strata, so every section shows from the start.
    strataChanged();
}

CombineWindow::~CombineWindow()
{
    // An edit still open is committed as the table goes, after this window's members.
    m_strata->disconnect(this);
}

void CombineWindow::buildControls()
{
    auto *choices = new QHBoxLayout;
    auto *sizeLabel = new PlainTextLabel(tr("Table &size:"), this);
    m_size = new QComboBox(this);
    m_size->setAccessibleName(tr("Table size of the strata"));
    // One entry per size from kMinRows up; sizeChosen and appendStrata turn an index into rows by
    // adding or taking away kMinRows.
    for (int rows = Analysis::kMinRows; rows <= Analysis::kMaxRows; ++rows)
        m_size->addItem(tr("2 x %1").arg(rows));
    sizeLabel->setBuddy(m_size);
    choices->addWidget(sizeLabel);
    choices->addWidget(m_size);
    choices->addSpacing(16);
    addEventAndReferenceChoices(choices);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    m_strataHeading = addHeading(layout);
    m_strata = new StrataTable(content);
    m_strata->setAccessibleName(tr("Strata"));
    layout->addWidget(m_strata);
    auto *strataButtons = new QHBoxLayout;
    auto *add = new QPushButton(tr("&Add stratum"), content);
    add->setToolTip(tr("Add a stratum of zeros at the end, to type its counts over"));
    connect(add, &QPushButton::clicked, m_strata, &StrataTable::addStratum);
    auto *remove = new QPushButton(tr("Re&move stratum"), content);
    remove->setToolTip(tr("Remove the strata of the selected cells"));
    connect(remove, &QPushButton::clicked, m_strata, &StrataTable::removeSelectedStrata);
    auto *paste = new QPushButton(tr("&Paste strata"), content);
    paste->setToolTip(tr("Add the tables on the clipboard as strata, one after another or "
                         "separated by empty lines (Ctrl+V in the table)"));
    connect(paste, &QPushButton::clicked, this, &CombineWindow::pasteFromClipboard);
    strataButtons->addWidget(add);
    strataButtons->addWidget(remove);
    strataButtons->addWidget(paste);
    strataButtons->addStretch();
    layout->addLayout(strataButtons);
    m_strataNotes = addNotes(layout);
    m_problems = addNotes(layout);
    // The plot right below the strata, where it is seen without scrolling.
    m_forestHeading = addHeading(layout);
    m_forest = new ForestPlot(content);
    layout->addWidget(m_forest);
    // The three sections showTexts fills, in this order below the plot.
    for (Section *section : {&m_eachStratum, &m_estimates, &m_tests})
        *section = addSection(layout);
    layout->addStretch();

    setSheet(choices, content, m_forest);
}

// New names keep the choices as they are; a new size starts from its default reference row.
void CombineWindow::fillChoices()
{
    // An event column box without names means the first call, from the constructor.
    const bool first = m_eventColumn->count() == 0;
    // The reference box holds one name per table row, so a different count means the size changed.
    const bool newSize = m_referenceRow->count() != m_strata->tableRows();
    m_eventColumn->setNames({m_labels.columns[0], m_labels.columns[1]});
    QStringList rows;
    for (int row = 0; row < m_strata->tableRows(); ++row)
        rows << m_labels.rows[row];
    // Blocked so clearing and refilling fire no currentIndexChanged and no strataChanged halfway;
    // each caller runs the analysis itself afterwards.
    const QSignalBlocker blocker(m_referenceRow);
    if (newSize)
        m_referenceRow->clear();
    m_referenceRow->setNames(rows);
    if (first || newSize)
        m_referenceRow->setCurrentIndex(Analysis::defaultReferenceRow(m_strata->tableRows()));
}

void CombineWindow::setLabels(const Analysis::TableLabels &labels)
{
    m_labels = labels;
    m_strata->setLabels(shownLabels(m_labels));
    fillChoices();
    // Rerun so the sheet's texts use the new names.
    strataChanged();
}

void CombineWindow::appendStrata(const QStringList &names,
                                 const std::vector<Analysis::Table> &tables)
{
    if (tables.empty())
        return;
    // Only an empty table follows the size of the new strata, e.g. 2 x 3 tables pasted into an
    // empty 2 x 2 window switch it to 2 x 3 (index 3 − kMinRows); into a filled one the strata
    // must already be of its size.
    if (m_strata->strataCount() == 0 && tables.front().rows != m_strata->tableRows()) {
        // Blocked so sizeChosen does not run; the size is set here directly, and the analysis
        // follows from the StrataTable's strataChanged after the append.
        const QSignalBlocker blocker(m_size);
        m_size->setCurrentIndex(tables.front().rows - Analysis::kMinRows);
        m_strata->setTableRows(tables.front().rows);
        fillChoices();
    }
    m_strata->appendStrata(names, tables);
}

void CombineWindow::sizeChosen()
{
    // Index 0 is 2 x kMinRows, so adding kMinRows gives the rows.
    m_strata->setTableRows(m_size->currentIndex() + Analysis::kMinRows);
    fillChoices();
    strataChanged();
}

bool CombineWindow::pasteStrata(const QString &text)
{
    // The reader gets the current size and whether strata already exist.
    const TableText::TableBlocksReading reading =
        TableText::readTableBlocks(text, m_strata->tableRows(), m_strata->strataCount() > 0);
    if (!reading.ok) {
        showProgramMessage(this,
                           tr("The pasted text is not read as strata. %1").arg(reading.error));
        return false;
    }
    QStringList names;
    std::vector<Analysis::Table> tables;
    for (const TableText::TableBlock &block : reading.tables) {
        // The block's integer counts become the doubles a Table holds, row by row for both
        // columns.
        Analysis::Table table{block.rows, {}};
        for (int row = 0; row < block.rows; ++row) {
            for (int column = 0; column < 2; ++column)
                table.counts[row][column] = double(block.counts[row][column]);
        }
        tables.push_back(table);
        // A table's corner cell names its stratum.
        names << (block.rowVariable.isEmpty()
                      ? tr("Stratum %1").arg(m_strata->strataCount() + names.size() + 1)
                      : block.rowVariable);
    }
    // All blocks are added at once, so one paste emits a single strataChanged from the table.
    appendStrata(names, tables);
    return true;
}

void CombineWindow::pasteFromClipboard()
{
    // The answer is dropped; a refused paste has already shown its message.
    pasteStrata(QApplication::clipboard()->text());
}

void CombineWindow::strataChanged()
{
    m_input = m_strata->input(m_title, m_labels);
    m_worker->work(m_input, m_eventColumn->currentIndex(), m_referenceRow->currentIndex());
    // Shown at once with whatever the worker holds, the exact test possibly still computing;
    // exactArrived redraws when it comes.
    showTexts();
}

bool CombineWindow::computing() const
{
    return m_worker->computing();
}

Analysis::CombinedSheet CombineWindow::sheet(const Analysis::TableLabels &labels) const
{
    // Built anew on each call from the input, the choices and the worker's current results; the
    // labels are a parameter because showTexts passes the shown ones and copyText the plain ones.
    return Analysis::combinedSheet(m_input, labels, m_eventColumn->currentIndex(),
                                   m_referenceRow->currentIndex(), m_worker->numbers(),
                                   m_worker->exact());
}

void CombineWindow::showTexts()
{
    const Analysis::CombinedSheet sheet = this->sheet(shownLabels(m_labels));
    m_strataHeading->setText(sheet.strata.title);
    m_strataNotes->setText(sheet.strata.notes.join(QLatin1Char('\n')));
    m_problems->setText(sheet.problems.join(QLatin1Char('\n')));
    // The problems line takes no room while there are none.
    m_problems->setVisible(!sheet.problems.isEmpty());
    // Heading and plot show only when the sheet has forest lines.
    const bool plot = !sheet.forestLines.empty();
    m_forestHeading->setText(sheet.forestTitle);
    m_forestHeading->setVisible(plot);
    m_forest->setVisible(plot);
    m_forest->showLines(sheet);
    const std::pair<Section *, const Analysis::SheetTable *> sections[] = {
        {&m_eachStratum, &sheet.eachStratum},
        {&m_estimates, &sheet.estimates},
        {&m_tests, &sheet.tests}};
    for (const auto &[section, table] : sections) {
        // A section with an empty title is hidden with its view, and its notes show only when it
        // is shown and has some.
        const bool shown = !table->title.isEmpty();
        section->heading->setText(table->title);
        section->heading->setVisible(shown);
        section->view->showTable(*table);
        section->view->setVisible(shown);
        section->notes->setText(table->notes.join(QLatin1Char('\n')));
        section->notes->setVisible(shown && !table->notes.isEmpty());
    }
}

QString CombineWindow::copyText() const
{
    // m_labels as they are rather than shownLabels, for the copied text.
    return Analysis::combinedCopyText(sheet(m_labels));
}

void CombineWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys reach the window only where no field took them: Escape in a cell's edit
    // cancels the edit, not the window.
    if (event == QKeySequence::Paste) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    // Ctrl+W is tested by key as well, so it closes even where the standard Close keys are others.
    if (event->key() == Qt::Key_Escape || event == QKeySequence::Close ||
        (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
        close();
        event->accept();
        return;
    }
    // All other keys go to SheetWindow.
    SheetWindow::keyPressEvent(event);
}
