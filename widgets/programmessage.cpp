#include "widgets/programmessage.h"

#include <QMessageBox>

void showProgramMessage(QWidget *parent, const QString &text, const QString &details)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QString(), shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}
