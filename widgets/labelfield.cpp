#include "widgets/labelfield.h"

#include "widgets/focusframe.h"

LabelField::LabelField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    setFrame(false);
}

void LabelField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(this, rect());
}
