#pragma once

#include "infowindows/aboutwindow.h"
#include "infowindows/chisquarehelpwindow.h"
#include "infowindows/helpwindow.h"
#include "infowindows/singlewindow.h"

// The about window and the two help windows, one of each at most, held for as long as
// their owner lives.
class InformationWindows
{
public:
    AboutWindow *showAbout() { return m_about.show(); }
    HelpWindow *showHelp() { return m_help.show(); }
    ChiSquareHelpWindow *showChiSquareHelp() { return m_chiSquareHelp.show(); }

private:
    SingleWindow<AboutWindow> m_about;
    SingleWindow<HelpWindow> m_help;
    SingleWindow<ChiSquareHelpWindow> m_chiSquareHelp;
};
