#include "tableio/countcell.h"

#include "tableio/tablereader.h"
#include "tableio/translation.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace TableText
{
namespace
{

// The hyphen-minus and the minus signs of typesetting and of full-width text.
const QString kMinusSigns = QStringLiteral("-\u2212\uFE63\uFF0D");

const QRegularExpression &plainNumber()
{
    static const QRegularExpression number(
        QStringLiteral("^[+\\-\\x{2212}\\x{FE63}\\x{FF0B}\\x{FF0D}]?"
                       "(\\p{Nd}+([.,]\\p{Nd}*)?|[.,]\\p{Nd}+)([eE][+\\-]?\\p{Nd}+)?$"));
    return number;
}

// Digits in groups of three, the groups set apart by one kind of mark throughout, maybe
// with a decimal part after them: 1,234 or 1.234.567,5 or 1'000.
const QRegularExpression &groupedNumber()
{
    static const QRegularExpression number(
        QStringLiteral("^[+\\-\\x{2212}\\x{FE63}\\x{FF0B}\\x{FF0D}]?(?!0)\\p{Nd}{1,3}"
                       "([,.'\\x{2019} \\x{00A0}\\x{2009}\\x{202F}])\\p{Nd}{3}(\\1\\p{Nd}{3})*"
                       "([.,]\\p{Nd}+)?$"));
    return number;
}

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first digit of the text that is not one of 0 to 9 (a full-width or Arabic-Indic
// one, for instance), or 0 when there is none.
char32_t otherDigit(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isDigit(c) && (c < U'0' || c > U'9'))
            return c;
    }
    return 0;
}

} // namespace

bool isNumeric(const QString &cell)
{
    const QString text = cell.trimmed();
    return plainNumber().match(text).hasMatch() || groupedNumber().match(text).hasMatch();
}

bool isGroupedNumber(const QString &cell)
{
    return groupedNumber().match(cell.trimmed()).hasMatch();
}

QString shown(const QString &cell)
{
    constexpr int kShownLength = 24;
    return cell.size() <= kShownLength ? cell : cell.left(kShownLength) + QChar(0x2026);
}

QString readCount(const QString &cell, int lineNumber, qint64 &count)
{
    const QString text = cell.trimmed();
    if (isAsciiDigits(text)) {
        QStringView digits(text);
        while (digits.size() > 1 && digits.front() == u'0')
            digits = digits.mid(1);
        constexpr int kLargestDigits = 14;
        if (digits.size() <= kLargestDigits) {
            count = digits.toLongLong();
            return {};
        }
        return tr("Line %1 has %2, larger than the largest count the boxes take, %3.")
            .arg(lineNumber)
            .arg(shown(text))
            .arg(kLargestCount);
    }
    if (!text.isEmpty() && kMinusSigns.contains(text.front()))
        return tr("Line %1 has a negative number, %2; counts are whole numbers from 0 up.")
            .arg(lineNumber)
            .arg(shown(text));
    if (const char32_t digit = otherDigit(text)) {
        const QString code = QString::number(digit, 16).toUpper().rightJustified(4, u'0');
        // In one arg(), so that a % in the cell is not taken for a place of the message.
        return tr("Line %1 has %2; counts are written with the digits 0 to 9, and \"%3\" "
                  "(U+%4) is not one.")
            .arg(QString::number(lineNumber), shown(text), QString::fromUcs4(&digit, 1), code);
    }
    if (isGroupedNumber(text))
        return tr("Line %1 has %2; counts are written without thousands separators.")
            .arg(lineNumber)
            .arg(shown(text));
    QString decimal = text;
    decimal.replace(u',', u'.');
    const double value = decimal.toDouble();
    if (std::isfinite(value) && value != std::floor(value))
        return tr("Line %1 has %2, which is not a whole number; counts are whole numbers from "
                  "0 up.")
            .arg(lineNumber)
            .arg(shown(text));
    return tr("Line %1 has %2; counts are written in digits alone, with no sign, decimal "
              "point or exponent.")
        .arg(lineNumber)
        .arg(shown(text));
}

} // namespace TableText
