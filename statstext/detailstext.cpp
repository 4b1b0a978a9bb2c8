/*
 * Writes statistics, intervals and p values in the window's one number style; probabilityText adds
 * only the NaN case before exactProbabilityText.
 */
#include "statstext/detailstext.h"

#include "statstext/exactnotes.h"
#include "statstext/translation.h"

#include <algorithm>
#include <cmath>

namespace Analysis
{

QString statisticText(double value)
{
    if (std::isnan(value))
        return tr("undefined");
    if (std::isinf(value))
        return value > 0 ? QString(QChar(0x221E)) : QStringLiteral("-") + QChar(0x221E);
    if (value == 0)
        return QStringLiteral("0");
    // The magnitude as it will show, so that 9.996 gets the digits of 10.0.
    const double rounded = std::fabs(QString::number(value, 'e', 2).toDouble());
    if (rounded < 1e-3 || rounded >= 1e6)
        return QString::number(value, 'e', 2);
    // Three significant digits from the shown magnitude: 9.996 shows as 1.00e+01, whose log10 is
    // 1, giving 1 decimal, so "10.0". For 12345.6 the decimals clamp to 0, giving "12346".
    const int decimals = std::max(0, 2 - int(std::floor(std::log10(rounded))));
    return QString::number(value, 'f', decimals);
}

QString intervalText(double lower, double upper)
{
    return tr("%1 to %2").arg(statisticText(lower), statisticText(upper));
}

QString probabilityText(double p)
{
    if (std::isnan(p))
        return tr("p undefined");
    return exactProbabilityText(p);
}

} // namespace Analysis
