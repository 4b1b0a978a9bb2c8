#include "infowindows/chisquarehelpwindow.h"

#include "infowindows/pictures.h"
#include "infowindows/scrollingpage.h"
#include "infowindows/statictext.h"
#include "widgets/closekeys.h"
#include "widgets/placewindow.h"
#include "widgets/windowplacement.h"

// Controls are created in the order of their numbers, not from top to bottom. The
// introduction's box reaches into the next sentence's box, and that sentence's into the
// table picture: both texts are kept short enough to end above what follows.
ChiSquareHelpWindow::ChiSquareHelpWindow(QWidget *parent) : QWidget(parent, kInfoWindowFlags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Chi-square analysis"));
    QWidget *page = addScrollingPage(this, QSize(702, 656));

    addStaticText(
        page, "introduction", QRect(9, 8, 671, 228),
        tr("Chi-square tests are used to test hypotheses about categorical data, where the "
           "frequencies of events in one or more samples are recorded.\n"
           "\n"
           "A goodness-of-fit test compares the observed frequency distribution of one sample "
           "with the distribution expected from theory. When two or more samples are recorded "
           "(the frequencies of the categories of more than one variable), the data form a "
           "contingency table and the test looks for an association between the variables: "
           "this is the analysis that Veldran carries out.\n"
           "The simplest contingency table is the 2x2 table; Veldran handles tables up to 2x5."));

    addImageWell(
        page, "chiSquareFormula", QRect(264, 309, 122, 59), Pictures::chi(),
        tr("Formula: chi-square is the sum over all cells of (O \u2212 E) squared over E"));

    addStaticText(page, "furtherReading", QRect(9, 578, 661, 62),
                  tr("For further information, see the statistics textbook written by the "
                     "Veldran team with a co-author (Example Press, 2006, book number "
                     "0-000-00000-0). It comes with a statistics program that carries out this "
                     "test and many others."),
                  TextStyle::Bold);

    addStaticText(page, "tableIntroduction", QRect(9, 180, 680, 40),
                  tr("A 2x2 contingency table can be represented as follows, where a, b, c and d "
                     "are the respective frequencies:"));

    addImageWell(page, "contingencyTable", QRect(138, 208, 434, 96), Pictures::contingencytable(),
                 tr("A 2x2 contingency table: a and b in row 1, c and d in row 2, with the row "
                    "and column totals and the grand total"));

    addStaticText(page, "formulaIntroduction", QRect(12, 334, 277, 34),
                  tr("The value of chi-square is calculated as:"));

    addStaticText(
        page, "formulaTerms", QRect(12, 375, 598, 20),
        tr("where O and E are the observed and expected frequencies (degrees of freedom = 1)"));

    addStaticText(page, "shortFormulaIntroduction", QRect(9, 415, 368, 43),
                  tr("The following more easily calculated formula can be used when carrying "
                     "out the calculations manually:"));

    addImageWell(page, "shortFormula", QRect(375, 407, 288, 64), Pictures::easyformula(),
                 tr("Formula: chi-square equals N times (ad \u2212 bc) squared, divided by "
                    "(a + b)(c + d)(a + c)(b + d)"));

    addStaticText(
        page, "yatesCorrection", QRect(12, 477, 646, 48),
        tr("Yates correction: a 2x2 table has only one degree of freedom, and particularly "
           "with small samples the value of chi-square comes out too high. Yates' correction "
           "compensates for this by subtracting 0.5 from each (O-E) term before it is squared; "
           "Veldran applies it automatically."));

    addStaticText(page, "smallExpectedWarning", QRect(9, 537, 661, 29),
                  tr("The chi-square test can not safely be applied if the expected frequency in "
                     "any cell is less than 5. Veldran will warn you if this is the case."));

    addCloseKeys(this);
    placeOnScreen();
}

void ChiSquareHelpWindow::placeOnScreen()
{
    placeOnPrimaryScreen(this, Placement::kChiSquareHelpWindowA, Placement::kChiSquareHelpWindowB);
}
