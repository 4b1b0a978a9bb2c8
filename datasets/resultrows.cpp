/*
 * Builds the five rows an accepted data set adds to the results list, cutting each number from its
 * plain decimal text so that no exponent is lost. The probability row uses the polynomial tail
 * range for the table's rows: below the range it reads "Probability > 0.1", above it "< 0.001",
 * and inside it the first five characters of the estimate.
 */
#include "datasets/resultrows.h"

#include "datasets/numbertext.h"
#include "stats/evaluation.h"
#include "stats/polynomialtail.h"

#include <cmath>

namespace Analysis
{

namespace
{

QString probabilityLine(double chi, double probability, qint64 rows)
{
    const PolynomialTailRange range = polynomialTailRange(rows);
    if (chi < range.lower)
        return QStringLiteral("Probability > 0.1");
    if (chi > range.upper)
        return QStringLiteral("Probability < 0.001");
    return QStringLiteral("Probability = ") + plainDecimalText(probability).left(5);
}

} // namespace

QString chiRowNumber(double chi)
{
    // Plain notation always: an exponent cut off by the four characters would show a
    // different number. A value of 10000 or more keeps its whole integer part.
    const QString text = plainDecimalText(chi);
    // 3.84159 gives "3.84" and 12345.6 gives "12345"; a chi of 10000 or more with no point keeps
    // all its digits.
    if (std::fabs(chi) < 10000)
        return text.left(4);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point);
}

QStringList resultRows(qint64 dataSet, double chi, double phi, double probability, qint64 rows)
{
    return {
        QString::number(dataSet) + QStringLiteral("******"),
        QStringLiteral("Chi-Square = ") + chiRowNumber(chi) + QStringLiteral(" (with ") +
            QString::number(rows - 1) + QStringLiteral(" d.f.)"),
        QStringLiteral("Phi        = ") + plainDecimalText(phi).left(4),
        probabilityLine(chi, probability, rows),
        QStringLiteral("\r"),
    };
}

QStringList resultRows(qint64 dataSet, const Evaluation &evaluation)
{
    return resultRows(dataSet, evaluation.chi, evaluation.phi, evaluation.estimate,
                      evaluation.table.rows);
}

} // namespace Analysis
