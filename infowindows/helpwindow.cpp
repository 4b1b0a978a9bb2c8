#include "infowindows/helpwindow.h"

#include "infowindows/scrollingpage.h"
#include "infowindows/statictext.h"
#include "widgets/closekeys.h"
#include "widgets/placewindow.h"
#include "widgets/windowplacement.h"

// The box of the usage overlaps that of the other programs, and that one the contact's;
// each text is short enough to end above the next box's text.
HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, kInfoWindowFlags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Using Veldran"));
    QWidget *page = addScrollingPage(this, QSize(863, 621));

    addStaticText(
        page, "usage", QRect(39, 46, 817, 362),
        tr("Veldran carries out chi-square tests on contingency tables. The default table is "
           "2x2: type the data into the boxes initially labelled A to D and click the Calculate "
           "button. The program gives the value of chi-square, phi (the square root of "
           "chi-square divided by the total number of observations) and the probability that a "
           "value of chi-square as large as this arises by chance; a probability below 0.05 is "
           "taken as statistically significant. Further data sets can then be entered, and the "
           "results of all the tests are kept and listed in the results box. Larger tables, up "
           "to 2x5, are chosen in the pop-up menu labelled 2xn, which brings up more entry "
           "boxes.\n"
           "\n"
           "The labels for the rows and colums can be edited if required by clicking on them.\n"
           "\n"
           "Once data have been entered, Print in the File menu prints the data values together "
           "with the results, and Save as text in the File menu writes the data and the results "
           "to a text file, typed for a text editor, which any word processor can open and "
           "format.\n"
           "\n"
           "If you find Veldran useful, please let us know by e-mail. Suggestions for "
           "improvements and reports of any faults are always welcome.\n"
           "\n"
           "Version history\n"
           "Version 1: first release for Mac OS X, a complete rewrite of our earlier program "
           "for the classic Mac OS.\n"
           "Version 1.1: a universal binary."));

    addStaticText(
        page, "otherPrograms", QRect(41, 339, 802, 212),
        tr("You may also find the other Veldran statistics programs useful. Veldran Means "
           "compares the means of two or more samples with t-tests and analysis of variance. "
           "Veldran Ranks carries out the common non-parametric tests on ranked data. Veldran "
           "Lines fits straight lines to paired measurements and gives their correlation. All "
           "of them can be downloaded from www.example.org/veldran."),
        TextStyle::Italic);

    addStaticText(page, "contact", QRect(39, 536, 357, 38),
                  tr("The Veldran team\n"
                     "email: veldran@example.org"),
                  TextStyle::Bold);

    addCloseKeys(this);
    placeOnScreen();
}

void HelpWindow::placeOnScreen()
{
    placeOnPrimaryScreen(this, Placement::kHelpWindowA, Placement::kHelpWindowB);
}
