#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

// Reads a printed PDF back with poppler's command-line tools, so a test sees the page
// as a reader of the file would.
namespace PdfReadback
{

struct Word {
    QString text;
    QRectF box; // points, from the top-left corner of the page
};

inline bool toolsInstalled()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdffonts"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The tool's standard output, or a null string when it failed.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString infoField(const QString &path, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

inline int pageCount(const QString &path)
{
    return infoField(path, QStringLiteral("Pages")).toInt();
}

inline QSizeF pageSize(const QString &path)
{
    static const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch match = size.match(infoField(path, QStringLiteral("Page size")));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The names of the fonts the file uses, without a subset prefix such as "ABCDEF+".
inline QStringList fonts(const QString &path)
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) { // after the two header lines
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            names << name.section(QLatin1Char('+'), -1);
    }
    return names;
}

// pdftotext's options for one page, counted from 1, or for all pages when `page` is 0.
inline QStringList pageOptions(int page)
{
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page)};
}

// The words of the page, or of every page when `page` is 0.
inline QList<Word> words(const QString &path, int page = 0)
{
    QList<Word> result;
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"),
            pageOptions(page) + QStringList{QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(),
                              a.value(QLatin1String("yMin")).toDouble());
        const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                  a.value(QLatin1String("yMax")).toDouble());
        result << Word{xml.readElementText(), QRectF(topLeft, bottomRight)};
    }
    return result;
}

// The page's text laid out on a grid of `charWidth` points, which for text in a
// fixed-pitch font of that width gives back its lines exactly, spaces included. The
// page's left inset is taken off (the indentation every line shares) and the empty
// lines after the last text are dropped. `page` as for words().
inline QStringList fixedPitchLines(const QString &path, qreal charWidth, int page = 0)
{
    QString text = run(QStringLiteral("pdftotext"),
                       pageOptions(page) + QStringList{QStringLiteral("-fixed"),
                                                       QString::number(charWidth, 'g', 10), path,
                                                       QStringLiteral("-")});
    text.remove(QLatin1Char('\f'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    qsizetype inset = std::numeric_limits<qsizetype>::max();
    for (const QString &line : std::as_const(lines)) {
        if (!line.trimmed().isEmpty()) {
            const auto firstText = std::find_if(line.cbegin(), line.cend(),
                                                [](QChar c) { return c != QLatin1Char(' '); });
            inset = std::min(inset, qsizetype(firstText - line.cbegin()));
        }
    }
    for (QString &line : lines)
        line = line.mid(inset);
    return lines;
}

} // namespace PdfReadback
