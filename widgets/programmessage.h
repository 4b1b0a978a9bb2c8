#pragma once

#include <QFuture>
#include <QString>

class QWidget;

// The program's own messages: a modal box with the text and an OK button. Texts keep
// their lines apart with carriage returns; they are shown as separate lines. Details,
// when given, are behind the box's "Show Details..." button.
void showProgramMessage(QWidget *parent, const QString &text, const QString &details = QString());

// A failure, such as a file that could not be written, with the warning icon.
void showProgramWarning(QWidget *parent, const QString &text);

// The same with details that are partly still being worked out: the box shows `details`
// followed by `pendingText` at once, and when `later` finishes, its result takes the
// place of `pendingText`, also while the box is open.
void showProgramMessage(QWidget *parent, const QString &text, const QString &details,
                        const QFuture<QString> &later, const QString &pendingText);
