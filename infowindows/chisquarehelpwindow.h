#pragma once

#include <QWidget>

// "Chi-square analysis": what the test is, with pictures of a 2x2 table and of the two
// formulas for chi-square.
class ChiSquareHelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ChiSquareHelpWindow(QWidget *parent = nullptr);

private:
    void placeOnScreen();
};
