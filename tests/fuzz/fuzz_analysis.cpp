// The analysis core under random box texts and table sizes. Each line of the input is one
// Calculate: its first byte picks the table size, the rest holds the box texts separated
// by tabs. After every Calculate the run's data sets must hold what the analysis promises.

#include "datasets/calculate.h"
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

// Exact ==, so any change to a stored data set, even in the last bit of chi, counts as a
// difference.
bool same(const Analysis::Evaluation &a, const Analysis::Evaluation &b)
{
    return a.table.rows == b.table.rows && a.table.counts == b.table.counts &&
           a.expected == b.expected && a.chi == b.chi;
}

// Chi-square of a table, computed here from its cell values alone.
double chiSquareOf(const Analysis::Table &table)
{
    // Cells are numbered by letter, two per row: letter % 2 is the column, letter / 2 the row. For
    // example, letter 5 is row 2, column 1. Five row sums are enough because table sizes run from
    // 2 to 5.
    const int rows = table.rows;
    double total = 0;
    std::array<double, 2> columns{};
    std::array<double, 5> rowSums{};
    for (int letter = 0; letter < 2 * rows; ++letter) {
        const double value = table.cell(letter);
        total += value;
        columns[letter % 2] += value;
        rowSums[letter / 2] += value;
    }
    double chi = 0;
    for (int letter = 0; letter < 2 * rows; ++letter) {
        const double expected = rowSums[letter / 2] * columns[letter % 2] / total;
        double deviation = table.cell(letter) - expected;
        if (rows == 2)
            deviation = std::fabs(deviation) - 0.5; // Yates' correction
        chi += deviation * deviation / expected;
    }
    return chi;
}

// One pair per table size, indexed by size - 2. Below the first value the probability line must
// read "> 0.1", above the second "< 0.001".
const std::array<std::array<double, 2>, 4> kThresholds = {
    {{2.7, 10.83}, {4.6, 13.82}, {6.25, 16.27}, {7.77, 18.47}}};

void checkAccepted(const Analysis::Outcome &outcome, const QStringList &boxes, int size,
                   const Analysis::DataSets &run)
{
    // The data set just accepted is the newest one, so its 1-based number equals the count.
    const qint64 n = run.count();
    const QString number = QString::number(n);
    const Analysis::Evaluation &stored = run.evaluation(n);
    FUZZ_CHECK(outcome.dataSet == n, number);
    FUZZ_CHECK(stored.table.rows == size, number);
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
        const double value = stored.table.cell(letter);
        // value() gives an empty string past the end of the list, so a line with fewer boxes than
        // letters is still compared and cannot index out of range.
        FUZZ_CHECK(value == Analysis::textToDouble(boxes.value(letter)), boxes.value(letter));
        const double expected = stored.expected[letter];
        // No accepted table may have an expected frequency below 5 or one that is not finite.
        FUZZ_CHECK(std::isfinite(expected) && expected >= 5,
                   QStringLiteral("expected %1 of letter %2").arg(expected).arg(letter));
        total += value;
        magnitude += std::fabs(value);
        expectedTotal += expected;
    }
    // The expected frequencies share out the same total as the observed ones, up to the
    // rounding of sums whose cells may cancel out (negative counts can be pasted in).
    FUZZ_CHECK(total > 0, QString::number(total));
    // The allowance grows with the sum of absolute values. For example, cells summing to 1e6 in
    // magnitude allow about 2e-6 of drift.
    const double rounding = 1e-12 * magnitude;
    FUZZ_CHECK(
        std::fabs(expectedTotal - total) <=
            1e-12 * total + 2 * rounding + rounding * rounding / total,
        QStringLiteral("%1 against %2").arg(expectedTotal, 0, 'g', 17).arg(total, 0, 'g', 17));

    const double listed = stored.chi;
    FUZZ_CHECK(std::isfinite(listed) && listed >= 0, QString::number(listed));
    const double chi = chiSquareOf(stored.table);
    // A recomputed chi that overflows is not compared; the tolerance is relative to chi plus the
    // total.
    if (std::isfinite(chi))
        FUZZ_CHECK(std::fabs(chi - listed) <= 1e-9 * (listed + std::fabs(total)),
                   QStringLiteral("%1 against %2").arg(listed, 0, 'g', 17).arg(chi, 0, 'g', 17));

    const auto [lower, upper] = kThresholds[size - 2];
    const QString &probability = outcome.rows[3];
    if (listed < lower)
        FUZZ_CHECK(probability == QStringLiteral("Probability > 0.1"), probability);
    else if (listed > upper)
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
    // Every refusal beeps except the one for boxes that are not all filled in.
    FUZZ_CHECK(outcome.beep == (message != Analysis::kNotAllEnteredMessage), message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Analysis::DataSets run;
    std::vector<Analysis::Evaluation> accepted; // data set k at index k - 1
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        if (line.isEmpty())
            continue;
        // The first byte modulo 4, plus 2, gives sizes 2 to 5. For example, 'A' (65) gives 65 % 4
        // = 1, so size 3.
        const int tableSize = 2 + static_cast<unsigned char>(line[0]) % 4;
        // The box count need not match 2 x size; calculate must handle too few or too many boxes.
        const QStringList boxes = QString::fromUtf8(line.mid(1)).split(QLatin1Char('\t'));
        const qint64 before = run.count();

        const Analysis::Outcome outcome = Analysis::calculate(boxes, tableSize, run);

        if (outcome.accepted) {
            FUZZ_CHECK(before < Analysis::DataSets::kMaxCount, QString::number(before));
            FUZZ_CHECK(run.count() == before + 1, QString::number(run.count()));
            checkAccepted(outcome, boxes, tableSize, run);
            accepted.push_back(run.evaluation(run.count()));
        } else {
            FUZZ_CHECK(run.count() == before, QString::number(run.count()));
            checkRefused(outcome);
            // The full-store refusal is allowed only when the store is exactly at its limit.
            if (outcome.message == Analysis::kStoreFullMessage)
                FUZZ_CHECK(before == Analysis::DataSets::kMaxCount, QString::number(before));
        }
        FUZZ_CHECK(run.count() >= 0 && run.count() <= Analysis::DataSets::kMaxCount,
                   QString::number(run.count()));
        // Data sets once accepted never change.
        for (qint64 n = 1; n <= run.count(); ++n)
            FUZZ_CHECK(same(run.evaluation(n), accepted[n - 1]), QString::number(n));
    }
    return 0;
}
