#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question asked at quit when data sets exist: save the report first, or not.
// The answer goes to Module1::gSaveTextFile. "Yes" (the default button, Return) sets it
// true; "No" (the cancel button, Escape) sets it false, and so does any other way the
// dialog is closed.
class SaveCheck : public QDialog
{
    Q_OBJECT

public:
    explicit SaveCheck(QWidget *parent = nullptr);

    // Shows a new prompt modally and answers gSaveTextFile once it has closed.
    static bool ask(QWidget *parent = nullptr);

    void reject() override;

    QLabel *StaticText1 = nullptr;
    QPushButton *PushButton1 = nullptr; // "Yes"
    QPushButton *PushButton2 = nullptr; // "No"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Event_Open();
    void PushButton1_Action();
    void PushButton2_Action();

    bool m_opened = false;
};
