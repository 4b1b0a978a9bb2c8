/*
 * Writes the texts on exact tests. exactTestText picks its wording from the test's status and
 * formats p with exactProbabilityText, upperBoundText or estimateText. exactTailNote states a
 * chi-square's exact tail p. smallExpectedDetails joins smallCellsText, which lists cells with
 * expected frequency below 5, with exactTestLines, which runs fisherExactTest itself and so can
 * take long.
 */
#include "statstext/exactnotes.h"

#include "datasets/numbertext.h"
#include "stats/chisquaretail.h"
#include "stats/evaluation.h"
#include "stats/exact/fisherexact.h"
#include "statstext/isolatedname.h"
#include "statstext/translation.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Analysis
{

namespace
{

// Boxes are lettered row by row, two per row: 0 is A and 3 is D.
QString boxLetter(int letter)
{
    return QString(QLatin1Char(char('A' + letter)));
}

// Chi-square rounded to four significant digits, in plain notation, so that it agrees
// with the p computed from it (the result row cuts it instead: 13.69 shows there as 13.6).
QString fourSignificantDigits(double chi)
{
    // The 'g' format rounds to four significant digits, and plainDecimalText keeps the result out
    // of scientific form: 13.694 becomes 13.69.
    return plainDecimalText(QString::number(chi, 'g', 4).toDouble());
}

// An estimate is shown to the first decimal its 99 % interval's half-width reaches:
// "0.0123 (99 % interval 0.0120 to 0.0126)"; below 0.0001 in scientific form, to the first
// significant digit the half-width reaches: "2.8e-99 (99 % interval 2.5e-99 to 3.1e-99)".
QString estimateText(const ExactTest &test)
{
    // The 1e-300 floor keeps log10 finite when the interval has zero width.
    const double halfWidth = std::max((test.upper - test.lower) / 2, 1e-300);
    const int place = int(std::floor(std::log10(halfWidth)));
    if (test.p >= 1e-4) {
        // For example, a half-width of 0.0003 gives place -4, so 4 decimals: "0.0123". The clamp
        // keeps between 1 and 8 decimals.
        const int decimals = std::clamp(-place, 1, 8);
        const auto number = [decimals](double value) {
            return QString::number(value, 'f', decimals);
        };
        return tr("p = %1 (99 % interval %2 to %3)")
            .arg(number(test.p), number(test.lower), number(test.upper));
    }
    // Decimals are the gap between p's exponent and the half-width's: p 2.8e-99 with half-width
    // 3e-100 gives -99 - (-100) = 1 decimal, so "2.8e-99".
    const int decimals = std::clamp(int(std::floor(std::log10(test.p))) - place, 0, 2);
    const auto number = [decimals](double value) {
        // Zero is written plainly, since a lower limit may be exactly 0.
        return value == 0 ? QStringLiteral("0") : QString::number(value, 'e', decimals);
    };
    return tr("p = %1 (99 % interval %2 to %3)")
        .arg(number(test.p), number(test.lower), number(test.upper));
}

} // namespace

QString exactTestText(std::span<const std::array<double, 2>> table, const ExactTest &test)
{
    // A table of two rows is a 2 x 2 table, so the test is named Fisher's; more rows make it
    // Fisher-Freeman-Halton.
    const bool twoByTwo = table.size() == 2;
    switch (test.status) {
    case ExactTest::Status::Computed:
        break;
    case ExactTest::Status::Estimated:
        return (twoByTwo ? tr("Fisher's exact test (two-sided) for the table as entered, "
                              "estimated from %1 random tables: %2")
                         : tr("Fisher-Freeman-Halton exact test (two-sided) for the table as "
                              "entered, estimated from %1 random tables: %2"))
                   .arg(QLocale(QLocale::English).toString(qint64(test.randomTables)),
                        estimateText(test)) +
               QLatin1Char('\n') +
               tr("The exact value takes too long to compute for a table this large.");
    case ExactTest::Status::Below:
        if (test.randomTables == 0)
            break; // below 1e-300 for certain, as exactProbabilityText shows it
        return (twoByTwo ? tr("Fisher's exact test (two-sided) for the table as entered: %1: "
                              "none of %2 random tables was as extreme (one-sided 99 % interval "
                              "0 to %3)")
                         : tr("Fisher-Freeman-Halton exact test (two-sided) for the table as "
                              "entered: %1: none of %2 random tables was as extreme (one-sided "
                              "99 % interval 0 to %3)"))
                   .arg(QStringLiteral("p < ") + upperBoundText(test.p),
                        QLocale(QLocale::English).toString(qint64(test.randomTables)),
                        upperBoundText(test.p)) +
               QLatin1Char('\n') +
               tr("The exact value takes too long to compute for a table this large.");
    case ExactTest::Status::NotWholeCount: {
        // `test.cell` numbers boxes row by row: `cell / 2` is the row and `cell % 2` the column,
        // so cell 3 is row 1, right column, box D.
        const auto &row = table[size_t(test.cell / 2)];
        return tr("There is no exact test for this table: it needs whole, non-negative counts, "
                  "and box %1 holds %2.")
            .arg(boxLetter(test.cell), defaultDecimalText(row[size_t(test.cell % 2)]));
    }
    }
    // Reached by Computed, and by Below with no random tables, where the p is shown as a bound.
    return (twoByTwo ? tr("Fisher's exact test (two-sided) for the table as entered: %1")
                     : tr("Fisher-Freeman-Halton exact test (two-sided) for the table as "
                          "entered: %1"))
               .arg(test.status == ExactTest::Status::Below
                        ? QStringLiteral("p < ") + upperBoundText(test.p)
                        : exactProbabilityText(test.p)) +
           QLatin1Char('\n') +
           tr("Unlike the chi-square test, it does not need large expected frequencies.");
}

QString upperBoundText(double bound)
{
    // For a positive bound, `unit` is one tenth of its leading power of ten. For 4.605e-06 the
    // unit is 1e-07, the quotient 46.05 rounds up to 47, giving "4.7e-06". The factor (1 - 1e-12)
    // keeps a bound already on two digits from rounding up a step through floating-point error.
    const double unit = std::pow(10.0, std::floor(std::log10(bound)) - 1);
    return QString::number(std::ceil(bound / unit * (1 - 1e-12)) * unit, 'g', 2);
}

QString exactProbabilityText(double p)
{
    // Below 1e-300 a double is subnormal or nearly so and its digits are no longer all
    // there: 1.09e-322 would print as 1.53e-322.
    if (p < 1e-300)
        return QStringLiteral("p < 1e-300");
    // With precision 3, 'g' turns scientific below 1e-4, so 2.9e-08 prints as "2.9e-08".
    return QStringLiteral("p = ") + QString::number(p, 'g', 3);
}

QString exactTailNote(const Evaluation &evaluation)
{
    return tr("Exact upper-tail probability of chi-square %1 with %2 d.f.: %3")
        .arg(fourSignificantDigits(evaluation.chi), QString::number(evaluation.degreesOfFreedom()),
             exactProbabilityText(evaluation.exactTailP));
}

QString exactTestLines(const Table &table)
{
    // Runs the exact test on the calling thread, so it takes as long as the test does.
    return exactTestText(table.usedRows(), fisherExactTest(table.usedRows()));
}

QString smallCellsText(const Evaluation &evaluation, const TableLabels &labels)
{
    const Table &table = evaluation.table;
    QStringList lines{tr("Cells whose expected frequency is below 5:")};
    // Each letter is one box: `letter / 2` picks the row label and `letter % 2` the column label.
    for (int letter = 0; letter < table.letters(); ++letter) {
        if (evaluation.smallExpected(letter)) {
            lines << tr("Box %1 (row \"%2\", column \"%3\"): %4")
                         .arg(boxLetter(letter), isolatedName(labels.rows[letter / 2]),
                              isolatedName(labels.columns[letter % 2]),
                              QString::number(evaluation.expected[letter], 'f', 2));
        }
    }
    // The closing blank line sets the exact-test lines apart when smallExpectedDetails appends
    // them.
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
}

QString exactTestPendingText()
{
    return tr("Fisher's exact test: computing\u2026");
}

QString smallExpectedDetails(const Evaluation &evaluation, const TableLabels &labels)
{
    return smallCellsText(evaluation, labels) + exactTestLines(evaluation.table);
}

} // namespace Analysis
