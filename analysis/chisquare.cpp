#include "analysis/chisquare.h"

#include "analysis/datastore.h"
#include "analysis/exactnotes.h"
#include "analysis/numbertext.h"

#include <array>
#include <cmath>

using namespace Module1;

namespace Analysis
{

namespace
{

struct TableSizeConstants {
    double lowerThreshold; // upper-tail probability about 0.1
    double upperThreshold; // about 0.001
    double c3, c2, c1, c0; // estimate c3·x³ + c2·x² − c1·x + c0, x = ln chi
};

// Indexed by gNFlag − 2.
constexpr std::array<TableSizeConstants, 4> kTableSizes = {{
    {2.7, 10.83, -0.0198989, 0.164221, 0.446434, 0.401619},
    {4.6, 13.82, -0.0533518, 0.438928, 1.20436, 1.10735},
    {6.25, 16.27, -0.0897029, 0.764223, 2.17794, 2.07681},
    {7.77, 18.47, -0.129456, 1.1413, 3.3639, 3.3155},
}};

const TableSizeConstants *constantsFor(qint64 nFlag)
{
    if (nFlag < 2 || nFlag > 5)
        return nullptr;
    return &kTableSizes[nFlag - 2];
}

QString probabilityLine(double chi, double probability, qint64 nFlag)
{
    const TableSizeConstants *c = constantsFor(nFlag);
    Q_ASSERT_X(c, "probabilityLine", "table size outside 2 to 5");
    if (chi < c->lowerThreshold)
        return QStringLiteral("Probability > 0.1");
    if (chi > c->upperThreshold)
        return QStringLiteral("Probability < 0.001");
    return QStringLiteral("Probability = ") + plainDecimalText(probability).left(5);
}

} // namespace

Outcome Outcome::refusal(const QString &message, bool beep)
{
    Outcome outcome;
    outcome.message = message;
    outcome.beep = beep;
    return outcome;
}

bool dataFieldsFilled(const QStringList &boxTexts, qint64 count)
{
    bool filled = true;
    for (qint64 i = 0; i < 2 * count; ++i) {
        if (textToDouble(boxTexts.value(i)) == 0)
            filled = false;
    }
    return filled;
}

Outcome captureTable(const QStringList &boxTexts)
{
    Q_ASSERT_X(gNFlag >= 2 && gNFlag <= 5, "captureTable", "table size outside 2 to 5");
    if (gDataCount >= kMaxDataSets)
        return Outcome::refusal(kStoreFullMessage, true);
    std::array<double, kLetterCount> values{};
    for (qint64 letter = 0; letter < 2 * gNFlag; ++letter) {
        values[letter] = textToDouble(boxTexts.value(letter));
        if (!std::isfinite(values[letter]))
            return Outcome::refusal(kNotFiniteMessage, true);
    }

    gDataCount = gDataCount + 1;
    const qint64 n = gDataCount;
    gN[n] = gNFlag;

    // Rows 0 and 1 are always there; the sums are added in a fixed order so that
    // every run of the same table gives the same bits.
    for (int letter = 0; letter < 4; ++letter) {
        cellValue(letter) = values[letter];
        cellData(letter)[n] = cellValue(letter);
    }
    gColumnSum[0] = gA + gC;
    gColumnSum[1] = gB + gD;
    gRowSum[0] = gA + gB;
    gRowSum[1] = gC + gD;
    gTotal = ((gA + gB) + gC) + gD;

    for (qint64 row = 2; row < gNFlag; ++row) {
        const int left = int(2 * row);
        const int right = left + 1;
        cellValue(left) = values[left];
        cellValue(right) = values[right];
        cellData(left)[n] = cellValue(left);
        cellData(right)[n] = cellValue(right);
        gRowSum[row] = cellValue(left) + cellValue(right);
        gColumnSum[0] = gColumnSum[0] + cellValue(left);
        gColumnSum[1] = gColumnSum[1] + cellValue(right);
        gTotal = (gTotal + cellValue(left)) + cellValue(right);
    }

    for (int letter = 0; letter < 2 * gNFlag; ++letter)
        cellExpected(letter)[n] = (gRowSum[letter / 2] * gColumnSum[letter % 2]) / gTotal;

    Outcome outcome;
    outcome.accepted = true;
    return outcome;
}

Outcome evaluateChi()
{
    Q_ASSERT_X(gNFlag >= 2 && gNFlag <= 5, "evaluateChi", "table size outside 2 to 5");
    Q_ASSERT_X(gDataCount >= 1 && gDataCount <= kMaxDataSets, "evaluateChi",
               "data set outside the store");
    const qint64 n = gDataCount;
    const int letters = int(2 * gNFlag);

    // A total of zero (possible once negative values are pasted in) or an overflowing
    // sum leaves no meaningful expected frequency: refuse before comparing with 5.
    bool finite = std::isfinite(gTotal);
    for (int letter = 0; letter < letters; ++letter)
        finite = finite && std::isfinite(cellExpected(letter)[n]);
    if (!finite) {
        gDataCount = gDataCount - 1;
        return Outcome::refusal(kNotFiniteMessage, true);
    }

    for (int letter = 0; letter < letters; ++letter) {
        const double expected = (gColumnSum[letter % 2] * gRowSum[letter / 2]) / gTotal;
        if (expected < 5) {
            gDataCount = gDataCount - 1;
            Outcome refusal = Outcome::refusal(kSmallExpectedMessage, true);
            refusal.smallExpected = true;
            return refusal;
        }
    }

    // Yates' correction for the 2x2 table, deliberately not clamped at zero.
    const bool yates = gNFlag == 2;
    double chi = 0;
    for (int letter = 0; letter < letters; ++letter) {
        const double observed = cellValue(letter);
        const double expected = cellExpected(letter)[n];
        const double deviation = yates ? std::fabs(observed - expected) - 0.5 : observed - expected;
        const double term = std::pow(deviation, 2) / expected;
        chi = letter == 0 ? term : chi + term;
    }
    if (!std::isfinite(chi)) {
        gDataCount = gDataCount - 1;
        return Outcome::refusal(kNotFiniteMessage, true);
    }
    gChi = chi;

    const double probability = probCalc(gChi, gNFlag);
    const double phi = std::sqrt(gChi / gTotal);

    Outcome outcome;
    outcome.accepted = true;
    outcome.rows = resultRows(n, gChi, phi, probability, gNFlag);
    outcome.exactNote = exactTailNote(gChi, gNFlag);
    return outcome;
}

Outcome calculate(const QStringList &boxTexts)
{
    if (!dataFieldsFilled(boxTexts, gNFlag))
        return Outcome::refusal(kNotAllEnteredMessage, false);
    const Outcome captured = captureTable(boxTexts);
    if (!captured.accepted)
        return captured;
    return evaluateChi();
}

double probCalc(double chi, qint64 nFlag)
{
    const double x = std::log(chi);
    const TableSizeConstants *c = constantsFor(nFlag);
    if (!c)
        return 0;
    double t = c->c3 * std::pow(x, 3);
    t = t + c->c2 * std::pow(x, 2);
    t = t - c->c1 * x;
    t = t + c->c0;
    return t;
}

QString chiRowNumber(double chi)
{
    // Plain notation always: an exponent cut off by the four characters would show a
    // different number. A value of 10000 or more keeps its whole integer part.
    const QString text = plainDecimalText(chi);
    if (std::fabs(chi) < 10000)
        return text.left(4);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point);
}

QStringList resultRows(qint64 dataSet, double chi, double phi, double probability, qint64 nFlag)
{
    return {
        QString::number(dataSet) + QStringLiteral("******"),
        QStringLiteral("Chi-Square = ") + chiRowNumber(chi) + QStringLiteral(" (with ") +
            QString::number(nFlag - 1) + QStringLiteral(" d.f.)"),
        QStringLiteral("Phi        = ") + plainDecimalText(phi).left(4),
        probabilityLine(chi, probability, nFlag),
        QStringLiteral("\r"),
    };
}

} // namespace Analysis
