/*
 * Finds or makes the details window of one data set and keeps its texts in step with its two
 * choices. showForDataSet looks the window up by an object name built from the data set number, so
 * a second request for a data set that is already shown brings that window forward. The
 * constructor builds the sections, fills the choices, and then creates DetailsNumbers from their
 * current indexes. From then on, a change of either choice goes through choicesChanged to
 * DetailsNumbers, and its arrived signal redraws. showTexts builds a DetailsSheet with the names
 * shortened by shownLabels; copyText builds the same sheet with the full names.
 */
#include "details/detailswindow.h"

#include "details/detailsnumbers.h"
#include "details/detailstableview.h"
#include "details/proportionchart.h"
#include "stats/counttable.h"
#include "statstext/detailssheet.h"
#include "widgets/closekeys.h"
#include "widgets/namechoice.h"
#include "widgets/plaintext.h"

#include <QVBoxLayout>

namespace
{

QString detailsWindowName(qint64 dataSet)
{
    // Data set 7 gives "DetailsWindow7", the name shownChild looks for.
    return QStringLiteral("DetailsWindow%1").arg(dataSet);
}

} // namespace

DetailsWindow *DetailsWindow::showForDataSet(QWidget *owner, const QWidget *keepInView,
                                             QThreadPool &exactTests, qint64 dataSet,
                                             const Analysis::Table &table,
                                             const Analysis::TableLabels &labels, bool *created)
{
    // A closed window that is not yet deleted is hidden, so it is not found and a new window is
    // made.
    DetailsWindow *window = shownChild<DetailsWindow>(owner, detailsWindowName(dataSet));
    if (created)
        *created = !window;
    if (!window) {
        window = new DetailsWindow(dataSet, table, labels, exactTests, owner);
        // Placed before show, so the window first appears in its place.
        window->placeBesideOwner(owner, keepInView);
        window->show();
    }
    // Also for a new window, so that it takes the focus from its owner.
    window->bringToFront();
    return window;
}

DetailsWindow::DetailsWindow(qint64 dataSet, const Analysis::Table &table,
                             const Analysis::TableLabels &labels, QThreadPool &exactTests,
                             QWidget *owner)
    : SheetWindow(owner), m_dataSet(dataSet), m_table(table), m_labels(labels)
{
    setObjectName(detailsWindowName(dataSet));
    setWindowTitle(tr("Data set %1").arg(dataSet));
    buildControls();
    // Must come before DetailsNumbers is made: a choice's currentIndex is -1 until its names are
    // set.
    fillChoices();
    addCloseKeys(this);

    m_numbers = new DetailsNumbers(table, exactTests, m_eventColumn->currentIndex(),
                                   m_referenceRow->currentIndex(), this);
    // Connected only once m_numbers exists, since filling the choices above already changes their
    // indexes, and choicesChanged calls m_numbers.
    connect(m_eventColumn, &QComboBox::currentIndexChanged, this, &DetailsWindow::choicesChanged);
    connect(m_referenceRow, &QComboBox::currentIndexChanged, this, &DetailsWindow::choicesChanged);
    connect(m_numbers, &DetailsNumbers::arrived, this, &DetailsWindow::showTexts);
    connect(m_numbers, &DetailsNumbers::exactTestArrived, this, &DetailsWindow::exactTestShown);
    // The first texts; the arrived signal calls showTexts again as results come in.
    showTexts();
}

void DetailsWindow::buildControls()
{
    auto *choices = new QHBoxLayout;
    addEventAndReferenceChoices(choices);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // The chart right below the counts, where it is seen without scrolling.
    for (Section *section :
         {&m_observed, &m_cells, &m_tests, &m_effects, &m_comparisons, &m_pairs}) {
        *section = addSection(layout);
        if (section == &m_observed) {
            m_chartHeading = addHeading(layout);
            m_chart = new ProportionChart(content);
            layout->addWidget(m_chart);
        }
    }
    // The stretch keeps the sections at the top when the content is shorter than the scroll area.
    layout->addStretch();

    // The chart is passed so that SheetWindow keeps it to the width the viewport shows.
    setSheet(choices, content, m_chart);
}

// New names keep the choices as they are.
void DetailsWindow::fillChoices()
{
    // An empty event choice means the first call, from the constructor; calls from setLabels only
    // rename.
    const bool first = m_eventColumn->count() == 0;
    // The event choice offers exactly two names, the first two column labels.
    m_eventColumn->setNames({m_labels.columns[0], m_labels.columns[1]});
    QStringList rows;
    // One name for each row of m_table, taken by index from m_labels.rows, which must hold at
    // least that many names.
    for (int row = 0; row < m_table.rows; ++row)
        rows << m_labels.rows[row];
    m_referenceRow->setNames(rows);
    // Only the first time; a rename keeps the reference row the user picked.
    if (first)
        m_referenceRow->setCurrentIndex(Analysis::defaultReferenceRow(m_table.rows));
}

void DetailsWindow::setLabels(const Analysis::TableLabels &labels)
{
    m_labels = labels;
    fillChoices();
    // Only the names changed, so DetailsNumbers is not asked again; the sheet is rebuilt with the
    // new labels.
    showTexts();
}

void DetailsWindow::choicesChanged()
{
    // Both indexes are passed together, even when only one changed.
    m_numbers->choose(m_eventColumn->currentIndex(), m_referenceRow->currentIndex());
    showTexts();
}

bool DetailsWindow::hasExactTest() const
{
    return m_numbers->exactTest().has_value();
}

bool DetailsWindow::computing() const
{
    return m_numbers->computing();
}

Analysis::DetailsSheet DetailsWindow::sheet(const Analysis::TableLabels &labels) const
{
    // exactTest() goes in as it stands, empty while it is still being worked out.
    return Analysis::detailsSheet(m_dataSet, m_table, m_numbers->details(), labels,
                                  m_eventColumn->currentIndex(), m_referenceRow->currentIndex(),
                                  m_numbers->exactTest());
}

void DetailsWindow::showTexts()
{
    // Shortened names for the screen; copyText passes m_labels whole.
    const Analysis::DetailsSheet sheet = this->sheet(shownLabels(m_labels));
    const std::pair<Section *, const Analysis::SheetTable *> sections[] = {
        {&m_observed, &sheet.observed},
        {&m_cells, &sheet.cells},
        {&m_tests, &sheet.tests},
        {&m_effects, &sheet.effects},
        {&m_comparisons, &sheet.comparisons},
        {&m_pairs, &sheet.pairs}};
    for (const auto &[section, table] : sections) {
        section->heading->setText(table->title);
        section->view->showTable(*table);
        section->notes->setText(table->notes.join(QLatin1Char('\n')));
        section->notes->setVisible(!table->notes.isEmpty());
        // A 2 x 2 has no pairs of rows to compare.
        section->heading->setVisible(!table->title.isEmpty());
        section->view->setVisible(!table->title.isEmpty());
    }
    m_chartHeading->setText(sheet.chartTitle);
    // The chart takes its lines, overall proportion and accessible texts from the same sheet as
    // the tables.
    m_chart->showLines(sheet);
}

QString DetailsWindow::copyText() const
{
    // The full names, not shownLabels', so a copy keeps every character.
    return Analysis::detailsCopyText(sheet(m_labels));
}
