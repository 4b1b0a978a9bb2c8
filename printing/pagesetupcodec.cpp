#include "printing/pagesetupcodec.h"

#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <array>
#include <cmath>
#include <optional>

namespace
{

const QString kVersionLine = QStringLiteral("veldran-page-setup 1");

// QPageLayout::Unit and QPageSize::Unit list the same units in the same order.
const std::array<QString, 6> kUnitNames = {QStringLiteral("mm"), QStringLiteral("pt"),
                                           QStringLiteral("in"), QStringLiteral("pc"),
                                           QStringLiteral("dd"), QStringLiteral("cc")};
static_assert(int(QPageLayout::Cicero) == 5 && int(QPageSize::Cicero) == 5);
static_assert(int(QPageLayout::Inch) == int(QPageSize::Inch));

// PDF cannot describe a page longer than 200 inches; no printer takes one either.
constexpr double kLargestPagePoints = 14400;

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> readUnit(const QString &text)
{
    for (size_t i = 0; i < kUnitNames.size(); ++i) {
        if (kUnitNames[i] == text)
            return int(i);
    }
    return std::nullopt;
}

QString pageLine(const QPageSize &size)
{
    if (size.id() != QPageSize::Custom)
        return QStringLiteral("page ") + QPageSize::key(size.id());
    const QSizeF defined = size.definitionSize();
    return QStringLiteral("page custom %1 %2 %3")
        .arg(kUnitNames[size.definitionUnits()], number(defined.width()), number(defined.height()));
}

std::optional<QPageSize> readPage(const QStringList &words)
{
    if (words.size() == 2) {
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const auto sizeId = QPageSize::PageSizeId(id);
            if (sizeId != QPageSize::Custom && QPageSize::key(sizeId) == words[1])
                return QPageSize(sizeId);
        }
        return std::nullopt;
    }
    if (words.size() != 5 || words[1] != QLatin1String("custom"))
        return std::nullopt;
    const auto unit = readUnit(words[2]);
    const auto width = readNumber(words[3]);
    const auto height = readNumber(words[4]);
    if (!unit || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    // ExactMatch keeps a custom size custom even when it lies close to a standard one.
    QPageSize size(QSizeF(*width, *height), QPageSize::Unit(*unit), QString(),
                   QPageSize::ExactMatch);
    const QSizeF points = size.sizePoints();
    if (!size.isValid() || points.width() > kLargestPagePoints ||
        points.height() > kLargestPagePoints)
        return std::nullopt;
    return size;
}

std::optional<QPageLayout::Orientation> readOrientation(const QStringList &words)
{
    if (words.size() != 2)
        return std::nullopt;
    if (words[1] == QLatin1String("portrait"))
        return QPageLayout::Portrait;
    if (words[1] == QLatin1String("landscape"))
        return QPageLayout::Landscape;
    return std::nullopt;
}

struct Margins {
    QPageLayout::Unit unit;
    QMarginsF margins;
};

std::optional<Margins> readMargins(const QStringList &words)
{
    if (words.size() != 6)
        return std::nullopt;
    const auto unit = readUnit(words[1]);
    std::array<double, 4> values{};
    for (int i = 0; i < 4; ++i) {
        const auto value = readNumber(words[i + 2]);
        if (!value || *value < 0)
            return std::nullopt;
        values[i] = *value;
    }
    if (!unit)
        return std::nullopt;
    return Margins{QPageLayout::Unit(*unit), QMarginsF(values[0], values[1], values[2], values[3])};
}

std::optional<QPageLayout::Mode> readMode(const QStringList &words)
{
    if (words.size() != 2)
        return std::nullopt;
    if (words[1] == QLatin1String("standard"))
        return QPageLayout::StandardMode;
    if (words[1] == QLatin1String("full"))
        return QPageLayout::FullPageMode;
    return std::nullopt;
}

// The line's words if it starts with `key`.
QStringList keyedLine(const QString &line, QLatin1String key)
{
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.constFirst() != key)
        return {};
    return words;
}

QPageLayout readLayout(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() != 5 || lines[0] != kVersionLine)
        return {};
    const auto page = readPage(keyedLine(lines[1], QLatin1String("page")));
    const auto orientation = readOrientation(keyedLine(lines[2], QLatin1String("orientation")));
    const auto margins = readMargins(keyedLine(lines[3], QLatin1String("margins")));
    const auto mode = readMode(keyedLine(lines[4], QLatin1String("mode")));
    if (!page || !orientation || !margins || !mode)
        return {};

    // The margins must leave some of the page to print on.
    const QRectF sheet = QPageLayout(*page, *orientation, QMarginsF()).fullRect(margins->unit);
    const QMarginsF &m = margins->margins;
    if (m.left() + m.right() >= sheet.width() || m.top() + m.bottom() >= sheet.height())
        return {};

    QPageLayout layout(*page, *orientation, m, margins->unit);
    layout.setMode(*mode);
    if (!layout.isValid() || layout.margins() != m)
        return {};
    return layout;
}

} // namespace

QString toSetupString(const QPageLayout &layout)
{
    if (!layout.isValid())
        return {};
    const QMarginsF m = layout.margins();
    const QStringList lines = {
        kVersionLine,
        pageLine(layout.pageSize()),
        QStringLiteral("orientation ") + (layout.orientation() == QPageLayout::Landscape
                                              ? QStringLiteral("landscape")
                                              : QStringLiteral("portrait")),
        QStringLiteral("margins %1 %2 %3 %4 %5")
            .arg(kUnitNames[layout.units()], number(m.left()), number(m.top()), number(m.right()),
                 number(m.bottom())),
        QStringLiteral("mode ") + (layout.mode() == QPageLayout::FullPageMode
                                       ? QStringLiteral("full")
                                       : QStringLiteral("standard")),
    };
    return lines.join(QLatin1Char('\n'));
}

QPageLayout fromSetupString(const QString &text, bool *ok)
{
    const QPageLayout layout = readLayout(text);
    if (ok)
        *ok = layout.isValid();
    return layout;
}
