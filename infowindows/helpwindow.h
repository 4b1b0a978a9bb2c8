#pragma once

#include <QWidget>

// "Using Veldran": how to use the program, related programs and how to reach the team.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

private:
    void placeOnScreen();
};
