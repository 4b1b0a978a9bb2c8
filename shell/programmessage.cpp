/*
 * Shows a program text in a modal box with only OK, turning carriage returns into line breaks.
 */
#include "shell/programmessage.h"

#include <QMessageBox>

void showProgramMessage(QWidget *parent, const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QString(), shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
