#pragma once

#include <QPixmap>
#include <QWidget>

// The about box: a small fixed window whose only content is the picture splash, painted
// as its backdrop over the window's own colour.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    QPixmap backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeOnScreen();

    QPixmap m_backdrop;
};
