#pragma once

#include <QString>

class QWidget;

// The program's own messages: a modal box with the text and an OK button. Texts keep
// their lines apart with carriage returns; they are shown as separate lines. Details,
// when given, are behind the box's "Show Details..." button.
void showProgramMessage(QWidget *parent, const QString &text, const QString &details = QString());
