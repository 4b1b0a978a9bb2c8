// The analysis core under random box texts and table sizes. Each line of the input is one
// Calculate: its first byte picks the table size, the rest holds the box texts separated
// by tabs. After every Calculate the store must hold what the analysis promises.

#include "datasets/calculate.h"
#include "datasets/datastore.h"
#include "datasets/numbertext.h"
#include "fuzzcheck.h"

#include <QByteArrayList>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

struct DataSet {
    qint64 rows = 0;
    std::array<double, Module1::kLetterCount> data{};
    std::array<double, Module1::kLetterCount> expected{};
};

DataSet storedDataSet(qint64 n)
{
    DataSet set;
    set.rows = Module1::gN[n];
    for (int letter = 0; letter < Module1::kLetterCount; ++letter) {
        set.data[letter] = Module1::cellData(letter)[n];
        set.expected[letter] = Module1::cellExpected(letter)[n];
    }
    return set;
}

bool same(const DataSet &a, const DataSet &b)
{
    return a.rows == b.rows && a.data == b.data && a.expected == b.expected;
}

// Chi-square of the stored data set n, computed here from its cell values alone.
double chiSquareOf(qint64 n)
{
    const qint64 rows = Module1::gN[n];
    double total = 0;
    std::array<double, 2> columns{};
    std::array<double, 5> rowSums{};
    for (int letter = 0; letter < 2 * rows; ++letter) {
        const double value = Module1::cellData(letter)[n];
        total += value;
        columns[letter % 2] += value;
        rowSums[letter / 2] += value;
    }
    double chi = 0;
    for (int letter = 0; letter < 2 * rows; ++letter) {
        const double expected = rowSums[letter / 2] * columns[letter % 2] / total;
        double deviation = Module1::cellData(letter)[n] - expected;
        if (rows == 2)
            deviation = std::fabs(deviation) - 0.5; // Yates' correction
        chi += deviation * deviation / expected;
    }
    return chi;
}

const std::array<std::array<double, 2>, 4> kThresholds = {
    {{2.7, 10.83}, {4.6, 13.82}, {6.25, 16.27}, {7.77, 18.47}}};

void checkAccepted(const Analysis::Outcome &outcome, const QStringList &boxes, qint64 size)
{
    const qint64 n = Module1::gDataCount;
    const QString number = QString::number(n);
    FUZZ_CHECK(Module1::gN[n] == size, number);
    FUZZ_CHECK(outcome.rows.size() == 5, number);
    FUZZ_CHECK(outcome.rows[0] == number + QStringLiteral("******"), outcome.rows[0]);
    FUZZ_CHECK(outcome.rows[1].startsWith(QStringLiteral("Chi-Square = ")) &&
                   outcome.rows[1].endsWith(QStringLiteral(" (with %1 d.f.)").arg(size - 1)),
               outcome.rows[1]);
    FUZZ_CHECK(outcome.rows[2].startsWith(QStringLiteral("Phi        = ")), outcome.rows[2]);
    FUZZ_CHECK(outcome.rows[4] == QStringLiteral("\r"), outcome.rows[4]);

    double total = 0;
    double magnitude = 0; // sum of the cells' absolute values, for the rounding error
    double expectedTotal = 0;
    for (int letter = 0; letter < 2 * size; ++letter) {
        const double value = Module1::cellData(letter)[n];
        FUZZ_CHECK(value == textToDouble(boxes.value(letter)), boxes.value(letter));
        FUZZ_CHECK(value == Module1::cellValue(letter), number);
        const double expected = Module1::cellExpected(letter)[n];
        FUZZ_CHECK(std::isfinite(expected) && expected >= 5,
                   QStringLiteral("expected %1 of letter %2").arg(expected).arg(letter));
        total += value;
        magnitude += std::fabs(value);
        expectedTotal += expected;
    }
    // The expected frequencies share out the same total as the observed ones, up to the
    // rounding of sums whose cells may cancel out (negative counts can be pasted in).
    FUZZ_CHECK(total > 0, QString::number(total));
    const double rounding = 1e-12 * magnitude;
    FUZZ_CHECK(
        std::fabs(expectedTotal - total) <=
            1e-12 * total + 2 * rounding + rounding * rounding / total,
        QStringLiteral("%1 against %2").arg(expectedTotal, 0, 'g', 17).arg(total, 0, 'g', 17));

    FUZZ_CHECK(std::isfinite(Module1::gChi) && Module1::gChi >= 0, QString::number(Module1::gChi));
    const double chi = chiSquareOf(n);
    if (std::isfinite(chi))
        FUZZ_CHECK(
            std::fabs(chi - Module1::gChi) <= 1e-9 * (Module1::gChi + std::fabs(total)),
            QStringLiteral("%1 against %2").arg(Module1::gChi, 0, 'g', 17).arg(chi, 0, 'g', 17));

    const auto [lower, upper] = kThresholds[size - 2];
    const QString &probability = outcome.rows[3];
    if (Module1::gChi < lower)
        FUZZ_CHECK(probability == QStringLiteral("Probability > 0.1"), probability);
    else if (Module1::gChi > upper)
        FUZZ_CHECK(probability == QStringLiteral("Probability < 0.001"), probability);
    else
        FUZZ_CHECK(probability.startsWith(QStringLiteral("Probability = ")) &&
                       probability.size() <= 19,
                   probability);
}

void checkRefused(const Analysis::Outcome &outcome)
{
    const QString &message = outcome.message;
    FUZZ_CHECK(outcome.rows.isEmpty(), message);
    FUZZ_CHECK(message == Analysis::kNotAllEnteredMessage ||
                   message == Analysis::kSmallExpectedMessage ||
                   message == Analysis::kNotFiniteMessage || message == Analysis::kStoreFullMessage,
               message);
    FUZZ_CHECK(outcome.beep == (message != Analysis::kNotAllEnteredMessage), message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Module1::resetStore();
    std::vector<DataSet> accepted(1); // index 0 unused, as in the store
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        if (line.isEmpty())
            continue;
        const qint64 tableSize = 2 + static_cast<unsigned char>(line[0]) % 4;
        const QStringList boxes = QString::fromUtf8(line.mid(1)).split(QLatin1Char('\t'));
        const qint64 before = Module1::gDataCount;

        const Analysis::Outcome outcome = Analysis::calculate(boxes, tableSize);

        if (outcome.accepted) {
            FUZZ_CHECK(before < Module1::kMaxDataSets, QString::number(before));
            FUZZ_CHECK(Module1::gDataCount == before + 1, QString::number(Module1::gDataCount));
            checkAccepted(outcome, boxes, tableSize);
            accepted.push_back(storedDataSet(Module1::gDataCount));
        } else {
            FUZZ_CHECK(Module1::gDataCount == before, QString::number(Module1::gDataCount));
            checkRefused(outcome);
            if (outcome.message == Analysis::kStoreFullMessage)
                FUZZ_CHECK(before == Module1::kMaxDataSets, QString::number(before));
        }
        FUZZ_CHECK(Module1::gDataCount >= 0 && Module1::gDataCount <= Module1::kMaxDataSets,
                   QString::number(Module1::gDataCount));
        // Data sets once accepted never change.
        for (qint64 n = 1; n <= Module1::gDataCount; ++n)
            FUZZ_CHECK(same(storedDataSet(n), accepted[n]), QString::number(n));
    }
    return 0;
}
