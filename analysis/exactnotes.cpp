#include "analysis/exactnotes.h"

#include "analysis/chisquare.h"
#include "analysis/chisquaretail.h"
#include "analysis/datastore.h"
#include "analysis/fisherexact.h"
#include "analysis/numbertext.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

using namespace Module1;

namespace Analysis
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

QString boxLetter(int letter)
{
    return QString(QLatin1Char(char('A' + letter)));
}

QString exactTestLine(qint64 rows)
{
    std::vector<std::array<double, 2>> table;
    for (int row = 0; row < rows; ++row)
        table.push_back({cellValue(2 * row), cellValue(2 * row + 1)});
    const ExactTest test = fisherExactTest(table);

    switch (test.status) {
    case ExactTest::Status::Computed:
        return (rows == 2 ? tr("Fisher's exact test (two-sided) for the table as entered: %1")
                          : tr("Fisher-Freeman-Halton exact test (two-sided) for the table as "
                               "entered: %1"))
                   .arg(exactProbabilityText(test.p)) +
               QLatin1Char('\n') +
               tr("Unlike the chi-square test, it does not need large expected frequencies.");
    case ExactTest::Status::NotWholeCount:
        return tr("There is no exact test for this table: it needs whole, non-negative counts, "
                  "and box %1 holds %2.")
            .arg(boxLetter(test.cell), defaultDecimalText(cellValue(test.cell)));
    case ExactTest::Status::TotalTooLarge:
        return tr("The exact test is not computed for this table: its total, %1, is more than "
                  "the %2 it can go through quickly.")
            .arg(defaultDecimalText(gTotal), defaultDecimalText(kLargestExactTotal));
    case ExactTest::Status::TooManyTables:
        break;
    }
    return tr("The exact test is not computed for this table: its margins allow more than %1 "
              "tables, too many to go through quickly.")
        .arg(defaultDecimalText(kMostExactTables));
}

} // namespace

QString exactProbabilityText(double p)
{
    // A probability that underflowed is below every double, so certainly below 1e-300.
    if (p == 0)
        return QStringLiteral("p < 1e-300");
    return QStringLiteral("p = ") + QString::number(p, 'g', 3);
}

QString exactTailNote(double chi, qint64 nFlag)
{
    const qint64 degrees = nFlag - 1;
    return tr("Exact upper-tail probability of chi-square %1 with %2 d.f.: %3")
        .arg(chiRowNumber(chi), QString::number(degrees),
             exactProbabilityText(chiSquareUpperTail(chi, int(degrees))));
}

QString smallExpectedDetails(const TableLabels &labels)
{
    const qint64 rows = gNFlag;
    QStringList lines{tr("Cells whose expected frequency is below 5:")};
    for (int letter = 0; letter < 2 * rows; ++letter) {
        // The same quotient as the check that refused the table.
        const double expected = (gColumnSum[letter % 2] * gRowSum[letter / 2]) / gTotal;
        if (expected < 5) {
            lines << tr("Box %1 (row \"%2\", column \"%3\"): %4")
                         .arg(boxLetter(letter), labels.rows[letter / 2],
                              labels.columns[letter % 2], QString::number(expected, 'f', 2));
        }
    }
    lines << QString() << exactTestLine(rows);
    return lines.join(QLatin1Char('\n'));
}

} // namespace Analysis
