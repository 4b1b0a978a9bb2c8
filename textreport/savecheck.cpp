#include "textreport/savecheck.h"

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
SaveCheck::SaveCheck(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setModal(true);
    setFixedSize(300, 170);
    // The prompt has no title; assistive technology reads this name and the question.
    setAccessibleName(tr("Save before quitting"));

    StaticText1 =
        new QLabel(tr("Do you want to save your data and analyses as a text file?"), this);
    StaticText1->setGeometry(20, 34, 271, 54);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    setAccessibleDescription(StaticText1->text());

    PushButton1 = makeButton(tr("Yes"), QRect(200, 124, 69, 20), this);
    PushButton1->setDefault(true);
    PushButton2 = makeButton(tr("No"), QRect(45, 124, 69, 20), this);

    setTabOrder(StaticText1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    // Yes has the focus from the moment the prompt shows. Left to the window's activation,
    // which comes later from the window system, a key pressed at once could find none.
    PushButton1->setFocus();

    connect(PushButton1, &QPushButton::clicked, this, &SaveCheck::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &SaveCheck::PushButton2_Action);
}

SaveCheck::Answer SaveCheck::ask(QWidget *parent)
{
    SaveCheck dialog(parent);
    return static_cast<Answer>(dialog.exec());
}

// Escape and a close by the window manager come here: neither is an answer to the
// question, so the program goes on running with its data.
void SaveCheck::reject()
{
    done(int(Answer::Cancel));
}

void SaveCheck::showEvent(QShowEvent *event)
{
    if (!m_opened && !event->spontaneous()) {
        m_opened = true;
        Event_Open();
    }
    QDialog::showEvent(event);
}

void SaveCheck::Event_Open()
{
    placeOnPrimaryScreen(this, Placement::kSaveCheckA, Placement::kSaveCheckB);
}

void SaveCheck::PushButton1_Action()
{
    done(int(Answer::Save));
}

void SaveCheck::PushButton2_Action()
{
    done(int(Answer::DontSave));
}
