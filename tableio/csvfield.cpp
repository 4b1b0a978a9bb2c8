/*
 * Writes CSV fields and lines. csvField quotes a field holding a comma, quote, line break, tab or
 * semicolon, or one with space at either end, and doubles inner quotes. csvLine joins fields with
 * commas and ends them with CRLF. neutralisedCsvText prefixes an apostrophe when the text starts
 * with =, +, -, @, tab, CR or an apostrophe; restoredCsvText drops one. Because a leading
 * apostrophe is also prefixed, "'x" becomes "''x" and restores to "'x".
 */
#include "tableio/csvfield.h"

namespace
{

bool needsQuotes(const QString &text)
{
    // An empty field stays unquoted and is written as nothing.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r' || c == u'\t' || c == u';')
            return true;
    }
    return text.front().isSpace() || text.back().isSpace();
}

} // namespace

QString csvField(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    // Doubling inner quotes turns a"b into "a""b" once wrapped.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written << csvField(field);
    return written.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QString neutralisedCsvText(const QString &text)
{
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
    case u'\'':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
}

QString restoredCsvText(const QString &text)
{
    return text.startsWith(QLatin1Char('\'')) ? text.mid(1) : text;
}
