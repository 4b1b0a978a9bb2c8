#pragma once

#include <QString>

class QWidget;

// The program's own messages: a modal box with the text and an OK button. Texts keep
// their lines apart with carriage returns; they are shown as separate lines.
void showProgramMessage(QWidget *parent, const QString &text);
