#pragma once

#include <QPushButton>

// A push button whose keyboard focus always shows: the style draws a default button with
// the same outline whether it has the focus or not, so this one adds the focus frame
// inside its face while it has the focus.
class FocusButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
