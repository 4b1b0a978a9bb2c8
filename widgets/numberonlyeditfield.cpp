#include "widgets/numberonlyeditfield.h"

#include "widgets/programmessage.h"

#include <QApplication>

#include <limits>

const QString NumberOnlyEditField::kIntegersOnlyMessage = QStringLiteral("Integers only please!");

NumberOnlyEditField::NumberOnlyEditField(const QString &caption, QWidget *parent)
    : QLineEdit(caption, parent)
{
    // Qt cuts a line edit's text at 32767 characters; this box keeps all of it, so the
    // check below sees the real last character of a long paste.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &NumberOnlyEditField::TextChange);
}

void NumberOnlyEditField::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::IBeamCursor);
    QLineEdit::enterEvent(event);
}

void NumberOnlyEditField::TextChange(const QString &text)
{
    if (text.isEmpty())
        return;
    const QChar last = text.back();
    if (last == QLatin1Char('\r'))
        return;
    if (last >= QLatin1Char('0') && last <= QLatin1Char('9'))
        return;

    QApplication::beep();
    showProgramMessage(window(), kIntegersOnlyMessage);
    // Emptying the box runs this handler once more, which stops at the empty text.
    setText(QString());
}
