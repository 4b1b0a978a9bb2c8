#pragma once

#include <QLineEdit>

// The entry box for a cell frequency. It refuses a non-digit typed at the end of the
// text (beep, "Integers only please!", box emptied) and shows the I-beam over itself.
// Only the last character is looked at: text pasted or typed in the middle is left to
// the Calculate action, which reads the number the text begins with.
class NumberOnlyEditField : public QLineEdit
{
    Q_OBJECT

public:
    // The caption is put in before the check is attached, so it is not refused.
    explicit NumberOnlyEditField(const QString &caption = QString(), QWidget *parent = nullptr);

    static const QString kIntegersOnlyMessage;

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    void TextChange(const QString &text);
};
