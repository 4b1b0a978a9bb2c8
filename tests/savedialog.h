#pragma once

#include "modaldialogs.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// An answer for the report's save dialog: checks what it proposes and chooses `path` in
// it as a user would, typed into the file name box, then Return. When `replaceQuestion`
// is given, the question whether to replace an existing file is answered Yes and its text
// kept.
inline ModalDialogs::Answer saveDialogAnswer(const QString &path,
                                             QString *replaceQuestion = nullptr)
{
    return [path, replaceQuestion](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY2(dialog, "expected the save dialog");
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(name->text(), QStringLiteral("ChiSquare analysis"));
        QCOMPARE(dialog->defaultSuffix(), QString());
        if (replaceQuestion) {
            // The question comes up inside the dialog's accept, while this answer still
            // runs and the fixture's timer cannot fire, so a timer of its own answers it.
            auto *timer = new QTimer(dialog);
            QObject::connect(timer, &QTimer::timeout, timer, [timer, replaceQuestion] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->button(QMessageBox::Yes))
                    return;
                timer->stop();
                *replaceQuestion = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            timer->start(20);
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}
