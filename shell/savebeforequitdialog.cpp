#include "shell/savebeforequitdialog.h"

#include "widgets/placewindow.h"
#include "widgets/windowplacement.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace
{

QPushButton *makeButton(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    // The system font at size 12. The dialog is laid out in pixels, one per point, so
    // size 12 is a 12-pixel face here as in every other control.
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    // Return must answer "Yes" even while "No" has the focus, so no button takes
    // Return for itself; the dialog hands it to the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// No title hint, so no title bar and no close, minimise or maximise buttons: the two
// buttons are the only way out.
SaveBeforeQuitDialog::SaveBeforeQuitDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setModal(true);
    setFixedSize(300, 170);
    // The prompt has no title; assistive technology reads this name and the question.
    setAccessibleName(tr("Save before quitting"));

    m_question = new QLabel(tr("Do you want to save your data and analyses as a text file?"), this);
    m_question->setGeometry(20, 34, 271, 54);
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_question->setTextInteractionFlags(Qt::NoTextInteraction);
    setAccessibleDescription(m_question->text());

    m_yesButton = makeButton(tr("Yes"), QRect(200, 124, 69, 20), this);
    m_yesButton->setDefault(true);
    m_noButton = makeButton(tr("No"), QRect(45, 124, 69, 20), this);

    setTabOrder(m_question, m_yesButton);
    setTabOrder(m_yesButton, m_noButton);
    // Yes has the focus from the moment the prompt shows. Left to the window's activation,
    // which comes later from the window system, a key pressed at once could find none.
    m_yesButton->setFocus();

    connect(m_yesButton, &QPushButton::clicked, this, [this] { done(int(Answer::Save)); });
    connect(m_noButton, &QPushButton::clicked, this, [this] { done(int(Answer::DontSave)); });
}

SaveBeforeQuitDialog::Answer SaveBeforeQuitDialog::ask(QWidget *parent)
{
    SaveBeforeQuitDialog dialog(parent);
    return static_cast<Answer>(dialog.exec());
}

// Escape and a close by the window manager come here: neither is an answer to the
// question, so the program goes on running with its data.
void SaveBeforeQuitDialog::reject()
{
    done(int(Answer::Cancel));
}

void SaveBeforeQuitDialog::showEvent(QShowEvent *event)
{
    // Placed once, when it first shows.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        placeOnPrimaryScreen(this, Placement::kSaveBeforeQuitA, Placement::kSaveBeforeQuitB);
    }
    QDialog::showEvent(event);
}
