#pragma once

#include <QLabel>

class QApplication;

// The user's names are text, whatever they hold: "<img src=…>" is shown as those
// characters, never as markup that loads a picture or a file. Every label that may show
// a name is a PlainTextLabel, and every tool tip of the application is guarded at once
// by showToolTipsAsPlainText().

// A label that shows its text exactly as given.
class PlainTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlainTextLabel(const QString &text = QString(), QWidget *parent = nullptr);
};

// Qt shows a tool tip as rich text when its first line merely looks like markup, a
// widget's tool tip and an item's alike. After this call such a tool tip of any widget of
// `app` shows its text as it is; every other tool tip shows as before. Calling it again
// changes nothing.
void showToolTipsAsPlainText(QApplication *app);

// Rich text that shows `text` character for character, line breaks kept.
QString literalRichText(const QString &text);
