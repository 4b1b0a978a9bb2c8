#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a table given as text, cut into cells. The separator is the first of tab,
// semicolon and comma found outside quotes, in that order, or runs of spaces (any space,
// the no-break ones too) where there is none of them; it separates the whole block. A
// cell may be in double quotes, with quotes inside doubled, as CSV writes it.
namespace TableText
{

enum class Separator { Tab, Semicolon, Comma, Spaces };

Separator findSeparator(QStringView text);

struct LineCells {
    QStringList cells;  // unquoted cells without the spaces around them; quoted ones as they are
    QList<bool> quoted; // one for each cell
    QString error;      // when the line can't be cut: what is wrong, naming the line
};

LineCells splitLine(QStringView line, Separator separator, int lineNumber);

// The cells without the empty ones a separator at the end of the line leaves, as long as
// more than `keep` are left (all of them with 0). A quoted empty cell is a cell written on purpose,
// and stays.
QStringList withoutTrailingEmpty(const LineCells &line, qsizetype keep);

} // namespace TableText
