#include "details/detailswindow.h"

#include "details/detailsnumbers.h"
#include "details/detailstableview.h"
#include "details/proportionchart.h"
#include "stats/counttable.h"
#include "statstext/detailssheet.h"
#include "widgets/closekeys.h"
#include "widgets/namechoice.h"
#include "widgets/placewindow.h"
#include "widgets/plaintext.h"
#include "widgets/windowplacement.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

QString detailsWindowName(qint64 dataSet)
{
    return QStringLiteral("DetailsWindow%1").arg(dataSet);
}

// A plain widget is exposed to assistive technology as a pane; this one is a window of its
// own, which a screen reader announces by its title.
QAccessibleInterface *accessibleDetailsWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String("DetailsWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The room a window manager's frame takes around the window, which is known only once the
// window is shown.
constexpr QSize kFrameAllowance(16, 48);

// Names as the window shows them: no column shows more than about a hundred characters,
// and laying out a name of many thousands in every cell that holds it would take seconds,
// so longer names are cut and end in "…". Copy takes them whole.
Analysis::TableLabels shownLabels(const Analysis::TableLabels &labels)
{
    constexpr qsizetype kShownCharacters = 200;
    const auto shortened = [](const QString &name) {
        if (name.size() <= kShownCharacters)
            return name;
        const qsizetype cut = name.at(kShownCharacters - 1).isHighSurrogate() ? kShownCharacters - 1
                                                                              : kShownCharacters;
        return name.left(cut) + QChar(0x2026);
    };
    Analysis::TableLabels shown;
    std::transform(labels.rows.begin(), labels.rows.end(), shown.rows.begin(), shortened);
    std::transform(labels.columns.begin(), labels.columns.end(), shown.columns.begin(), shortened);
    return shown;
}

} // namespace

DetailsWindow *DetailsWindow::showForDataSet(QWidget *owner, const QWidget *keepInView,
                                             QThreadPool &exactTests, qint64 dataSet,
                                             const Analysis::Table &table,
                                             const Analysis::TableLabels &labels, bool *created)
{
    // A closed window is deleted later; until then it is hidden and no longer counts.
    DetailsWindow *window = nullptr;
    for (DetailsWindow *open : owner->findChildren<DetailsWindow *>(detailsWindowName(dataSet),
                                                                    Qt::FindDirectChildrenOnly)) {
        if (open->isVisible())
            window = open;
    }
    if (created)
        *created = !window;
    if (!window) {
        window = new DetailsWindow(dataSet, table, labels, exactTests, owner);
        window->placeBesideOwner(owner, keepInView);
        window->show();
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return window;
}

DetailsWindow::DetailsWindow(qint64 dataSet, const Analysis::Table &table,
                             const Analysis::TableLabels &labels, QThreadPool &exactTests,
                             QWidget *owner)
    : QWidget(owner, Qt::Window), m_dataSet(dataSet), m_table(table), m_labels(labels)
{
    // Installing the same factory again does nothing.
    QAccessible::installFactory(accessibleDetailsWindow);
    setObjectName(detailsWindowName(dataSet));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Data set %1").arg(dataSet));
    buildControls();
    fillChoices();
    addCloseKeys(this);

    m_numbers = new DetailsNumbers(table, exactTests, m_eventColumn->currentIndex(),
                                   m_referenceRow->currentIndex(), this);
    connect(m_eventColumn, &QComboBox::currentIndexChanged, this, &DetailsWindow::choicesChanged);
    connect(m_referenceRow, &QComboBox::currentIndexChanged, this, &DetailsWindow::choicesChanged);
    connect(m_numbers, &DetailsNumbers::arrived, this, &DetailsWindow::showTexts);
    connect(m_numbers, &DetailsNumbers::exactTestArrived, this, &DetailsWindow::exactTestShown);
    showTexts();
}

void DetailsWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *choices = new QHBoxLayout;
    auto *eventLabel = new PlainTextLabel(tr("&Event column:"), this);
    m_eventColumn = new NameChoice(this);
    m_eventColumn->setAccessibleName(tr("Event column"));
    eventLabel->setBuddy(m_eventColumn);
    auto *referenceLabel = new PlainTextLabel(tr("&Reference row:"), this);
    m_referenceRow = new NameChoice(this);
    m_referenceRow->setAccessibleName(tr("Reference row"));
    referenceLabel->setBuddy(m_referenceRow);
    choices->addWidget(eventLabel);
    choices->addWidget(m_eventColumn);
    choices->addSpacing(16);
    choices->addWidget(referenceLabel);
    choices->addWidget(m_referenceRow);
    choices->addStretch();
    outer->addLayout(choices);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // The chart right below the counts, where it is seen without scrolling.
    for (Section *section :
         {&m_observed, &m_cells, &m_tests, &m_effects, &m_comparisons, &m_pairs}) {
        section->heading = addHeading(layout);
        section->view = new DetailsTableView(content);
        layout->addWidget(section->view);
        section->notes = addNotes(layout);
        if (section == &m_observed) {
            m_chartHeading = addHeading(layout);
            m_chart = new ProportionChart(content);
            layout->addWidget(m_chart);
        }
    }
    layout->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The chart takes the width the window shows, not that of the widest table.
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll, 1);
    m_content = content;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_copy = new QPushButton(tr("&Copy"), this);
    m_copy->setToolTip(tr("Put the whole window on the clipboard as plain text (Ctrl+C)"));
    connect(m_copy, &QPushButton::clicked, this, &DetailsWindow::copyToClipboard);
    buttons->addWidget(m_copy);
    outer->addLayout(buttons);
}

QLabel *DetailsWindow::addHeading(QVBoxLayout *layout)
{
    auto *heading = new PlainTextLabel(QString(), layout->parentWidget());
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true);
    layout->addSpacing(6);
    layout->addWidget(heading);
    return heading;
}

QLabel *DetailsWindow::addNotes(QVBoxLayout *layout)
{
    auto *notes = new PlainTextLabel(QString(), layout->parentWidget());
    notes->setWordWrap(true);
    layout->addWidget(notes);
    return notes;
}

// New names keep the choices as they are.
void DetailsWindow::fillChoices()
{
    const bool first = m_eventColumn->count() == 0;
    m_eventColumn->setNames({m_labels.columns[0], m_labels.columns[1]});
    QStringList rows;
    for (int row = 0; row < m_table.rows; ++row)
        rows << m_labels.rows[row];
    m_referenceRow->setNames(rows);
    if (first)
        m_referenceRow->setCurrentIndex(Analysis::defaultReferenceRow(m_table.rows));
}

void DetailsWindow::setLabels(const Analysis::TableLabels &labels)
{
    m_labels = labels;
    fillChoices();
    showTexts();
}

void DetailsWindow::choicesChanged()
{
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
    return Analysis::detailsSheet(m_dataSet, m_table, m_numbers->details(), labels,
                                  m_eventColumn->currentIndex(), m_referenceRow->currentIndex(),
                                  m_numbers->exactTest());
}

void DetailsWindow::showTexts()
{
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
    m_chart->showLines(sheet);
}

QString DetailsWindow::copyText() const
{
    return Analysis::detailsCopyText(sheet(m_labels));
}

void DetailsWindow::copyToClipboard() const
{
    QApplication::clipboard()->setText(copyText());
}

void DetailsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copyToClipboard();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DetailsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const QMargins margins = m_content->layout()->contentsMargins();
        m_chart->setMaximumWidth(
            std::max(m_chart->minimumSizeHint().width(),
                     m_scroll->viewport()->width() - margins.left() - margins.right()));
    }
    return QWidget::eventFilter(watched, event);
}

void DetailsWindow::placeBesideOwner(const QWidget *owner, const QWidget *keepInView)
{
    layout()->activate();
    // As much of the content as the screen takes.
    const QSize content = m_content->sizeHint();
    const QSize wanted(content.width() + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24,
                       sizeHint().height() - m_scroll->sizeHint().height() + content.height() + 8);
    const QRect clear =
        keepInView ? QRect(keepInView->mapToGlobal(QPoint(0, 0)), keepInView->size()) : QRect();
    const QRect frame = besideOwner(wanted + kFrameAllowance, minimumSizeHint() + kFrameAllowance,
                                    owner->frameGeometry(), clear, primaryScreenAvailableArea());
    resize(frame.size() - kFrameAllowance);
    move(frame.topLeft());
}
