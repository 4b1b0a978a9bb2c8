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
        if (replaceQuestion)
            answerYesInside(dialog, replaceQuestion);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}
