#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question asked at quit when data sets exist: save the report first, or not, or
// rather not quit at all: "Yes" (the default button, Return) or "No"; Escape, and any
// other way of closing the dialog, answers that the user does not want to quit after all.
class SaveBeforeQuitDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SaveBeforeQuitDialog(QWidget *parent = nullptr);

    // The dialog's result codes. Cancel is QDialog's "rejected" code, so that however the
    // dialog ends without a button, the answer is to keep running.
    enum class Answer {
        Cancel = 0,   // Escape or closed: keep running with every data set
        Save = 1,     // "Yes": save the report, then quit
        DontSave = 2, // "No": quit without saving
    };

    // Shows a new prompt modally and answers once it has closed.
    static Answer ask(QWidget *parent = nullptr);

    void reject() override;

    QLabel *question() const { return m_question; }
    QPushButton *yesButton() const { return m_yesButton; }
    QPushButton *noButton() const { return m_noButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_question = nullptr;
    QPushButton *m_yesButton = nullptr;
    QPushButton *m_noButton = nullptr;
    bool m_placed = false;
};
