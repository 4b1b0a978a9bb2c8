#pragma once

#include <QLineEdit>

// A label field: an edit field without a frame on its window's colour, so it reads as
// text yet can be clicked and renamed. While it has the keyboard focus it draws a thin
// frame in the highlight colour, so that the focus shows on any background; without the
// focus it looks exactly as a frameless edit field does.
class LabelField : public QLineEdit
{
    Q_OBJECT

public:
    LabelField(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
