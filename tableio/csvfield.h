#pragma once

#include <QString>
#include <QStringList>

// One field of a CSV file as RFC 4180 writes it: in double quotes, with its quotes
// doubled, when it holds a comma, a quote or a line break; also when it holds a tab or a
// semicolon, or starts or ends with a space, so that readers that split on those, or trim,
// read it back as it is. Any other field is written as it is.
QString csvField(const QString &text);

// The fields joined by commas, ended by CRLF as RFC 4180 asks.
QString csvLine(const QStringList &fields);

// A text cell (a name, never a number) as every CSV writer of the program puts it in a
// field: a spreadsheet runs a cell that begins with =, +, - or @, and some a tab or a
// carriage return, as a formula ("=HYPERLINK(...)"), so such a text gets a leading
// apostrophe, as OWASP recommends against CSV injection; a text that begins with an
// apostrophe gets one more, so that the rule can be undone. Numbers are written as they
// are. restoredCsvText undoes it for a reader: it drops one leading apostrophe, so
// restoredCsvText(neutralisedCsvText(t)) == t for every t.
QString neutralisedCsvText(const QString &text);
QString restoredCsvText(const QString &text);
