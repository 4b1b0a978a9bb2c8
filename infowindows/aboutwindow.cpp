#include "infowindows/aboutwindow.h"

#include "infowindows/pictures.h"
#include "infowindows/statictext.h"
#include "widgets/closekeys.h"
#include "widgets/placewindow.h"
#include "widgets/windowplacement.h"

#include <QPainter>

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent, kInfoWindowFlags)
{
    m_backdrop = Pictures::splash(); // null if the picture is missing: the colour shows
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About Veldran"));
    setFixedSize(284, 174);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(255, 251, 241));
    setPalette(background);
    setAutoFillBackground(true);
    // The picture is the whole content; say what it shows.
    setAccessibleDescription(tr("Veldran, version %1: chi-square tests on 2 x n tables")
                                 .arg(QStringLiteral(VELDRAN_VERSION)));
    addCloseKeys(this);
    placeOnScreen();
}

void AboutWindow::placeOnScreen()
{
    placeOnPrimaryScreen(this, Placement::kAboutWindowA, Placement::kAboutWindowB);
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}
