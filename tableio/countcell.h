#pragma once

#include <QString>
#include <QtGlobal>

// One cell of a pasted table as a count.
namespace TableText
{

// Whether the cell is written as a number of any kind, so that it is taken as a count
// rather than a name: a sign (also the typeset minus), digits of any script, a decimal
// point or comma, an exponent, or digits in groups of three.
bool isNumeric(const QString &cell);

// Whether the cell is digits in groups of three set apart by thousands separators.
bool isGroupedNumber(const QString &cell);

// Reads the count of a numeric cell on line `lineNumber` into `count`. Answers an empty
// text, or why the cell holds no count the boxes take: a sign, a fraction, an exponent,
// thousands separators, a digit other than 0 to 9, or a number past the largest count.
QString readCount(const QString &cell, int lineNumber, qint64 &count);

// A cell as a message quotes it: long ones shortened.
QString shown(const QString &cell);

} // namespace TableText
