#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

// Rendered pixels are compared with a tolerance: the rasteriser blends with other code
// paths on other processors (AVX2, FMA or none), and antialiased edges then come out a
// level or two apart. A real change of a drawing moves more pixels, or moves them further.
namespace PixelTolerance
{
inline constexpr int kChannel = 2;    // largest difference of one channel of one pixel
inline constexpr int kPerMille = 10;  // pixels that may differ at all, per thousand
inline constexpr int kMinPixels = 16; // pixels that may differ in a small image
} // namespace PixelTolerance

inline int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

inline bool coloursClose(const QColor &a, const QColor &b)
{
    return channelDifference(a.rgba(), b.rgba()) <= PixelTolerance::kChannel;
}

// Empty when `actual` shows `expected` within the tolerance, otherwise what differs.
inline QString pixelDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ: %1x%2 against %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    qsizetype differing = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowE = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int difference = channelDifference(rowA[x], rowE[x]);
            differing += difference > 0;
            largest = std::max(largest, difference);
        }
    }
    const qsizetype allowed =
        std::max<qsizetype>(PixelTolerance::kMinPixels,
                            qsizetype(a.width()) * a.height() * PixelTolerance::kPerMille / 1000);
    if (largest <= PixelTolerance::kChannel && differing <= allowed)
        return {};
    return QStringLiteral("%1 pixels differ (at most %2 may), by up to %3 levels (at most %4)")
        .arg(differing)
        .arg(allowed)
        .arg(largest)
        .arg(PixelTolerance::kChannel);
}
