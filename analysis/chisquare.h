#pragma once

#include <QString>
#include <QStringList>

// The arithmetic of a Calculate, free of widgets: the main window hands in the texts
// of its entry boxes and shows what comes back. Every function works on the data
// store (Module1) in the order the analysis defines, so its sums and its rounding
// are reproducible.
namespace Analysis
{

inline const QString kNotAllEnteredMessage = QStringLiteral("Data not all entered!");
inline const QString kSmallExpectedMessage =
    QStringLiteral("WARNING!!!\rExpected cell frequencies less than 5\rChi Square analysis "
                   "not valid!");
inline const QString kNotFiniteMessage = QStringLiteral(
    "Chi Square analysis not possible!\rA cell value is too large, or the table's totals "
    "leave no finite expected frequencies.\rPlease check the numbers entered.");
inline const QString kStoreFullMessage = QStringLiteral(
    "This run already holds 100 data sets, the most it can keep.\rPlease save the report "
    "with Save as text; to analyse more tables, quit and start the program again.");

// What a step of the analysis answers: either acceptance (with the five result rows
// once chi-square is known) or a refusal with its message, which separates its lines
// with carriage returns, and whether the system beep goes before it.
struct Outcome {
    bool accepted = false;
    bool beep = false;
    QString message;
    QStringList rows;
    // For an accepted data set: its exact probability, shown beside its rows.
    QString exactNote;
    // The refusal is the one for an expected frequency below 5.
    bool smallExpected = false;

    static Outcome refusal(const QString &message, bool beep);
};

// True when every box of the first 2 x count has a value other than 0.
bool dataFieldsFilled(const QStringList &boxTexts, qint64 count);

// Captures the boxes of the current table (gNFlag rows) as data set gDataCount + 1 with
// its sums and expected frequencies. Refuses, changing nothing, when the store is full
// or a box holds a number too large for a double.
Outcome captureTable(const QStringList &boxTexts);

// Checks and evaluates the data set just captured: refuses it (stepping gDataCount back)
// when an expected frequency is below 5 or not finite, otherwise sets gChi and answers
// the five result rows.
Outcome evaluateChi();

// The whole Calculate: the box check, the capture and the evaluation.
Outcome calculate(const QStringList &boxTexts);

// The estimate of the upper-tail probability of chi for a table of nFlag rows; 0 for
// any other table size.
double probCalc(double chi, qint64 nFlag);

// The number in the chi-square row: the first four characters of the plain decimal text,
// but never fewer than the whole integer part.
QString chiRowNumber(double chi);

// The five rows of data set number `dataSet` as the results list shows them.
QStringList resultRows(qint64 dataSet, double chi, double phi, double probability, qint64 nFlag);

} // namespace Analysis
