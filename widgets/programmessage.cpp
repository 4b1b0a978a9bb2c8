#include "widgets/programmessage.h"

#include <QFutureWatcher>
#include <QMessageBox>

namespace
{

void prepare(QMessageBox &box, const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setStandardButtons(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText); // texts may hold the user's names, never markup
    // OK has the focus from the start, not only once the window system activates the box,
    // so that a key pressed at once answers it.
    box.setDefaultButton(QMessageBox::Ok);
}

} // namespace

void showProgramWarning(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    prepare(box, text);
    box.setIcon(QMessageBox::Warning);
    box.exec();
}

void showProgramMessage(QWidget *parent, const QString &text, const QString &details)
{
    QMessageBox box(parent);
    prepare(box, text);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

void showProgramMessage(QWidget *parent, const QString &text, const QString &details,
                        const QFuture<QString> &later, const QString &pendingText)
{
    QMessageBox box(parent);
    prepare(box, text);
    box.setDetailedText(details + pendingText);
    QFutureWatcher<QString> watcher;
    QObject::connect(&watcher, &QFutureWatcher<QString>::finished, &box, [&box, &watcher, details] {
        box.setDetailedText(details + watcher.result());
    });
    watcher.setFuture(later);
    box.exec();
}
