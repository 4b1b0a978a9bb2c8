#include "widgets/labelfield.h"

#include "widgets/focusframe.h"

#include <limits>

LabelField::LabelField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // no cut at Qt's 32767 characters
    setFrame(false);
}

void LabelField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(this, rect());
}
