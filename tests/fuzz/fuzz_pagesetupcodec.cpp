// The page-setup text both ways. Any text the codec reads must give a layout whose text
// reads back to the same layout and the same text. And a layout built from the input's
// bytes, with margins that leave room on the page, must come back from its text exactly.

#include "fuzzcheck.h"
#include "printing/pagesetupcodec.h"

#include <QPageSize>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

QString describe(const QPageLayout &layout)
{
    return toSetupString(layout).replace(QLatin1Char('\n'), QLatin1String(" | "));
}

bool sameLayout(const QPageLayout &a, const QPageLayout &b)
{
    return a.pageSize().id() == b.pageSize().id() &&
           a.pageSize().definitionSize() == b.pageSize().definitionSize() &&
           a.pageSize().definitionUnits() == b.pageSize().definitionUnits() &&
           a.orientation() == b.orientation() && a.units() == b.units() && a.mode() == b.mode() &&
           a.margins() == b.margins();
}

void checkReadText(const QString &text)
{
    bool ok = false;
    const QPageLayout layout = fromSetupString(text, &ok);
    FUZZ_CHECK(ok == layout.isValid(), text);
    if (!ok)
        return;
    const QString written = toSetupString(layout);
    bool again = false;
    const QPageLayout back = fromSetupString(written, &again);
    FUZZ_CHECK(again, written);
    FUZZ_CHECK(sameLayout(back, layout), written);
    FUZZ_CHECK(toSetupString(back) == written, written);
}

// Reads a value from the input, 0 once it runs out.
template <typename T> T take(const uint8_t *&data, size_t &size)
{
    T value{};
    const size_t n = std::min(size, sizeof value);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// A fraction from 0 to just below 1.
double fraction(const uint8_t *&data, size_t &size)
{
    return take<uint16_t>(data, size) / 65536.0;
}

void checkBuiltLayout(const uint8_t *data, size_t size)
{
    const int id = take<uint8_t>(data, size) % (QPageSize::LastPageSize + 1);
    const auto orientation =
        take<uint8_t>(data, size) % 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const auto units = QPageLayout::Unit(take<uint8_t>(data, size) % 6);
    const bool fullPage = take<uint8_t>(data, size) % 2;

    QPageSize page;
    if (id == QPageSize::Custom) {
        // Up to 2000 of the unit across, in steps of a hundredth.
        const auto pageUnits = QPageSize::Unit(take<uint8_t>(data, size) % 6);
        const double width = 1 + take<uint32_t>(data, size) % 200000 / 100.0;
        const double height = 1 + take<uint32_t>(data, size) % 200000 / 100.0;
        page = QPageSize(QSizeF(width, height), pageUnits, QString(), QPageSize::ExactMatch);
    } else {
        page = QPageSize(QPageSize::PageSizeId(id));
    }
    if (!page.isValid())
        return;

    // Each pair of margins takes less than the sheet's length in its direction.
    const QRectF sheet = QPageLayout(page, orientation, QMarginsF()).fullRect(units);
    const double halfWidth = sheet.width() / 2 * 0.99;
    const double halfHeight = sheet.height() / 2 * 0.99;
    const QMarginsF margins(fraction(data, size) * halfWidth, fraction(data, size) * halfHeight,
                            fraction(data, size) * halfWidth, fraction(data, size) * halfHeight);
    QPageLayout layout(page, orientation, margins, units);
    layout.setMode(fullPage ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    if (!layout.isValid() || layout.margins() != margins)
        return; // Qt did not take the margins as they are; nothing to write

    const QString text = toSetupString(layout);
    const bool tooLarge = page.sizePoints().width() > 14400 || page.sizePoints().height() > 14400;
    bool ok = false;
    const QPageLayout back = fromSetupString(text, &ok);
    FUZZ_CHECK(ok != tooLarge, describe(layout));
    if (!ok)
        return;
    FUZZ_CHECK(sameLayout(back, layout),
               describe(layout) + QLatin1String(" read as ") + describe(back));
    FUZZ_CHECK(toSetupString(back) == text, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkReadText(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    checkBuiltLayout(data, size);
    return 0;
}
