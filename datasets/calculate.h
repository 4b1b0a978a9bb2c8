#pragma once

#include "datasets/datasets.h"
#include "stats/evaluation.h"

#include <QString>
#include <QStringList>

// The one road of a Calculate, free of widgets: the main window hands in the texts of
// its entry boxes and the table size, and shows what comes back.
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

// What a Calculate answers: an accepted data set with its number and result rows, or a
// refusal with its message (lines separated by carriage returns) and whether the system
// beep goes before it. The evaluation is there whenever the table was evaluated, so a
// refusal for small expected frequencies can show its details.
struct Outcome {
    bool accepted = false;
    bool beep = false;
    QString message;
    qint64 dataSet = 0;
    QStringList rows;
    bool evaluated = false;
    Evaluation evaluation;

    bool smallExpected() const { return evaluated && evaluation.refusal == Refusal::SmallExpected; }
};

// True when every box of the first 2 x rows has a value other than 0.
bool dataFieldsFilled(const QStringList &boxTexts, int rows);

// The whole Calculate for a table of `rows` rows: the box check, the evaluation, and for
// an accepted table its adding to `dataSets` as the next data set. A refused table leaves
// the data sets as they were.
Outcome calculate(const QStringList &boxTexts, int rows, DataSets &dataSets);

} // namespace Analysis
