/*
 * Builds what the sheet windows have in common. The constructor registers an accessibility factory
 * and has the window deleted when it closes. A subclass then adds its choices with
 * addEventAndReferenceChoices and its tables with addSection, and lays it all out with setSheet,
 * which puts the content in a scroll area above a Copy button. eventFilter catches the viewport's
 * resizes and caps the chart's width, and placeBesideOwner sizes and places the window from its
 * content's size hint. Ctrl+C and the button both reach the subclass's copyText through
 * copyToClipboard.
 */
#include "details/sheetwindow.h"

#include "details/detailstableview.h"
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

// A plain widget is exposed to assistive technology as a pane; this one is a window of its
// own, which a screen reader announces by its title.
QAccessibleInterface *accessibleSheetWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String("SheetWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // For any other class, nullptr leaves the choice to Qt's other factories.
    return nullptr;
}

// The room a window manager's frame takes around the window, which is known only once the
// window is shown.
constexpr QSize kFrameAllowance(16, 48);

} // namespace

SheetWindow::SheetWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    // Installing the same factory again does nothing.
    QAccessible::installFactory(accessibleSheetWindow);
    // A closed window is deleted later; until then shownChild skips it because it is hidden.
    setAttribute(Qt::WA_DeleteOnClose);
}

void SheetWindow::addEventAndReferenceChoices(QHBoxLayout *choices)
{
    // The ampersands give Alt+E and Alt+R, which the buddy links pass on to the choices.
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
}

void SheetWindow::setSheet(QLayout *choices, QWidget *content, QWidget *chart)
{
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(choices);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    // Tab moves between the tables and the chart and does not stop on the scroll area itself.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The chart takes the width the window shows, not that of the widest table.
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll, 1);
    m_content = content;
    // eventFilter and placeBesideOwner rely on these being set, so setSheet must come before
    // either.
    m_chart = chart;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *copy = new QPushButton(tr("&Copy"), this);
    copy->setToolTip(tr("Put the whole window on the clipboard as plain text (Ctrl+C)"));
    connect(copy, &QPushButton::clicked, this, &SheetWindow::copyToClipboard);
    buttons->addWidget(copy);
    outer->addLayout(buttons);
}

QLabel *SheetWindow::addHeading(QVBoxLayout *layout)
{
    // The layout must already be set on a widget, which becomes the label's parent.
    auto *heading = new PlainTextLabel(QString(), layout->parentWidget());
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true);
    layout->addSpacing(6);
    layout->addWidget(heading);
    return heading;
}

QLabel *SheetWindow::addNotes(QVBoxLayout *layout)
{
    auto *notes = new PlainTextLabel(QString(), layout->parentWidget());
    notes->setWordWrap(true);
    layout->addWidget(notes);
    return notes;
}

SheetWindow::Section SheetWindow::addSection(QVBoxLayout *layout)
{
    Section section;
    section.heading = addHeading(layout);
    section.view = new DetailsTableView(layout->parentWidget());
    layout->addWidget(section.view);
    section.notes = addNotes(layout);
    return section;
}

void SheetWindow::copyToClipboard() const
{
    QApplication::clipboard()->setText(copyText());
}

void SheetWindow::keyPressEvent(QKeyEvent *event)
{
    // This also catches Copy from any child that ignores it, such as DetailsTableView, so Ctrl+C
    // copies the whole window wherever the focus is.
    if (event == QKeySequence::Copy) {
        copyToClipboard();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const QMargins margins = m_content->layout()->contentsMargins();
        // With a viewport 700 wide and content margins of 9 on each side, the cap is 682, or the
        // chart's minimum width if that is larger; a wide table thus never widens the chart past
        // the view.
        m_chart->setMaximumWidth(
            std::max(m_chart->minimumSizeHint().width(),
                     m_scroll->viewport()->width() - margins.left() - margins.right()));
    }
    // The event goes on, so the viewport still resizes as usual.
    return QWidget::eventFilter(watched, event);
}

void SheetWindow::placeBesideOwner(const QWidget *owner, const QWidget *keepInView,
                                   const QSize &leastWanted)
{
    // Activated first, so the size hints below reflect the layout just built.
    layout()->activate();
    // As much of the content as the screen takes.
    const QSize content = m_content->sizeHint();
    // Width is the content's plus two scroll bar widths and 24. Height is the window's own hint
    // with the scroll area's hint swapped for the whole content's height, plus 8.
    const QSize wanted =
        QSize(content.width() + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24,
              sizeHint().height() - m_scroll->sizeHint().height() + content.height() + 8)
            .expandedTo(leastWanted);
    const QRect clear =
        keepInView ? QRect(keepInView->mapToGlobal(QPoint(0, 0)), keepInView->size()) : QRect();
    // besideOwner works in frame sizes, so the allowance is added here and taken off again before
    // resize.
    const QRect frame = besideOwner(wanted + kFrameAllowance, minimumSizeHint() + kFrameAllowance,
                                    owner->frameGeometry(), clear, primaryScreenAvailableArea());
    resize(frame.size() - kFrameAllowance);
    // move places the frame's top-left corner, so frame.topLeft() is used as it is.
    move(frame.topLeft());
}

void SheetWindow::bringToFront()
{
    // Clears only the minimised flag, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

Analysis::TableLabels shownLabels(const Analysis::TableLabels &labels)
{
    constexpr qsizetype kShownCharacters = 200;
    const auto shortened = [](const QString &name) {
        // A name of 200 characters or fewer is kept as it is.
        if (name.size() <= kShownCharacters)
            return name;
        // Cutting after a high surrogate would split a pair, so such a name keeps 199 units.
        const qsizetype cut = name.at(kShownCharacters - 1).isHighSurrogate() ? kShownCharacters - 1
                                                                              : kShownCharacters;
        return name.left(cut) + QChar(0x2026);
    };
    Analysis::TableLabels shown;
    std::transform(labels.rows.begin(), labels.rows.end(), shown.rows.begin(), shortened);
    std::transform(labels.columns.begin(), labels.columns.end(), shown.columns.begin(), shortened);
    return shown;
}
