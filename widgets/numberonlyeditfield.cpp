#include "widgets/numberonlyeditfield.h"

#include "widgets/programmessage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <limits>

const QString NumberOnlyEditField::kIntegersOnlyMessage = QStringLiteral("Integers only please!");

namespace
{

bool digitsOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

// The line edit runs every change of its text past its validator, whatever made it, and
// undoes a change the validator calls invalid; it reports that with inputRejected().
class NumberOnlyEditField::DigitsOnly : public QValidator
{
public:
    explicit DigitsOnly(NumberOnlyEditField *box) : QValidator(box), m_box(box) {}

    State validate(QString &text, int &cursor) const override
    {
        return m_box->acceptsChange(text, cursor) ? Acceptable : Invalid;
    }

private:
    const NumberOnlyEditField *m_box;
};

NumberOnlyEditField::NumberOnlyEditField(const QString &caption, QWidget *parent)
    : QLineEdit(caption, parent), m_caption(caption), m_text(caption)
{
    // Qt cuts a line edit's text at 32767 characters; this box keeps all of it.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new DigitsOnly(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_text = text; });
    connect(this, &QLineEdit::inputRejected, this, &NumberOnlyEditField::noteRefusal);
}

bool NumberOnlyEditField::acceptsChange(QString &text, int &cursor) const
{
    if (digitsOnly(text) || text == m_caption)
        return true;
    if (m_text != m_caption || m_caption.isEmpty())
        return false;
    // Typed or pasted before or after the letter: the digits take its place.
    if (text.startsWith(m_caption) && digitsOnly(QStringView(text).mid(m_caption.size()))) {
        text.remove(0, m_caption.size());
        cursor = std::max<int>(0, cursor - int(m_caption.size()));
        return true;
    }
    if (text.endsWith(m_caption) && digitsOnly(QStringView(text).chopped(m_caption.size()))) {
        text.chop(m_caption.size());
        cursor = std::min<int>(cursor, int(text.size()));
        return true;
    }
    return false;
}

// The refusal is reported once the line edit has put the earlier text back, so the
// message stands over the box as it is kept; a burst of refused input gives one message.
void NumberOnlyEditField::noteRefusal()
{
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    QMetaObject::invokeMethod(this, &NumberOnlyEditField::refuse, Qt::QueuedConnection);
}

void NumberOnlyEditField::refuse()
{
    m_refusalPending = false;
    QApplication::beep();
    showProgramMessage(window(), kIntegersOnlyMessage);
}

void NumberOnlyEditField::setPasteHandler(PasteHandler handler)
{
    m_pasteHandler = std::move(handler);
}

void NumberOnlyEditField::pasteFrom(QClipboard::Mode mode)
{
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        pasteText(clipboard->text(mode));
}

void NumberOnlyEditField::pasteText(const QString &text)
{
    if (isReadOnly())
        return;
    if (m_pasteHandler && m_pasteHandler(this, text))
        return;
    insert(text.trimmed());
}

void NumberOnlyEditField::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::IBeamCursor);
    QLineEdit::enterEvent(event);
}

void NumberOnlyEditField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberOnlyEditField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the mouse selection where the platform has one; the press
    // has already put the cursor where the button was pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberOnlyEditField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's Paste is the item that calls the line edit's own paste.
    for (QAction *action : menu->actions()) {
        // Qt connects it by the slot's name; a connection to the member is matched too.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, [this] { pasteFrom(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NumberOnlyEditField::dropEvent(QDropEvent *event)
{
    // Text dragged within the box is moved as usual; the check still holds for it.
    const QMimeData *data = event->mimeData();
    if (event->source() == this || isReadOnly() || !data->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // Taken once the drop has returned: a message about the text must not keep the program
    // it was dragged from waiting.
    QMetaObject::invokeMethod(
        this, [this, text = data->text()] { pasteText(text); }, Qt::QueuedConnection);
}
