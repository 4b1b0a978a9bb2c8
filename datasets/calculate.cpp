/*
 * Runs one Calculate through a fixed order of refusals: unfilled boxes (no beep), then a full
 * store, then a box too large for a double, and only then the evaluation, whose own refusals also
 * beep. Only a table that passes all of these is added to the data sets, and the outcome then
 * carries its number and result rows.
 */
#include "datasets/calculate.h"

#include "datasets/numbertext.h"

#include <cmath>
#include <optional>

namespace Analysis
{

namespace
{

Outcome refusal(const QString &message, bool beep)
{
    Outcome outcome;
    outcome.message = message;
    outcome.beep = beep;
    return outcome;
}

// The boxes of the first `rows` rows as a table; nothing when a box holds a number too
// large for a double.
std::optional<Table> tableFromTexts(const QStringList &boxTexts, int rows)
{
    Table table;
    table.rows = rows;
    for (int letter = 0; letter < table.letters(); ++letter) {
        const double value = textToDouble(boxTexts.value(letter));
        if (!std::isfinite(value))
            return std::nullopt;
        table.counts[letter / 2][letter % 2] = value;
    }
    return table;
}

} // namespace

bool dataFieldsFilled(const QStringList &boxTexts, int rows)
{
    bool filled = true;
    for (int i = 0; i < 2 * rows; ++i) {
        // Any box reading 0 counts as not entered, whether it is empty, holds zero or does not
        // begin with a number; "A5" reads 0.
        if (textToDouble(boxTexts.value(i)) == 0)
            filled = false;
    }
    return filled;
}

Outcome calculate(const QStringList &boxTexts, int rows, DataSets &dataSets)
{
    Q_ASSERT_X(isTableSize(rows), "calculate", "table size outside 2 to 5");
    if (!dataFieldsFilled(boxTexts, rows))
        return refusal(kNotAllEnteredMessage, false);
    if (dataSets.full())
        return refusal(kStoreFullMessage, true);
    const std::optional<Table> table = tableFromTexts(boxTexts, rows);
    if (!table)
        return refusal(kNotFiniteMessage, true);

    Outcome outcome;
    outcome.evaluated = true;
    outcome.evaluation = evaluate(*table);
    // A refusal from the evaluation still returns with evaluated set and its evaluation, so the
    // small-expected case can show details, and nothing is added.
    switch (outcome.evaluation.refusal) {
    case Refusal::SmallExpected:
        outcome.message = kSmallExpectedMessage;
        outcome.beep = true;
        return outcome;
    case Refusal::NotFinite:
        outcome.message = kNotFiniteMessage;
        outcome.beep = true;
        return outcome;
    case Refusal::None:
        break;
    }
    outcome.accepted = true;
    outcome.dataSet = dataSets.add(outcome.evaluation);
    outcome.rows = dataSets.resultRows(outcome.dataSet);
    return outcome;
}

} // namespace Analysis
